// A magic-action line as the chat control reads it (536 bytes): the line's text, the part of it
// that is the link, and what a click on the link reports.
#pragma once

#include <cstddef>
#include <cstdint>

struct ChatActionLine {
    std::uint8_t m_nKind = 1;
    std::uint8_t m_reserved0[3] = {};
    // The window the link's event names.
    std::uint32_t m_hWindow = 0;
    std::uint8_t m_reserved1[8] = {};
    // GBK, zero-terminated when shorter than the field; never read beyond it.
    char m_szText[512] = {};
    // The link covers the text's characters [m_nLinkStart, m_nLinkEnd), counted in UTF-16 units.
    std::int16_t m_nLinkStart = 0;
    std::int16_t m_nLinkEnd = 0;
    // Handed back unchanged by the link's event.
    std::uint32_t m_nLink = 0;
};

static_assert(sizeof(ChatActionLine) == 536);
static_assert(offsetof(ChatActionLine, m_hWindow) == 4);
static_assert(offsetof(ChatActionLine, m_szText) == 16);
static_assert(offsetof(ChatActionLine, m_nLinkStart) == 528);
static_assert(offsetof(ChatActionLine, m_nLinkEnd) == 530);
static_assert(offsetof(ChatActionLine, m_nLink) == 532);
