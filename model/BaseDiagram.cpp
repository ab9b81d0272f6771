/*
 * Plays moves onto a position and takes them back. A move is recorded under its step key and then
 * applied through AddPiece and RemovePiece, which note what went on and off in the step's
 * histories; TakeBack undoes a step from those. Place and Erase change the position and pass each
 * change to Mirror, so the colour grid follows it. Pieces belong to m_vecPiece until Clear or
 * destruction, which keeps the histories' pointers valid after a piece leaves the board.
 */
#include "model/BaseDiagram.h"

#include "model/SingletonGameParas.h"
#include "model/SingletonPieceFactory.h"
#include "platform/base/MessageBoxEntry.h"

CBaseDiagram::~CBaseDiagram() = default;

// Recording comes first because it reads the kind of the piece on from, which applying the move
// may take away.
void CBaseDiagram::DoMove(short round, short side, CBasePoint* from, CBasePoint* to, CModelBoard* board) {
    RecordMoveFromTo(round, side, from, to);
    ApplyPoints(round, side, from, to, board);
}

void CBaseDiagram::DoMoveRecord(const MoveRecord* move, CModelBoard* board) {
    if (move == nullptr || move->m_nType == -1) {
        return;
    }
    RecordMove(move);
    // The two points live only for this call, so an OnMoveDone override must not keep the pointer
    // it gets.
    CBasePoint from = PointFromIndex(move->m_nFrom);
    CBasePoint to = PointFromIndex(move->m_nTo);
    ApplyPoints(move->m_nRound, move->m_nSide, &from, &to, board);
}

void CBaseDiagram::ApplyPoints(short round, short side, CBasePoint* from, CBasePoint* to,
                               CModelBoard* board) {
    // When adding, the stone goes on from, and to plays no part. In any state other than this and
    // 0 the move is recorded but the board stays as it is.
    if (CSingletonGameParas::m_nPieceState == PIECESTATE_ADD) {
        AddPiece(round, side, from, from, true);
        OnMoveDone(round, side, from, board, 0);
        return;
    }
    if (CSingletonGameParas::m_nPieceState != 0) {
        return;
    }
    // Pieces move; a piece taken off and put back within the step is found again among the step's
    // removals.
    if (GetPiece(to) == nullptr) {
        RemovePiece(round, side, from, true);
        AddPiece(round, side, from, to, true);
        OnMoveDone(round, side, to, board, 0);
        return;
    }
    // Compared before the removals, as both points are empty afterwards. On 1 the moving piece
    // takes the point, on -1 the piece that stood there is put back, and on 0 both stay off. The
    // removals must be recorded, since AddPiece finds the piece again there.
    int comparison = ComparePieces(from, to);
    RemovePiece(round, side, to, true);
    RemovePiece(round, side, from, true);
    if (comparison == 1) {
        AddPiece(round, side, from, to, true);
    } else if (comparison == -1) {
        AddPiece(round, side, to, to, true);
    }
}

void CBaseDiagram::SelectStep(int) {}

CBasePiece* CBaseDiagram::CreatePiece(CBasePoint* point, int kind, int colour, int flag) {
    CBasePieceFactory* factory = CSingletonPieceFactory::GetInstance();
    if (factory == nullptr) {
        return nullptr;
    }
    // The factory takes colour before kind, the reverse of this method's own parameters.
    CBasePiece* piece =
        factory->CreatePiece(static_cast<short>(colour), static_cast<short>(kind), static_cast<short>(flag));
    if (piece == nullptr) {
        return nullptr;
    }
    // Owned from here on, whether or not it reaches the board: with no point, or an occupied one,
    // the piece stays off it but lives until Clear. The caller must not delete what is returned.
    Keep(piece);
    if (point != nullptr) {
        Place(point->GetIndex(), piece);
    }
    return piece;
}

void CBaseDiagram::PutPiece(CBasePoint point, CBasePiece* piece) {
    if (piece == nullptr) {
        return;
    }
    // Ownership passes even if the point is occupied and keeps its old piece. Handing over the
    // same piece twice would give it two owners and delete it twice.
    Keep(piece);
    Place(point.GetIndex(), piece);
}

