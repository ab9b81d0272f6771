/*
 * Turns a Gobang move record into stones, entering each change under the move's step so that the
 * inherited TakeBack can undo it.
 */
#include "model/GobangDiagram.h"

#include "model/SingletonGameParas.h"

CGobangDiagram::~CGobangDiagram() = default;

void CGobangDiagram::DoMoveRecord(const MoveRecord* move, CModelBoard* board) {
    if (move == nullptr || move->m_nType == -1) {
        return;
    }
    RecordMove(move);
    // A pass, or a move lacking a point, stays in the record but changes no stone.
    if (move->m_nType == MOVE_PASS || move->m_nFrom < 0 || move->m_nTo < 0) {
        return;
    }
    short round = move->m_nRound;
    short side = move->m_nSide;
    CBasePoint from = PointFromIndex(move->m_nFrom);
    CBasePoint to = PointFromIndex(move->m_nTo);
    short subType = CSingletonGameParas::m_nSubType;
    // After a colour swap White's moves count one round further.
    short fifthRound = 3;
    // Black's offer is then step 6 (round 3) and White's choice step 9 (round 4) instead of 7.
    if ((subType & SUBTYPE_SWAP) != 0 && CSingletonGameParas::m_bSwapped && side == 1) {
        fifthRound = 4;
    }
    if ((subType & SUBTYPE_FIFTH_MOVE) == 0 || round != fifthRound) {
        AddPiece(round, side, &from, &from, true);
        return;
    }
    if (side == 0) {
        if (board != nullptr) {
            board->SetOfferedPair(move->m_nFrom, move->m_nTo);
        }
        // Both offered stones share one step, so undoing it clears both.
        AddPiece(round, 0, &from, &from, true);
        AddPiece(round, 0, &to, &to, true);
    } else {
        // The choice: one offered stone goes, the chooser's own stone comes.
        RemovePiece(round, side, &from, true);
        AddPiece(round, side, &to, &to, true);
    }
}
