// A game of that many moves without a five, for the start benchmarks' records: Black takes the
// points with (x + 2y) mod 4 below 2, White the others, so that no line holds more than two stones
// of one colour in a row.
#pragma once

#include <vector>

#include "net/wire/MoveRecord.h"

inline std::vector<MoveRecord> MovesWithoutFive(int moves) {
    std::vector<MoveRecord> game;
    int next[2] = {0, 0};
    for (int i = 0; i < moves; ++i) {
        const short side = static_cast<short>(i % 2);
        int& n = next[side];
        while ((n % 15 + 2 * (n / 15)) % 4 / 2 != side) {
            ++n;
        }
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nSide = side;
        move.m_nKind = 1;
        move.m_nFrom = move.m_nTo = static_cast<short>(n % 15 * 100 + n / 15);
        move.m_nRound = static_cast<short>(i / 2 + 1);
        move.m_nUsedTime = 3;
        game.push_back(move);
        ++n;
    }
    return game;
}
