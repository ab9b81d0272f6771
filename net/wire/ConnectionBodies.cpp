/*
 * Gives the bodies for login, entering, leaving, quitting and sequence sync the same two steps.
 * ToHostOrder swaps the numeric fields in place, and WritePacket passes the record to WriteRecord,
 * which clears the named fillers, calls ToHostOrder and writes the result. The swap is its own
 * inverse, so a second call undoes the first: a record that has been written must be swapped back
 * before it is read or written again.
 */
#include "net/wire/ConnectionBodies.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void LoginBody::ToHostOrder() {
    // A numeric field missing from this list would keep its bytes in the wrong order on a
    // little-endian host, both sent and received.
    SwapFields(m_nUserId, m_nDeskNo, m_nSeatNo, m_nWatchNo, m_nServiceType, m_nGameType, m_nSubType);
}

void LoginBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void UserEnterBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nStateA, m_nStateB);
}

void UserEnterBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void LoginResultBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nResult, m_nReserved2, m_nUserId);
}

void LoginResultBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void PlayerQuitUnsyncedBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeat);
}

void PlayerQuitUnsyncedBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void SequenceSyncBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nSequenceComm, m_nReserved2, m_nSequenceClient, m_nReserved3,
               m_nSequenceServer);
}

void SequenceSyncBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    // The sequence numbers are in network order after this call, so take any needed locally
    // beforehand.
    WriteRecord(*this, out, pHeader);
}

void UserDisconnectedBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeat, m_nReserved);
}

void UserDisconnectedBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void PlayerQuitBody::ToHostOrder() {
    // Each field is swapped by the width of its type: a 16-bit 1 arrives as 00 01, reads as 256 on
    // a little-endian host and becomes 1 here.
    SwapFields(m_nUserId, m_nSeat, m_nReason);
}

void PlayerQuitBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void UserLeaveBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeatNo, m_nWatchNo, m_nKind);
}

void UserLeaveBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void QuitRequestBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeat, m_nRequest);
}

void QuitRequestBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void QuitAnswerBody::ToHostOrder() {
    SwapFields(m_nUserId, m_nSeat, m_nRequesterId, m_nRequesterSeat, m_nRefuse);
}

void QuitAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void QuitDeniedBody::ToHostOrder() {
    SwapFields(m_nReserved1, m_nUserId, m_nReserved2);
}

void QuitDeniedBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    // Both fillers are passed because WriteRecord clears only the arrays it is given.
    WriteRecord(*this, out, pHeader, m_szFiller1, m_szFiller2);
}
