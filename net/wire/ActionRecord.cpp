/*
 * Converts the two magic-action records in place and writes them through WriteRecord, which clears
 * the fillers, swaps the numbers and then writes, so a record must be in host order when
 * WritePacket is called.
 */
#include "net/wire/ActionRecord.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void ActionRecord::ToHostOrder() {
    SwapFields(m_nSerial, m_nType, m_nItemId, m_nReserved1, m_nSenderId, m_nReceiverId, m_nReserved2,
               m_nTextLength);
}

void ActionRecord::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller1, m_szFiller2);
}

void MagicActionFailedBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nReserved, m_nFailureCode);
}

void MagicActionFailedBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}
