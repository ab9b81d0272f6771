/*
 * Converts the game-flow records between host and network order and writes them into a packet
 * buffer. ToHostOrder names a record's numeric fields one by one, and WritePacket hands the whole
 * record to WriteRecord together with the optional header. The size checks on the records do not
 * notice a field missing from a swap list, so a new field has to be added there by hand. After a
 * write the fields are in network order, so values still needed must be read before it.
 */
#include "net/wire/GameBodies.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void NewRoundBody::ToHostOrder() {
    // The filler consists of single bytes, which have no byte order, so it stays out of the swap.
    SwapFields(m_nReserved1, m_nReserved2);
}

void NewRoundBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller);
}

void ReadyBody::ToHostOrder() {
    // On a little-endian host a ready flag of 1 reads as 256 until it is swapped.
    SwapFields(m_nSeat, m_nReady);
}

void ReadyBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void StartBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nStart);
}

void StartBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void GameStartBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nValue);
}

void GameStartBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void GameConfigBody::ToHostOrder() {
    SwapFields(m_nReserved, m_nTotalTime, m_nExtraTime, m_nCountdown, m_nMinMoves, m_nTakeBackLimit,
               m_nMaxTakeBackSteps, m_nFirstSeat);
}

void GameConfigBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void TimeProposalBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nTotalTime, m_nExtraTime, m_nCountdown, m_nMinMoves);
}

void TimeProposalBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void TimeAnswerBody::ToHostOrder() {
    // The agree flag comes before the times, so the total time sits at byte 4 here but at byte 2
    // in the proposal.
    SwapFields(m_nSeat, m_nAgree, m_nTotalTime, m_nExtraTime, m_nCountdown, m_nMinMoves);
}

void TimeAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void SwapRequestBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nOpponentSeat);
}

void SwapRequestBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void SwapAnswerBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nAgree, m_nNextSeat);
}

void SwapAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void ResumeAnswerBody::ToHostOrder() {
    // A seat of -1 has all bits set and swaps to itself, but the agree flag does not.
    SwapFields(m_nSeat, m_nAgree);
}

void ResumeAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void TakeBackRequestBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nTakeBackCount, m_nSteps);
}

void TakeBackRequestBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void TakeBackAnswerBody::ToHostOrder() {
    // The first three fields lie as in the request, with the answer appended at byte 6.
    SwapFields(m_nSeat, m_nTakeBackCount, m_nSteps, m_nAgree);
}

void TakeBackAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void DrawRequestBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nRound, m_nReserved);
}

void DrawRequestBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void DrawAnswerBody::ToHostOrder() {
    // The agree flag takes the place of the request's reserved field, so both records are 6 bytes
    // long and their layout does not tell them apart.
    SwapFields(m_nSeat, m_nRound, m_nAgree);
}

void DrawAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void SealRequestBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nRound, m_nLeave);
}

void SealRequestBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void SealAnswerBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nRound, m_nAgree, m_nReserved);
}

void SealAnswerBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void GameResultBody::ToHostOrder() {
    // Compare the reason only in host order: 7 reads as 1792 on a little-endian host before the
    // swap.
    SwapFields(m_nSeat, m_nHasWinner, m_nWinnerSeat, m_nReason);
}

void GameResultBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void LossNoticeBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nValue);
}

void LossNoticeBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void TimeOverBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nTimeOver);
}

void TimeOverBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void GameScoreBody::ToHostOrder() {
    // Each argument is a whole pair of 32-bit values, so five names cover all ten numbers, 40
    // bytes.
    SwapFields(m_nChange, m_nScore, m_nWins, m_nLosses, m_nDraws);
}

void GameScoreBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}

void PlayTimeNoticeBody::ToHostOrder() {
    SwapFields(m_nSeat, m_nKind);
}

void PlayTimeNoticeBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader);
}
