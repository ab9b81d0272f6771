// The move record: body of a move message, the move lists of resumed and recovered games, and the
// moves of a record file.
#pragma once

#include <cstddef>

struct MessageHeader;
class PacketBuffer;

constexpr short MOVE_PASS = 1;
constexpr short MOVE_PLACE = 2;
// Placed like MOVE_PLACE, but the turn stays with the mover.
constexpr short MOVE_PLACE_KEEP_TURN = 3;
// Carries -1 as both points.
constexpr short MOVE_SWAP = 5;
// A Black placement the rule calls forbidden; the opponent may claim the game.
constexpr short MOVE_FORBIDDEN = 10;

struct MoveRecord {
    short m_nType = 0;
    // The mover's play order, which is the colour: 0 Black, 1 White.
    short m_nSide = 0;
    short m_nKind = 0;
    char m_szFiller[2] = {0, 0};
    // PointIndex values; -1 is no point, and a single stone has both equal.
    int m_nFrom = 0;
    int m_nTo = 0;
    short m_nUsedTime = 0;
    // The mover's own move number.
    short m_nRound = 0;

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
    // In network order afterwards; with a header, the header is finished and goes in front.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 20; }
};

static_assert(sizeof(MoveRecord) == MoveRecord::GetSize());
static_assert(offsetof(MoveRecord, m_nType) == 0);
static_assert(offsetof(MoveRecord, m_nSide) == 2);
static_assert(offsetof(MoveRecord, m_nKind) == 4);
static_assert(offsetof(MoveRecord, m_szFiller) == 6);
static_assert(offsetof(MoveRecord, m_nFrom) == 8);
static_assert(offsetof(MoveRecord, m_nTo) == 12);
static_assert(offsetof(MoveRecord, m_nUsedTime) == 16);
static_assert(offsetof(MoveRecord, m_nRound) == 18);
