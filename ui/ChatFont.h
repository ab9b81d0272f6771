// The style of a chat line: who wrote it, the font and its colour, and five style flags the chat
// control takes as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

struct ChatFont {
    ChatFont();

    // The style of the table's own red notices.
    static ChatFont RedNotice();

    std::int32_t m_nUserId = 0;
    short m_nSeatNo = 0;
    // -1 for a player.
    short m_nWatchNo = 0;
    // GBK, zero-terminated.
    char m_szFaceName[20] = {};
    COLORREF m_crColor = 0;
    short m_nSize = 9;
    short m_nStyles[5] = {};
};

static_assert(sizeof(ChatFont) == 44);
static_assert(offsetof(ChatFont, m_crColor) == 28);
