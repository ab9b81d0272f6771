/*
 * Only defines the destructor; a stone behaves just as CBasePiece does.
 */
#include "model/GobangPiece.h"

CGobangPiece::~CGobangPiece() = default;
