// The request to resume a sealed game: a head taken from the saved game record, then its moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"

struct MessageHeader;
class PacketBuffer;

struct ResumeRequestHead {
    // The requester's seat.
    short m_nSeat = 0;
    char m_szFiller1[2] = {0, 0};
    // The saved record's start tick.
    std::int32_t m_nStartTick = 0;
    short m_nSeatCount = 0;
    char m_szFiller2[2] = {0, 0};
    // The two players: user ids and play orders.
    std::int32_t m_nUserId[2] = {0, 0};
    short m_nPlayOrder[2] = {0, 0};
    short m_nFirstSeat = 0;
    // Play orders of the starting seat and of the seat to move.
    short m_nStartOrder = 0;
    short m_nTurnOrder = 0;
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    short m_nCountdown = 0;
    short m_nMinMoves = 0;
    // Take-back counts of seat 0 and seat 1.
    short m_nTakeBackCount[2] = {0, 0};
    // MoveRecords behind the head.
    short m_nMoveCount = 0;

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
    // In network order afterwards; with a header, the header is finished and goes in front.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 44; }
};

// The whole body, head and moves, for the peer that builds it and the board that reads it.
struct ResumeRequest {
    ResumeRequestHead m_head;
    std::vector<MoveRecord> m_moves;

    // Sets the head's move count from the moves and writes head and moves in network order;
    // both are in network order afterwards.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    int GetSize() const;
};

// Head and moves in host order, from a body of exactly the head and as many moves as it counts;
// nothing for a short or missing body, a negative count or a length that disagrees with the count.
template <>
std::optional<ResumeRequest> ReadBody<ResumeRequest>(std::int64_t nLength, const void* pBody);

static_assert(sizeof(ResumeRequestHead) == ResumeRequestHead::GetSize());
static_assert(offsetof(ResumeRequestHead, m_nStartTick) == 4);
static_assert(offsetof(ResumeRequestHead, m_nSeatCount) == 8);
static_assert(offsetof(ResumeRequestHead, m_nUserId) == 12);
static_assert(offsetof(ResumeRequestHead, m_nPlayOrder) == 20);
static_assert(offsetof(ResumeRequestHead, m_nFirstSeat) == 24);
static_assert(offsetof(ResumeRequestHead, m_nTurnOrder) == 28);
static_assert(offsetof(ResumeRequestHead, m_nTotalTime) == 30);
static_assert(offsetof(ResumeRequestHead, m_nMinMoves) == 36);
static_assert(offsetof(ResumeRequestHead, m_nTakeBackCount) == 38);
static_assert(offsetof(ResumeRequestHead, m_nMoveCount) == 42);
