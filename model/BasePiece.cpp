/*
 * Tells whether two pieces differ in colour but share a kind.
 */
#include "model/BasePiece.h"

bool CBasePiece::IsEqualOpponent(const CBasePiece* other) const {
    if (m_nColour == other->m_nColour) {
        return false;
    }
    return m_nKind == other->m_nKind;
}
