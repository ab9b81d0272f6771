// The body of a chat line: the sender, the line's style, and the text with one terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "net/wire/ReceivedBody.h"
#include "platform/base/WinTypes.h"

struct MessageHeader;
class PacketBuffer;

// Bytes of text a chat line carries at most.
constexpr int CHAT_TEXT_MAX = 400;

// The fixed 48 bytes in front of the text.
struct ChatBodyHead {
    std::int32_t m_nUserId = 0;
    short m_nSeatNo = 0;
    // -1 for a player.
    short m_nWatchNo = 0;
    // GBK, zero-terminated.
    char m_szFaceName[20] = {};
    COLORREF m_crColor = 0;
    short m_nSize = 0;
    short m_nStyles[5] = {};
    // Bytes of text, without the zero behind it.
    short m_nTextLength = 0;
    char m_szFiller[2] = {0, 0};

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
};

struct ChatBody {
    ChatBodyHead m_head;
    // GBK, without a terminating zero.
    std::string m_strText;

    void ToHostOrder() { m_head.ToHostOrder(); }
    // Sets the text length from the text, cut to CHAT_TEXT_MAX bytes on a character boundary, and
    // writes head, text and zero; the head is in network order afterwards.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    int GetSize() const { return static_cast<int>(sizeof(ChatBodyHead)) + TextLength() + 1; }

private:
    int TextLength() const;
};

// A received line: the head in host order and the text up to its zero, or up to the body's last
// byte, which counts as the zero whatever it holds. Nothing for a body without room for one byte of
// text or longer than the longest line; the text length field is left as received.
template <>
std::optional<ChatBody> ReadBody<ChatBody>(std::int64_t nLength, const void* pBody);

static_assert(sizeof(ChatBodyHead) == 48);
static_assert(offsetof(ChatBodyHead, m_nSeatNo) == 4);
static_assert(offsetof(ChatBodyHead, m_nWatchNo) == 6);
static_assert(offsetof(ChatBodyHead, m_szFaceName) == 8);
static_assert(offsetof(ChatBodyHead, m_crColor) == 28);
static_assert(offsetof(ChatBodyHead, m_nSize) == 32);
static_assert(offsetof(ChatBodyHead, m_nStyles) == 34);
static_assert(offsetof(ChatBodyHead, m_nTextLength) == 44);
static_assert(offsetof(ChatBodyHead, m_szFiller) == 46);
