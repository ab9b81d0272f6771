/*
 * Keeps the list of relayed moves and derives turn, clocks and take-backs from it. Append stores a
 * move and follows the turn; TakeBack shortens the list and has Replay work the turn out again.
 * Times are in milliseconds, and the results in seconds are capped to fit a short.
 */
#include "tools/tableserver/GameRecord.h"

#include <algorithm>

namespace tableserver {

namespace {

bool PassesTurn(short type) {
    return type != MOVE_PLACE_KEEP_TURN;
}

}  // namespace

bool GameRecord::IsKnownType(short type) {
    return type == MOVE_PASS || type == MOVE_PLACE || type == MOVE_PLACE_KEEP_TURN || type == MOVE_SWAP ||
           type == MOVE_FORBIDDEN;
}

void GameRecord::Start(short firstSeat, const TableSettings& settings, std::uint64_t now) {
    m_nFirstSeat = firstSeat;
    m_settings = settings;
    m_moves.clear();
    m_nTurn = firstSeat;
    m_nLastRelay = now;
    m_nEnd.reset();
    m_takeBackCounts = {};
}

void GameRecord::Resume(std::uint64_t now) {
    m_nLastRelay = now;
    m_nEnd.reset();
}

// The body must hold at least MoveRecord::GetSize() bytes, all of which are copied.
void GameRecord::Append(const BYTE* body, const MoveRecord& move, short seat, std::uint64_t now) {
    Move kept{};
    std::copy(body, body + kept.body.size(), kept.body.begin());
    kept.type = move.m_nType;
    kept.seat = seat;
    kept.usedSeconds = move.m_nUsedTime;
    kept.relayTime = now;
    m_moves.push_back(kept);
    m_nLastRelay = now;
    if (PassesTurn(move.m_nType)) {
        // Swaps seats 0 and 1, so the first seat must be one of these.
        m_nTurn = static_cast<short>(1 - m_nTurn);
    }
}

bool GameRecord::CanTakeBack(int steps) const {
    // Five moves allow two steps but not three. Testing for 1 first keeps a negative count from
    // becoming a huge unsigned one.
    return steps >= 1 && static_cast<std::size_t>(steps) * 2 <= m_moves.size();
}

// CanTakeBack must hold for steps, or the subtraction wraps around.
void GameRecord::TakeBack(int steps) {
    m_moves.resize(m_moves.size() - static_cast<std::size_t>(steps) * 2);
    Replay();
}

// Counting moves would not give the turn, because MOVE_PLACE_KEEP_TURN does not pass it.
void GameRecord::Replay() {
    m_nTurn = m_nFirstSeat;
    for (const Move& move : m_moves) {
        if (PassesTurn(move.type)) {
            m_nTurn = static_cast<short>(1 - m_nTurn);
        }
    }
}

std::vector<BYTE> GameRecord::MoveBlock() const {
    std::vector<BYTE> block;
    block.reserve(m_moves.size() * MoveRecord::GetSize());
    for (const Move& move : m_moves) {
        block.insert(block.end(), move.body.begin(), move.body.end());
    }
    return block;
}

short GameRecord::GetUsedSeconds(short seat) const {
    int used = 0;
    for (const Move& move : m_moves) {
        if (move.seat == seat) {
            used += move.usedSeconds;
        }
    }
    // Summed as int, so 20000 and 20000 give 32767 rather than overflowing a short.
    return static_cast<short>(std::clamp(used, 0, 32767));
}

short GameRecord::GetMoveSeconds(std::uint64_t now) const {
    // After the end the clock stands still: last relay 10000, end 14500 and now 60000 give 4
    // seconds.
    now = std::min(now, m_nEnd.value_or(now));
    const std::uint64_t seconds = now > m_nLastRelay ? (now - m_nLastRelay) / 1000 : 0;
    return static_cast<short>(std::min<std::uint64_t>(seconds, 32767));
}

}  // namespace tableserver
