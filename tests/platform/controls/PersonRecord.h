// A person record as the table hands it to the person list: 372 bytes with the fields the list
// reads at their offsets (little-endian).
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/controls/PersonList.h"

class CPersonRecord {
public:
    CPersonRecord(std::uint32_t id, const char* user, const char* nick, short head, short status, int score) {
        Put(0, id);
        std::strncpy(reinterpret_cast<char*>(m_bytes + 4), user, 33);
        std::strncpy(reinterpret_cast<char*>(m_bytes + 38), nick, 33);
        Put(72, static_cast<short>(id % 2));  // sex
        Put(74, head);
        Put(76, static_cast<short>(id % 3 == 0));  // member
        Put(128, static_cast<std::int32_t>(score));
        Put(132, static_cast<std::int32_t>(score / 10));  // wins
        Put(136, static_cast<std::int32_t>(score / 20));  // losses
        Put(140, std::int32_t{1});                        // draws
        Put(152, status);
    }
    operator const PlayerInfo*() const { return reinterpret_cast<const PlayerInfo*>(m_bytes); }

private:
    template <class T>
    void Put(std::size_t at, T value) {
        std::memcpy(m_bytes + at, &value, sizeof value);
    }

    alignas(4) unsigned char m_bytes[372] = {};
};
