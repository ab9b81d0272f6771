/*
 * Writes and reads a body of variable length: a 44-byte head, then 20 bytes for each move, tied
 * together by the head's move count. On reading, the head is converted first, because its count
 * decides whether the announced length is right.
 */
#include "net/wire/ResumeRequest.h"

#include <cstring>
#include <utility>

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"
#include "net/wire/PacketBuffer.h"

void ResumeRequestHead::ToHostOrder() {
    SwapFields(m_nSeat, m_nStartTick, m_nSeatCount, m_nUserId, m_nPlayOrder, m_nFirstSeat, m_nStartOrder,
               m_nTurnOrder, m_nTotalTime, m_nExtraTime, m_nCountdown, m_nMinMoves, m_nTakeBackCount,
               m_nMoveCount);
}

void ResumeRequestHead::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, m_szFiller1, m_szFiller2);
}

int ResumeRequest::GetSize() const {
    return ResumeRequestHead::GetSize() + static_cast<int>(m_moves.size()) * MoveRecord::GetSize();
}

void ResumeRequest::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    // Has to be set before the head is written, since writing leaves the head in network order. A
    // short counts at most 32767 moves.
    m_head.m_nMoveCount = static_cast<short>(m_moves.size());
    PacketBuffer head;
    m_head.WritePacket(head);
    std::vector<BYTE> moves;
    for (MoveRecord& move : m_moves) {
        PacketBuffer one;
        move.WritePacket(one);
        moves.insert(moves.end(), one.GetData(), one.GetData() + one.GetSize());
    }
    FillBodyPacket(out, pHeader, head.GetData(), head.GetSize(), moves.data(), moves.size());
}

template <>
std::optional<ResumeRequest> ReadBody<ResumeRequest>(std::int64_t nLength, const void* pBody) {
    constexpr std::int64_t head = ResumeRequestHead::GetSize();
    if (pBody == nullptr || nLength < head) {
        return std::nullopt;
    }
    const BYTE* bytes = static_cast<const BYTE*>(pBody);
    ResumeRequest request;
    std::memcpy(&request.m_head, bytes, sizeof(request.m_head));
    request.m_head.ToHostOrder();
    const int count = request.m_head.m_nMoveCount;
    // With a count of 2 the length must be 44 + 2 * 20 = 84.
    if (count < 0 || nLength != head + std::int64_t{count} * MoveRecord::GetSize()) {
        return std::nullopt;
    }
    // The result needs no test: the check above leaves exactly count whole records, which
    // ReadRecords accepts, zero included.
    request.m_moves = std::move(*ReadRecords<MoveRecord>(nLength - head, bytes + head, count));
    return request;
}
