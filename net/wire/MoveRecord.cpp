/*
 * Converts a move record's numbers between host and network order and writes the record into a
 * packet.
 */
#include "net/wire/MoveRecord.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void MoveRecord::ToHostOrder() {
    SwapFields(m_nType, m_nSide, m_nKind, m_nFrom, m_nTo, m_nUsedTime, m_nRound);
}

void MoveRecord::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}
