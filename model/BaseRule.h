// A game's rule. It keeps no game state: it reads the position through the board it is given.
#pragma once

#include "model/BasePoint.h"
#include "model/ModelBoard.h"
#include "net/wire/MoveRecord.h"

class CBaseRule {
public:
    virtual ~CBaseRule() = default;

    virtual bool IsValidMove(const MoveRecord* move, CModelBoard* board, int) = 0;
    virtual bool IsValidPlace(short side, CBasePoint* from, CBasePoint* to, CModelBoard* board, int) = 0;
    // Whether the stone of the move ends the game; asked before the move is on the board.
    virtual bool IsWin(const MoveRecord* move, CModelBoard* board) = 0;
    virtual bool IsWinFromTo(short side, CBasePoint* from, CBasePoint* to, CModelBoard* board) = 0;
};
