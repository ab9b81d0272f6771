// The Gobang board's adapter: sets up the game parameters, the board and its images when it is
// made, and sizes the board window from the skin alone.
#pragma once

#include "board/BaseBoardImp.h"

class CGobangBoardImp : public CBaseBoardImp {
public:
    CGobangBoardImp() { InitGameBoard(); }

    // The board at (x, y) with the size the skin's grid gives it; the granted size is not used.
    void LayoutComponent(int x, int y, int cx, int cy) override;

private:
    void InitGameBoard();
};
