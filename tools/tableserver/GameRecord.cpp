#include "tools/tableserver/GameRecord.h"

#include <algorithm>

namespace {

bool PassesTurn(short type) {
    return type != MOVE_PLACE_KEEP_TURN;
}

}  // namespace

bool GameRecord::IsKnownType(short type) {
    return type == MOVE_PASS || type == MOVE_PLACE || type == MOVE_PLACE_KEEP_TURN || type == MOVE_SWAP ||
           type == MOVE_FORBIDDEN;
}

void GameRecord::Start(short firstSeat) {
    m_nFirstSeat = firstSeat;
    m_moves.clear();
    m_nTurn = firstSeat;
}

void GameRecord::Append(const BYTE* body, const MoveRecord& move, short seat, std::uint64_t now) {
    Move kept{};
    std::copy(body, body + kept.body.size(), kept.body.begin());
    kept.type = move.m_nType;
    kept.seat = seat;
    kept.relayTime = now;
    m_moves.push_back(kept);
    if (PassesTurn(move.m_nType)) {
        m_nTurn = static_cast<short>(1 - m_nTurn);
    }
}

bool GameRecord::CanTakeBack(int steps) const {
    return steps >= 1 && static_cast<std::size_t>(steps) * 2 <= m_moves.size();
}

void GameRecord::TakeBack(int steps) {
    m_moves.resize(m_moves.size() - static_cast<std::size_t>(steps) * 2);
    Replay();
}

void GameRecord::Replay() {
    m_nTurn = m_nFirstSeat;
    for (const Move& move : m_moves) {
        if (PassesTurn(move.type)) {
            m_nTurn = static_cast<short>(1 - m_nTurn);
        }
    }
}
