/*
 * Collects stream bytes in one buffer until a target count is reached, first for the header alone,
 * then for the header plus the length it announces. Feed drives this and queues each finished
 * message, which Next hands out in order. A bad length stops the reader for good, but messages
 * queued before it can still be fetched.
 */
#include "net/wire/FramedReader.h"

#include <algorithm>
#include <utility>

#include "net/wire/ByteOrder.h"

namespace {

constexpr std::size_t kHeaderSize = sizeof(MessageHeader);
constexpr std::size_t kTrailerSize = sizeof(MessageTrailer);

}  // namespace

FramedReader::FramedReader(Sender sender, std::size_t nMaxLength)
    : m_bWithTrailer(sender == Sender::Client),
      m_nMinLength(m_bWithTrailer ? kTrailerSize : 0),
      m_nMaxLength(nMaxLength),
      m_nNeeded(kHeaderSize) {}

bool FramedReader::Feed(const BYTE* pData, std::size_t nSize) {
    while (nSize > 0 && !m_bBroken) {
        // Never reaches past the current target, so one piece may finish a message and start the
        // next.
        const std::size_t take = std::min(nSize, m_nNeeded - m_current.size());
        m_current.insert(m_current.end(), pData, pData + take);
        pData += take;
        nSize -= take;
        if (m_current.size() < m_nNeeded) {
            continue;
        }
        if (m_nNeeded == kHeaderSize) {
            HeaderComplete();
        }
        // A message without a body is complete with its header.
        if (!m_bBroken && m_current.size() == m_nNeeded) {
            MessageComplete();
        }
    }
    return !m_bBroken;
}

void FramedReader::HeaderComplete() {
    MessageHeader header = MessageHeader::FromWire(m_current.data());
    header.ToHostOrder();
    // Negative lengths are refused along with oversized ones.
    if (header.m_nLength < 0 || static_cast<std::size_t>(header.m_nLength) < m_nMinLength ||
        static_cast<std::size_t>(header.m_nLength) > m_nMaxLength) {
        m_bBroken = true;
        // Drops only the unfinished message.
        m_current.clear();
        return;
    }
    // A length of 8 gives 32 + 8 = 40; a length of 0 leaves the target at 32, already reached.
    m_nNeeded = kHeaderSize + static_cast<std::size_t>(header.m_nLength);
}

void FramedReader::MessageComplete() {
    FramedMessage message;
    message.header = MessageHeader::FromWire(m_current.data());
    MessageHeader host = message.header;
    host.ToHostOrder();
    message.nType = host.m_nType;
    // ToHostOrder leaves the sequence alone, so it is swapped here.
    message.nSequence = Swap32(message.header.m_nSequence);
    // Cannot fall inside the header, because HeaderComplete refused lengths shorter than the
    // trailer.
    const std::size_t bodyEnd = m_current.size() - (m_bWithTrailer ? kTrailerSize : 0);
    message.body.assign(m_current.begin() + kHeaderSize, m_current.begin() + bodyEnd);
    if (m_bWithTrailer) {
        MessageTrailer trailer;
        std::copy(m_current.begin() + bodyEnd, m_current.end(), reinterpret_cast<BYTE*>(&trailer));
        message.trailer = trailer;
    }
    m_ready.push_back(std::move(message));
    m_current.clear();
    m_nNeeded = kHeaderSize;
}

std::optional<FramedMessage> FramedReader::Next() {
    if (m_ready.empty()) {
        return std::nullopt;
    }
    FramedMessage message = std::move(m_ready.front());
    m_ready.pop_front();
    return message;
}
