// The Gobang position: every move adds stones, except the fifth-move procedure, where Black offers
// two stones and White removes one of them with its own move.
#pragma once

#include "model/BaseDiagram.h"

class CGobangDiagram : public CBaseDiagram {
public:
    ~CGobangDiagram() override;

    void DoMoveRecord(const MoveRecord* move, CModelBoard* board) override;
};
