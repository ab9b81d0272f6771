// The game a table plays, as the server referees it: who moves first, every move as relayed, whose
// turn it is and whether the last stone was a forbidden one. The server never runs the game rule;
// it follows the turn by the move types alone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/wire/MoveRecord.h"
#include "platform/base/WinTypes.h"

class GameRecord {
public:
    struct Move {
        // The body as received, in network order.
        std::array<BYTE, MoveRecord::GetSize()> body;
        short type;
        short seat;
        std::uint64_t relayTime;
    };

    // A game ends in a draw with this many moves.
    static constexpr std::size_t kMaxMoves = 1024;

    static bool IsKnownType(short type);

    void Start(short firstSeat);

    // A move of a known type from the seat to move.
    void Append(const BYTE* body, const MoveRecord& move, short seat, std::uint64_t now);
    const std::vector<Move>& GetMoves() const { return m_moves; }
    short GetTurn() const { return m_nTurn; }
    bool IsLastMoveForbidden() const { return !m_moves.empty() && m_moves.back().type == MOVE_FORBIDDEN; }

    // Each step takes back one move of each seat.
    bool CanTakeBack(int steps) const;
    void TakeBack(int steps);

private:
    void Replay();

    short m_nFirstSeat = 0;
    std::vector<Move> m_moves;
    short m_nTurn = 0;
};
