// The bytes of a resource library file as platform/res reads it, put together entry by entry, for
// tests that need a library of their own or a damaged one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CResourceLibraryBytes {
public:
    static constexpr std::uint16_t kString = 6;
    static constexpr std::uint16_t kIcon = 3;

    CResourceLibraryBytes& Add(std::uint16_t type, std::uint16_t id, const std::string& data) {
        m_entries += Le16(type) + Le16(id) + Le16(0) + Le32(static_cast<std::uint32_t>(data.size())) + data;
        ++m_count;
        return *this;
    }
    CResourceLibraryBytes& Add(std::uint16_t type, const std::string& name, const std::string& data) {
        m_entries += Le16(type) + Le16(0) + Le16(static_cast<std::uint16_t>(name.size())) + name +
                     Le32(static_cast<std::uint32_t>(data.size())) + data;
        ++m_count;
        return *this;
    }
    // The whole file; count overrides the number of entries the header declares.
    std::string Bytes(std::int64_t count = -1) const {
        return "TRESLIB1" + Le32(static_cast<std::uint32_t>(count < 0 ? m_count : count)) + m_entries;
    }

    static std::string Le16(std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    }
    static std::string Le32(std::uint32_t v) { return Le16(static_cast<std::uint16_t>(v)) + Le16(v >> 16); }

private:
    std::string m_entries;
    std::uint32_t m_count = 0;
};
