// A running game carried to a member who joins or returns to it: the three recovery records, the
// moves as one block without a header, and the wait before the done message.
#pragma once

#include <cstdint>

#include "tools/tableserver/GameRecord.h"
#include "tools/tableserver/ServerConfig.h"

namespace tableserver {

class Connection;

// A game's configuration as the start and the recovery records carry it.
template <typename Body>
Body WithSettings(const TableSettings& settings, short firstSeat) {
    Body body;
    body.m_nFirstSeat = firstSeat;
    body.m_nTotalTime = settings.totalTime;
    body.m_nExtraTime = settings.extraTime;
    body.m_nCountdown = settings.countdown;
    body.m_nMinMoves = settings.minMoves;
    body.m_nTakeBackLimit = settings.takeBackLimit;
    body.m_nMaxTakeBackSteps = settings.takeBackSteps;
    return body;
}

// Sends the game as it stands now; what the member is sent afterwards waits delayMs, then follows the
// done message.
void SendRecovery(Connection& conn, const GameRecord& game, std::uint64_t delayMs);

}  // namespace tableserver
