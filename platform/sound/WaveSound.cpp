/*
 * Turns RIFF WAVE bytes into a format and a copy of the samples. Parse walks the chunks up to the
 * declared end, remembers the first format and data chunks in whichever order they come, and
 * stores nothing until the checks have passed.
 */
#include "platform/sound/WaveSound.h"

#include <cstdint>
#include <cstring>

namespace {

// Far above the few hundred milliseconds of our sounds; a header claiming more is not believed.
constexpr std::size_t kLargestSound = 16u << 20;

DWORD Read32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

WORD Read16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

bool IsRiffWave(const BYTE* p) {
    return std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0;
}

}  // namespace

std::size_t CWaveSound::DeclaredSize(const void* data) {
    const BYTE* p = static_cast<const BYTE*>(data);
    if (p == nullptr || !IsRiffWave(p)) {
        return 0;
    }
    // In 64 bits, since a RIFF size of 0xFFFFFFFF plus 8 would wrap to 7 in 32.
    const std::uint64_t size = std::uint64_t{Read32(p + 4)} + 8;
    return size <= kLargestSound ? static_cast<std::size_t>(size) : 0;
}

bool CWaveSound::Parse(const void* data, std::size_t size) {
    *this = CWaveSound();
    const BYTE* p = static_cast<const BYTE*>(data);
    if (p == nullptr || size < 12 || !IsRiffWave(p)) {
        return false;
    }
    const std::uint64_t end = std::uint64_t{Read32(p + 4)} + 8;
    if (end > size) {
        return false;
    }
    const BYTE* format = nullptr;
    const BYTE* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::uint64_t pos = 12; pos + 8 <= end;) {
        const BYTE* chunk = p + pos;
        const std::uint64_t length = Read32(chunk + 4);
        // The loop condition guarantees pos + 8 <= end, so the subtraction cannot wrap.
        if (length > end - pos - 8) {
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && format == nullptr) {
            // The fields read below end at offset 16.
            if (length < 16) {
                return false;
            }
            format = chunk + 8;
        } else if (std::memcmp(chunk, "data", 4) == 0 && samples == nullptr) {
            samples = chunk + 8;
            sampleBytes = static_cast<std::size_t>(length);
        }
        // A length of 5 moves on by 14: header, data and one pad byte.
        pos += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    if (format == nullptr || samples == nullptr) {
        return false;
    }
    const WORD tag = Read16(format);
    const WORD channels = Read16(format + 2);
    const DWORD rate = Read32(format + 4);
    const WORD blockAlign = Read16(format + 12);
    const WORD bits = Read16(format + 14);
    // For 16-bit stereo blockAlign must be 2 * 16 / 8 = 4. The check makes it equal FrameBytes()
    // and keeps zero out of the remainder below.
    if (tag != 1 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000 ||
        (bits != 8 && bits != 16) || blockAlign != channels * bits / 8) {
        return false;
    }
    // Drops a partial last frame: 10 bytes of 4-byte frames keep 8.
    const std::size_t whole = sampleBytes - sampleBytes % blockAlign;
    if (whole == 0) {
        return false;
    }
    m_channels = channels;
    m_sampleRate = static_cast<int>(rate);
    m_bitsPerSample = bits;
    m_samples.assign(samples, samples + whole);
    return true;
}
