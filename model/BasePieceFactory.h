// Makes the pieces of one game type.
#pragma once

#include "model/BasePiece.h"

class CBasePieceFactory {
public:
    // The caller owns the piece; null when the game has no such piece.
    virtual CBasePiece* CreatePiece(short colour, short kind, short flag) = 0;
    virtual ~CBasePieceFactory() = default;
};
