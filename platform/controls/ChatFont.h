// The style of a chat line, in the 44-byte layout the chat control reads: who wrote it, the font
// and its colour, and five style flags. The control draws flag 0 as bold and flag 2 as underlined;
// the others travel unchanged and draw nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

struct ChatFont {
    // "宋体", 9 points, black, everything else 0.
    ChatFont();

    // The style of the table's own red notices.
    static ChatFont RedNotice();

    std::int32_t m_nUserId = 0;
    short m_nSeatNo = 0;
    // -1 for a player.
    short m_nWatchNo = 0;
    // GBK, zero-terminated when shorter than the field.
    char m_szFaceName[20] = {};
    COLORREF m_crColor = 0;
    // Points.
    short m_nSize = 9;
    short m_nStyles[5] = {};
};

static_assert(sizeof(ChatFont) == 44);
static_assert(offsetof(ChatFont, m_szFaceName) == 8);
static_assert(offsetof(ChatFont, m_crColor) == 28);
static_assert(offsetof(ChatFont, m_nSize) == 32);
static_assert(offsetof(ChatFont, m_nStyles) == 34);
