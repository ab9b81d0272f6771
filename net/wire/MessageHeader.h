// The 32 bytes in front of every message. Fields are in host order until the header is finished,
// in network order afterwards; a header is finished once, a new one is built for the next message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/wire/Digests.h"
#include "platform/base/WinTypes.h"

class PacketBuffer;

struct MessageHeader {
    std::int16_t m_nType = -1;
    BYTE m_reserved1[2] = {};
    // Bytes after the header: body and trailer on a sent message, the body on a received one.
    std::int32_t m_nLength = 0;
    std::int32_t m_nSequence = 0;
    Md5Digest m_digest{};
    BYTE m_reserved2[4] = {};

    // The 32 bytes exactly as received, still in network order.
    static MessageHeader FromWire(const BYTE* pBytes);

    // Converts type and length to network order in place, puts the sequence in and computes the digest.
    void Finish(std::int32_t nSequence);
    // Finishes the header with the client's own sequence and copies its 32 bytes into the buffer.
    void WritePacket(PacketBuffer& out);

    // On a header as received: the digest matches its type, length and sequence.
    bool CheckDigest() const;
    // Type and length to host order; the sequence is left as received.
    void ToHostOrder();
};

static_assert(sizeof(MessageHeader) == 32);
static_assert(offsetof(MessageHeader, m_nLength) == 4);
static_assert(offsetof(MessageHeader, m_nSequence) == 8);
static_assert(offsetof(MessageHeader, m_digest) == 12);
static_assert(offsetof(MessageHeader, m_reserved2) == 28);
