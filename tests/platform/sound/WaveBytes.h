// RIFF WAVE bytes put together piece by piece, for cases good and bad.
#pragma once

#include <cstdint>
#include <string>

namespace wave_bytes {

inline std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

inline std::string Le32(std::uint32_t v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A chunk with its true length unless one is given, padded to an even length.
inline std::string Chunk(const std::string& id, const std::string& payload, std::int64_t length = -1) {
    const std::uint32_t told =
        length < 0 ? static_cast<std::uint32_t>(payload.size()) : static_cast<std::uint32_t>(length);
    return id + Le32(told) + payload + (payload.size() % 2 == 1 ? std::string(1, '\0') : std::string());
}

// A "fmt " chunk; blockAlign 0 means the right one.
inline std::string Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits,
                          unsigned blockAlign = 0, unsigned extra = 0) {
    const unsigned align = blockAlign != 0 ? blockAlign : channels * bits / 8;
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) +
                             Le16(bits) + std::string(extra, '\0'));
}

// The RIFF header with its true length unless one is given.
inline std::string Riff(const std::string& chunks, std::int64_t length = -1) {
    const std::uint32_t told =
        length < 0 ? static_cast<std::uint32_t>(4 + chunks.size()) : static_cast<std::uint32_t>(length);
    return "RIFF" + Le32(told) + "WAVE" + chunks;
}

// frames of 16-bit mono samples that differ from one frame to the next.
inline std::string Samples16(std::size_t frames) {
    std::string bytes;
    for (std::size_t i = 0; i < frames; ++i) {
        bytes += Le16(static_cast<unsigned>(i * 37 + 1));
    }
    return bytes;
}

inline std::string Mono16(std::size_t frames, std::uint32_t rate = 8000) {
    return Riff(Format(1, 1, rate, 16) + Chunk("data", Samples16(frames)));
}

}  // namespace wave_bytes
