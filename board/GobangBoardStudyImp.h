// The Gobang study board's adapter: makes the board with a Gobang diagram, 26-pixel stones and the
// study geometry (410 x 400, the first intersection at (30, 25), cells of 25).
#pragma once

#include "board/BaseBoardStudyImp.h"

class CGobangBoardStudyImp : public CBaseBoardStudyImp {
public:
    CGobangBoardStudyImp() { InitStudyBoard(); }

private:
    void InitStudyBoard();
};
