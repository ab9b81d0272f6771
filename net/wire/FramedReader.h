// Cuts a byte stream, arriving in pieces of any size, into whole messages: for the peers of a client
// (test servers, the table server) and for tests that read what a server sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTrailer.h"
#include "platform/base/WinTypes.h"

struct FramedMessage {
    // The 32 bytes as received, for MessageHeader::CheckDigest.
    MessageHeader header;
    std::int16_t nType = 0;
    std::int32_t nSequence = 0;
    std::vector<BYTE> body;
    // Only on a stream from a client.
    std::optional<MessageTrailer> trailer;
};

class FramedReader {
public:
    // A client ends every message in a trailer, counted in the header's length; a server does not.
    enum class Sender { Client, Server };

    // nMaxLength bounds the length a header may announce; nothing larger is ever buffered.
    FramedReader(Sender sender, std::size_t nMaxLength);

    // Takes the next piece of the stream. False once a header announced a length out of bounds: the
    // stream cannot be trusted from there on, and nothing after that header is read.
    bool Feed(const BYTE* pData, std::size_t nSize);

    // The next whole message in stream order, or nothing until more bytes arrive.
    std::optional<FramedMessage> Next();

    bool IsBroken() const { return m_bBroken; }

private:
    void HeaderComplete();
    void MessageComplete();

    bool m_bWithTrailer;
    std::size_t m_nMinLength;
    std::size_t m_nMaxLength;
    bool m_bBroken = false;
    // The message being read: header, then body and trailer as far as they have arrived.
    std::vector<BYTE> m_current;
    std::size_t m_nNeeded;
    std::deque<FramedMessage> m_ready;
};
