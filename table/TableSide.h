// One player's side of the table as the table view shows it: the opponent's panel on top, the
// local player's at the bottom.
#pragma once

#include <cstdint>

struct TableSide {
    std::int32_t nUserId = 0;
    std::int32_t nSeat = -1;
    // Which of the two colour images marks the panel; -1 until known. Colour 0 moves first.
    std::int32_t nColour = -1;
    // Moves this side has made in the game.
    std::int16_t nSteps = 0;
    // Seconds used on all its finished moves.
    std::int16_t nUsedTime = 0;
};
