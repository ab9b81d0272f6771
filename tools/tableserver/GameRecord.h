// The game a table plays, as the server referees it: who moves first, the time settings, every move
// as relayed, whose turn it is and whether the last stone was a forbidden one, and the seconds each
// seat has used. The server never runs the game rule; it follows the turn by the move types alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/wire/MoveRecord.h"
#include "platform/base/WinTypes.h"
#include "tools/tableserver/ServerConfig.h"

namespace tableserver {

class GameRecord {
public:
    struct Move {
        // The body as received, in network order.
        std::array<BYTE, MoveRecord::GetSize()> body;
        short type;
        short seat;
        short usedSeconds;
        std::uint64_t relayTime;
    };

    // A game ends in a draw with this many moves.
    static constexpr std::size_t kMaxMoves = 1024;

    static bool IsKnownType(short type);

    void Start(short firstSeat, const TableSettings& settings, std::uint64_t now);
    // A sealed game goes on from now: the move in progress starts afresh.
    void Resume(std::uint64_t now);
    // The game is over: the move in progress stops counting.
    void End(std::uint64_t now) { m_nEnd = now; }

    // A move of a known type from the seat to move.
    void Append(const BYTE* body, const MoveRecord& move, short seat, std::uint64_t now);
    const std::vector<Move>& GetMoves() const { return m_moves; }
    // The relayed bodies back to back.
    std::vector<BYTE> MoveBlock() const;
    short GetFirstSeat() const { return m_nFirstSeat; }
    const TableSettings& GetSettings() const { return m_settings; }
    short GetTurn() const { return m_nTurn; }
    bool IsLastMoveForbidden() const { return !m_moves.empty() && m_moves.back().type == MOVE_FORBIDDEN; }
    // The seconds the seat's moves reported.
    short GetUsedSeconds(short seat) const;
    // Seconds since the last relayed move, or since the start, until the end of the game.
    short GetMoveSeconds(std::uint64_t now) const;

    // Each step takes back one move of each seat.
    bool CanTakeBack(int steps) const;
    void TakeBack(int steps);
    void SetTakeBackCount(short seat, short count) { m_takeBackCounts[seat] = count; }
    short GetTakeBackCount(short seat) const { return m_takeBackCounts[seat]; }

private:
    void Replay();

    short m_nFirstSeat = 0;
    TableSettings m_settings;
    std::vector<Move> m_moves;
    short m_nTurn = 0;
    std::uint64_t m_nLastRelay = 0;
    std::optional<std::uint64_t> m_nEnd;
    std::array<short, 2> m_takeBackCounts{};
};

}  // namespace tableserver