int CBaseDiagram::ComparePieces(CBasePoint* a, CBasePoint* b) {
    CBasePiece* pieceA = GetPiece(a);
    CBasePiece* pieceB = GetPiece(b);
    if (pieceA == nullptr || pieceB == nullptr || pieceA->IsEqualOpponent(pieceB)) {
        return 0;
    }
    return pieceA->IsStrongerThan(pieceB) ? 1 : -1;
}

bool CBaseDiagram::IsOpponentAt(CBasePoint* a, CBasePoint* b) {
    CBasePiece* pieceA = GetPiece(a);
    CBasePiece* pieceB = GetPiece(b);
    return pieceA != nullptr && pieceB != nullptr && pieceA->IsOpponent(*pieceB);
}

// Pointers obtained earlier from GetPiece or CreatePiece are dangling after this.
void CBaseDiagram::Clear() {
    m_mapAddPiece.clear();
    m_mapDeletePiece.clear();
    m_mapPiece.clear();
    m_arrColour = EmptyGrid();
    // Nothing refers to the pieces any more.
    m_vecPiece.clear();
}

void CBaseDiagram::OnMoveDone(short, short, CBasePoint*, CModelBoard*, int) {}

void CBaseDiagram::Reset() {
    // The qualified call runs this class's Clear even when a derived diagram overrides it.
    CBaseDiagram::Clear();
    m_mapMove.clear();
    m_nRound = 1;
}

void CBaseDiagram::Serialize(CArchive&) {}

CBasePiece* CBaseDiagram::GetPiece(CBasePoint* point) {
    if (point == nullptr) {
        return nullptr;
    }
    auto found = m_mapPiece.find(point->GetIndex());
    return found != m_mapPiece.end() ? found->second : nullptr;
}

bool CBaseDiagram::HasPiece(CBasePoint* point, CBasePiece* out) {
    CBasePiece* piece = GetPiece(point);
    if (piece == nullptr) {
        return false;
    }
    if (out != nullptr) {
        *out = *piece;
    }
    return true;
}

void CBaseDiagram::AddPiece(short round, short side, CBasePoint* from, CBasePoint* to, bool record) {
    if (to == nullptr) {
        return;
    }
    int key = StepKey(round, side);
    CBasePiece* piece = nullptr;
    if (CSingletonGameParas::m_nPieceState == PIECESTATE_ADD) {
        CBasePieceFactory* factory = CSingletonPieceFactory::GetInstance();
        piece = factory != nullptr ? factory->CreatePiece(side, 1, 1) : nullptr;
        if (piece == nullptr) {
            return;
        }
        Keep(piece);
    } else if (CSingletonGameParas::m_nPieceState == 0) {
        // The piece is only looked up, not lifted, so a caller that moves one removes it first. It
        // is then no longer on from and is found in the step's removals under from's index.
        piece = GetPiece(from);
        if (piece == nullptr) {
            auto step = m_mapDeletePiece.find(key);
            if (step == m_mapDeletePiece.end()) {
                AfxMessageBox("ERROR! itermove=m_mapDeletePiece.end()");
                return;
            }
            auto taken = from != nullptr ? step->second.find(from->GetIndex()) : step->second.end();
            if (taken == step->second.end()) {
                AfxMessageBox("ERROR! NULL==piece");
                return;
            }
            piece = taken->second;
        }
    } else {
        return;
    }
    Place(to->GetIndex(), piece);
    // Recorded even when the point kept an earlier stone: a take-back then clears the point, which
    // is how the stones shown before they were sent leave the board.
    if (record) {
        m_mapAddPiece[key].emplace(to->GetIndex(), piece);
    }
}

// Only the position lets go of the piece. It stays owned, so the recorded pointer can bring the
// same object back in TakeBack.
void CBaseDiagram::RemovePiece(short round, short side, CBasePoint* point, bool record) {
    CBasePiece* piece = GetPiece(point);
    if (piece == nullptr) {
        return;
    }
    if (record) {
        m_mapDeletePiece[StepKey(round, side)].emplace(point->GetIndex(), piece);
    }
    Erase(point->GetIndex());
}

void CBaseDiagram::RecordMove(const MoveRecord* move) {
    if (move == nullptr || move->m_nType == -1) {
        return;
    }
    int key = StepKey(move->m_nRound, move->m_nSide);
    m_nLastStep = key;
    // A second move for the same step replaces the first.
    m_mapMove[key] = DiagramMove{move->m_nType, move->m_nFrom,  move->m_nTo,      move->m_nSide,
                                 move->m_nKind, move->m_nRound, move->m_nUsedTime};
}

