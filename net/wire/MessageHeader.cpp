/*
 * Builds outgoing headers and checks or converts received ones, keeping the digest tied to type,
 * length and sequence.
 */
#include "net/wire/MessageHeader.h"

#include <cstring>

#include "net/wire/ByteOrder.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/SequenceState.h"

MessageHeader MessageHeader::FromWire(const BYTE* pBytes) {
    MessageHeader header;
    std::memcpy(&header, pBytes, sizeof(header));
    return header;
}

void MessageHeader::Finish(std::int32_t nSequence) {
    // Must precede the swaps, since HeaderDigest takes host-order values.
    m_digest = HeaderDigest(m_nType, m_nLength, nSequence);
    m_nType = Swap16(m_nType);
    m_nLength = Swap32(m_nLength);
    m_nSequence = Swap32(nSequence);
    std::memset(m_reserved1, 0, sizeof(m_reserved1));
    std::memset(m_reserved2, 0, sizeof(m_reserved2));
}

void MessageHeader::WritePacket(PacketBuffer& out) {
    Finish(m_nSequence_Client);
    out.Fill(this, sizeof(*this));
}

bool MessageHeader::CheckDigest() const {
    // Works on swapped copies and leaves the header unchanged; call it before ToHostOrder, which
    // alters type and length.
    return HeaderDigest(Swap16(m_nType), Swap32(m_nLength), Swap32(m_nSequence)) == m_digest;
}

void MessageHeader::ToHostOrder() {
    SwapFields(m_nType, m_nLength);
}
