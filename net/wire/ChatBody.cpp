/*
 * Writes and parses chat lines made of a fixed head, the text and one zero. Sending limits the
 * text by TextLength, which GetSize uses too, so the announced size and the bytes written agree.
 */
#include "net/wire/ChatBody.h"

#include <algorithm>
#include <cstring>

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"
#include "platform/base/Gbk.h"

void ChatBodyHead::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeatNo, m_nWatchNo, m_crColor, m_nSize, m_nStyles, m_nTextLength);
}

int ChatBody::TextLength() const {
    return static_cast<int>(Gbk::CutLength(m_strText, CHAT_TEXT_MAX));
}

void ChatBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    const int length = TextLength();
    // The text as sent, with its zero.
    const std::string text = m_strText.substr(0, static_cast<std::size_t>(length));
    // Must be set before the swap below, or the length would go out in host order.
    m_head.m_nTextLength = static_cast<short>(length);
    std::memset(m_head.m_szFiller, 0, sizeof(m_head.m_szFiller));
    m_head.ToHostOrder();
    FillBodyPacket(out, pHeader, &m_head, sizeof(m_head), text.c_str(), text.size() + 1);
}

template <>
std::optional<ChatBody> ReadBody<ChatBody>(std::int64_t nLength, const void* pBody) {
    constexpr std::int64_t head = sizeof(ChatBodyHead);
    // Accepts 49 to 449 bytes: the 48-byte head, up to 400 bytes of text and the closing byte.
    if (pBody == nullptr || nLength < head + 1 || nLength > head + CHAT_TEXT_MAX + 1) {
        return std::nullopt;
    }
    const char* bytes = static_cast<const char*>(pBody);
    ChatBody chat;
    std::memcpy(&chat.m_head, bytes, sizeof(chat.m_head));
    chat.m_head.ToHostOrder();
    const char* text = bytes + head;
    // The search stops before this byte, so text without a zero cannot run past the body. A
    // 51-byte body holding "hi" and a zero has its text at 48 and its last byte at 50, giving
    // "hi".
    const char* last = bytes + nLength - 1;
    chat.m_strText.assign(text, std::find(text, last, '\0'));
    return chat;
}