void CBaseDiagram::RecordMoveFromTo(short round, short side, CBasePoint* from, CBasePoint* to) {
    int key = StepKey(round, side);
    m_nLastStep = key;
    CBasePiece* piece = GetPiece(from);
    DiagramMove move;
    move.m_nType = MOVE_PLACE;
    move.m_nFrom = from != nullptr ? from->GetIndex() : -1;
    move.m_nTo = to != nullptr ? to->GetIndex() : -1;
    move.m_nSide = side;
    // An empty from is recorded as kind 1, the same kind AddPiece asks the factory for when adding
    // stones.
    move.m_nKind = piece != nullptr ? piece->GetKind() : short{1};
    move.m_nRound = round;
    m_mapMove[key] = move;
}

// With two seats, round 7, last step 13 and a move recorded for every step, taking back 2 rounds
// undoes steps 13, 12, 11 and 10 and leaves round 5 with last step 9.
void CBaseDiagram::TakeBack(short rounds, int, int, CModelBoard* board) {
    if (m_nRound < 5 || rounds < 1 || rounds >= m_nRound) {
        return;
    }
    for (int undone = 0; undone < rounds; ++undone) {
        // A copy, because SetStep moves m_nLastStep back inside the inner loop; the next round
        // starts from where that left it.
        int key = m_nLastStep;
        for (int seat = 0; seat < CSingletonGameParas::m_nSeatNum; ++seat, --key) {
            SetStep(static_cast<short>(key));
            if (board != nullptr) {
                board->m_vecCrossPoints.clear();
            }
            auto added = m_mapAddPiece.find(key);
            if (added != m_mapAddPiece.end()) {
                for (const auto& [index, piece] : added->second) {
                    Erase(index);
                    if (board != nullptr) {
                        board->m_vecCrossPoints.push_back(index);
                    }
                }
                // Dropped so that the step can be played again: emplace would keep the old entry
                // for a point and ignore the new piece.
                m_mapAddPiece.erase(added);
            }
            // A piece taken off comes back as it was, colour and all.
            auto deleted = m_mapDeletePiece.find(key);
            // Must follow the erasing above. After a capture the winner stands on the point of the
            // piece it took, and Place leaves an occupied point alone, so the captured piece could
            // not return.
            if (deleted != m_mapDeletePiece.end()) {
                for (const auto& [index, piece] : deleted->second) {
                    Place(index, piece);
                    if (board != nullptr) {
                        board->m_vecCrossPoints.push_back(index);
                    }
                }
                m_mapDeletePiece.erase(deleted);
            }
        }
    }
    m_nRound = static_cast<short>(m_nRound - rounds);
}

void CBaseDiagram::SetStep(short key) {
    auto found = m_mapMove.find(key);
    if (found == m_mapMove.end()) {
        return;
    }
    m_mapMove.erase(found);
    m_nLastStep = key - 1;
}

void CBaseDiagram::Keep(CBasePiece* piece) {
    m_vecPiece.emplace_back(piece);
}

// When the point is occupied, emplace inserts nothing and the grid is left alone too, so it still
// shows the piece that is there.
void CBaseDiagram::Place(PointIndex index, CBasePiece* piece) {
    if (m_mapPiece.emplace(index, piece).second) {
        Mirror(index, piece->GetColour());
    }
}

void CBaseDiagram::Erase(PointIndex index) {
    if (m_mapPiece.erase(index) != 0) {
        Mirror(index, kNoColour);
    }
}

void CBaseDiagram::Mirror(PointIndex index, int colour) {
    // Only an index that packs a grid point; any other stands for no point of the grid.
    int x = index / 100;
    int y = index % 100;
    // 714 is x 7, y 14 and goes to slot 7 * 15 + 14 = 119. Layer 1 starts at 10000, where x comes
    // out as 100 and is refused. The sign test is needed because -1 gives x 0 and y -1, which the
    // upper bounds would let through.
    if (index >= 0 && x < kGridSize && y < kGridSize) {
        m_arrColour[x * kGridSize + y] = colour;
    }
}

CBaseDiagram::ColourGrid CBaseDiagram::EmptyGrid() {
    ColourGrid grid;
    // Zero would not do as the empty value, since 0 is Black's colour.
    grid.fill(kNoColour);
    return grid;
}
