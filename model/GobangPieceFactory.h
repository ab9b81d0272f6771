#pragma once

#include "model/BasePieceFactory.h"

class CGobangPieceFactory : public CBasePieceFactory {
public:
    // Every Gobang stone is kind 1, flag 1, whatever is asked for.
    CBasePiece* CreatePiece(short colour, short kind, short flag) override;
};
