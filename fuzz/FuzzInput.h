// The bytes of one fuzz input, taken from the front as the harness needs them: numbers that pick
// what to do, lengths and pieces. Past the end every number is 0 and every piece empty, so any input
// is a whole script.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_at >= m_size; }
    std::size_t Left() const { return m_size - m_at; }

    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }
    std::uint16_t Word() {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>(high << 8 | Byte());
    }

    // At most n bytes.
    std::vector<std::uint8_t> Bytes(std::size_t n) {
        n = std::min(n, Left());
        std::vector<std::uint8_t> out(m_data + m_at, m_data + m_at + n);
        m_at += n;
        return out;
    }
    std::string Text(std::size_t n) {
        const std::vector<std::uint8_t> bytes = Bytes(n);
        return std::string(bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> Rest() { return Bytes(Left()); }
    // Up to the next line feed, which is taken but not kept.
    std::string Line() {
        std::string line;
        while (!Empty()) {
            const char c = static_cast<char>(Byte());
            if (c == '\n') {
                break;
            }
            line += c;
        }
        return line;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};
