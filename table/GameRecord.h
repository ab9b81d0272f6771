// A saved game. Until record files exist this stand-in holds only what replaying a record needs:
// its moves.
#pragma once

#include <vector>

#include "net/wire/MoveRecord.h"

struct GameRecord {
    short m_nMoveCount = 0;
    std::vector<MoveRecord> m_moves;
};
