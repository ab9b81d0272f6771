// The bodies that restore a running table for a client that joins it or returns to it. The moves
// of the game follow the game body as one block of MoveRecords; the done message has no body.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// Each record: ToHostOrder swaps its numeric fields between network and host order (the same swap
// both ways); WritePacket leaves it in network order, behind a finished header when one is given.

// Converted and not used further.
struct RecoverTableBody {
    short m_nReserved1 = 0;
    char m_szFiller[2] = {0, 0};
    std::int32_t m_nReserved[8] = {};
    short m_nReserved2 = 0;
    short m_nReserved3 = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 40; }
};

struct RecoverConfigBody {
    short m_nReserved1 = 0;
    // Called the seat to move; its readers take it as the seat that moves first.
    short m_nFirstSeat = 0;
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    short m_nCountdown = 0;
    short m_nMinMoves = 0;
    short m_nTakeBackLimit = 0;
    short m_nMaxTakeBackSteps = 0;
    short m_nReserved2 = 0;
    short m_nReserved3 = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 20; }
};

struct RecoverGameBody {
    short m_nReserved1 = 0;
    // Called the seat to move; its readers take it as the seat that moves first.
    short m_nFirstSeat = 0;
    short m_nReserved2 = 0;
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    short m_nCountdown = 0;
    short m_nMinMoves = 0;
    short m_nTakeBackLimit = 0;
    short m_nMaxTakeBackSteps = 0;
    // Seconds used so far by seat 0 and seat 1.
    short m_nUsedTime[2] = {0, 0};
    short m_nReserved3 = 0;
    short m_nReserved4 = 0;
    // Seconds used by the move in progress.
    short m_nMoveTime = 0;
    // MoveRecords that follow this body.
    short m_nMoveCount = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 30; }
};

static_assert(sizeof(RecoverTableBody) == RecoverTableBody::GetSize());
static_assert(offsetof(RecoverTableBody, m_nReserved) == 4);
static_assert(offsetof(RecoverTableBody, m_nReserved2) == 36);
static_assert(offsetof(RecoverTableBody, m_nReserved3) == 38);
static_assert(sizeof(RecoverConfigBody) == RecoverConfigBody::GetSize());
static_assert(offsetof(RecoverConfigBody, m_nTakeBackLimit) == 12);
static_assert(offsetof(RecoverConfigBody, m_nMaxTakeBackSteps) == 14);
static_assert(sizeof(RecoverGameBody) == RecoverGameBody::GetSize());
static_assert(offsetof(RecoverGameBody, m_nTotalTime) == 6);
static_assert(offsetof(RecoverGameBody, m_nUsedTime) == 18);
static_assert(offsetof(RecoverGameBody, m_nMoveTime) == 26);
static_assert(offsetof(RecoverGameBody, m_nMoveCount) == 28);
