/*
 * Swaps an avatar record's numbers in place and writes it as one fixed-size block.
 */
#include "net/wire/AvatarRecord.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void AvatarRecord::ToHostOrder() {
    SwapFields(m_nUserId, m_nUnread1, m_nUnread2, m_nUnread3, m_nShowType);
}

void AvatarRecord::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    // Only m_szFiller is cleared; the unused text fields go out with whatever they hold.
    WriteRecord(*this, out, pHeader, m_szFiller);
}
