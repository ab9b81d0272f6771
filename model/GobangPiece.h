// A Gobang stone: kind 1, flag 1 and the mover's colour.
#pragma once

#include "model/BasePiece.h"

class CGobangPiece : public CBasePiece {
public:
    using CBasePiece::CBasePiece;
    ~CGobangPiece() override;
};
