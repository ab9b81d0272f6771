/*
 * Allocates a new stone on each call, using only the colour.
 */
#include "model/GobangPieceFactory.h"

#include "model/GobangPiece.h"

CBasePiece* CGobangPieceFactory::CreatePiece(short colour, short, short) {
    return new CGobangPiece(1, colour, 1);
}
