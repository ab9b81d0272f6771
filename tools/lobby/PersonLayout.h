// The lobby's view of the PERSON record it hands to the table: the fields by name, as bytes at
// their offsets. The lobby is a program of its own and speaks the record as the interface lays it
// out, without the client's headers; a test holds the two layouts together.
#pragma once

#include <cstddef>

namespace PersonLayout {

struct Field {
    const char* name;
    std::size_t offset;
    std::size_t size;  // bytes; a text's field size
    bool text;
};

constexpr std::size_t kSize = 284;

constexpr Field kFields[] = {
    {"id", 0, 4, false},
    {"username", 4, 34, true},
    {"nickname", 38, 34, true},
    {"sex", 72, 2, false},
    {"priority", 74, 2, false},
    {"forbidtype", 76, 2, false},
    {"headpicid", 78, 2, false},
    {"ismember", 80, 2, false},
    {"level", 82, 2, false},
    {"wealth", 84, 4, false},
    {"money", 88, 4, false},
    {"groupid", 92, 2, false},
    {"ip", 96, 4, false},
    {"proxyip", 100, 4, false},
    {"networkspeed", 104, 2, false},
    {"link_num", 108, 4, false},
    {"break_num", 112, 4, false},
    {"startgame_num", 116, 4, false},
    {"forceexit_num", 120, 4, false},
    {"is_permit_watch", 124, 2, false},
    {"gamescore", 128, 4, false},
    {"winnum", 132, 4, false},
    {"losenum", 136, 4, false},
    {"equalnum", 140, 4, false},
    {"score_level", 144, 2, false},
    {"teamid", 148, 4, false},
    {"status", 152, 2, false},
    {"deskno", 154, 2, false},
    {"seatno", 156, 2, false},
    {"watchno", 158, 2, false},
    {"m_sSRemark", 160, 40, true},
    {"m_sDRemark", 200, 20, true},
    {"m_sCRemark", 220, 20, true},
    {"school_name", 240, 20, true},
    {"level_name", 260, 20, true},
    {"ismyfriend", 280, 2, false},
    {"ismydislike", 282, 2, false},
};

}  // namespace PersonLayout
