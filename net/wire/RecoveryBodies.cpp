/*
 * Converts and writes the three fixed-size bodies that restore a running table.
 */
#include "net/wire/RecoveryBodies.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void RecoverTableBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nReserved, m_nReserved2, m_nReserved3);
}

void RecoverTableBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    // Of the three records only this one has filler bytes, so only here is one passed along.
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void RecoverConfigBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nFirstSeat, m_nTotalTime, m_nExtraTime, m_nCountdown, m_nMinMoves,
               m_nTakeBackLimit, m_nMaxTakeBackSteps, m_nReserved2, m_nReserved3);
}

void RecoverConfigBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void RecoverGameBody::ToHostOrder() {
    // The move count is usable only after this swap: 3 moves arrive as the bytes 00 03, which a
    // little-endian host would read as 768.
    SwapFields(m_nReserved1, m_nFirstSeat, m_nReserved2, m_nTotalTime, m_nExtraTime, m_nCountdown,
               m_nMinMoves, m_nTakeBackLimit, m_nMaxTakeBackSteps, m_nUsedTime, m_nReserved3, m_nReserved4,
               m_nMoveTime, m_nMoveCount);
}

void RecoverGameBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}
