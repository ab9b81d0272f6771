/*
 * Runs a board on a diagram of its own, so replayed moves leave the shared one alone. The
 * constructor takes the seats and their play orders from the player manager; the turn seat, looked
 * up in that list, then decides whose stones count as one's own and which side may place.
 * ProcessGameMessage is the way in for moves: it marks the points, changes the diagram, advances
 * round and turn, repaints and adds the step to the study window. Drawing reads the diagram and
 * the mark lists afresh each time.
 */
#include "board/BaseBoardStudy.h"

#include <cstring>

#include "app/DrawingHelpers.h"
#include "app/GameStyle.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagramStudy.h"
#include "model/DiagramMove.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonRuleFactory.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Pen.h"
#include "table/PlayerManager.h"
#include "ui/DialogManual.h"

namespace {

// Pixels of exactly this colour in a stone's bitmap are left out when it is drawn, so the board
// shows around the stone.
const COLORREF kStoneKey = RGB(0, 255, 0);
const COLORREF kMarkColour = RGB(255, 80, 0);
const COLORREF kCrossColour = RGB(0, 200, 80);

}  // namespace

CBaseBoardStudy::CBaseBoardStudy() : m_pDiagram(std::make_unique<CBaseDiagramStudy>()) {
    m_pDiagram->SelectStep(-1);
    const CPlayerManager* players = CPlayerManager::GetInstance();
    m_nStartSeat = players->GetStartSeat();
    m_nTurnSeat = m_nStartSeat;
    m_nFirstSeat = CSingletonGameParas::m_nFirstSeat;
    m_nMySeat = players->GetMySeat();
    m_nMyOrder = players->GetMyOrder();
    m_nSeatNum = CSingletonGameParas::m_nSeatNum;

    // My own seat is always the first entry; the others follow in the order the player manager
    // steps through them. With two seats, mine being 1, the list runs 1, 0.
    m_vecSeats.push_back({m_nMySeat, m_nMyOrder});
    // A seat beyond the seat count never comes round again: the walk stops at one entry a seat.
    short seat = m_nMySeat;
    while (static_cast<int>(m_vecSeats.size()) < m_nSeatNum) {
        seat = players->GetNextSeat(seat, true);
        if (seat == -1 || seat == m_nMySeat) {
            break;
        }
        m_vecSeats.push_back({seat, players->GetOrderOfSeat(seat)});
    }
}

CBaseBoardStudy::~CBaseBoardStudy() = default;

BOOL CBaseBoardStudy::IsMyPiece(CBasePoint* point) {
    CBasePiece piece;
    // The colour is compared with the order of the seat to move, not with m_nMyOrder, so the
    // answer for the same stone changes as the turn passes.
    return point != nullptr && GetPieceAt(*point, &piece) && piece.GetColour() == GetSeatOrder(m_nTurnSeat);
}

void CBaseBoardStudy::DrawPieces(CDC* pDC) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    if (images == nullptr) {
        return;
    }
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) {
        return;
    }
    const int cx = m_szStone.cx;
    const int cy = m_szStone.cy;
    for (const auto& [index, piece] : m_pDiagram->m_mapPiece) {
        const CBasePoint point = PointFromIndex(index);
        HBITMAP bitmap = images->GetPieceBitmap(piece, static_cast<short>(cx));
        if (bitmap == nullptr) {
            continue;
        }
        const CPoint at = BoardToScreen(ViewTransform(GetFirstSeat(), m_nMyOrder, point));
        // Centres the stone on the intersection and shifts it two pixels right and down for each
        // unit of Z. With cx 30 and at.x 100, the left edge is 85 for Z 0 and 91 for Z 3.
        const int left = at.x + 2 * point.GetZ() - cx / 2;
        const int top = at.y + 2 * point.GetZ() - cy / 2;
        BITMAP bm{};
        // The bitmap's real size is needed as the source rectangle, since the stone is stretched
        // to m_szStone.
        if (GetObject(bitmap, sizeof(bm), &bm) == 0) {
            continue;
        }
        CBitmap* old = source.SelectObject(CBitmap::FromHandle(bitmap));
        TransparentStretchBlt(pDC->GetSafeHdc(), left, top, cx, cy, source.GetSafeHdc(), 0, 0, bm.bmWidth,
                              bm.bmHeight, kStoneKey);
        // Takes the bitmap out of the memory DC again, because a bitmap can be selected into only
        // one DC at a time and this one belongs to the piece images.
        source.SelectObject(old);
    }
}

void CBaseBoardStudy::DrawMarks(CDC* pDC) {
    const bool review = CSingletonGameParas::m_nReviewMode == 1;
    auto frame = [&](const std::vector<PointIndex>& points, COLORREF colour) {
        CPen pen(PS_SOLID, 2, colour);
        CPen* oldPen = pDC->SelectObject(&pen);
        // With the null brush Rectangle draws the outline only, and the stone inside the frame
        // stays visible.
        CBrush* oldBrush =
            pDC->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
        for (PointIndex index : points) {
            CBasePoint point = PointFromIndex(index);
            if (!review) {
                point = ViewTransform(GetFirstSeat(), m_nMyOrder, point);
            }
            // Checked after the view transform, so it is the point about to be drawn that must lie
            // on the board.
            if (!IsValidPoint(point)) {
                continue;
            }
            const CPoint at = BoardToScreen(point);
            const int left = at.x - m_szStone.cx / 2;
            const int top = at.y - m_szStone.cy / 2;
            pDC->Rectangle(left, top, left + m_szStone.cx, top + m_szStone.cy);
        }
        // The old objects go back before the local pen is destroyed, as GDI does not delete a pen
        // that is still selected.
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    };
    frame(m_vecMarkPoints, kMarkColour);
    // Drawn second: a point in both lists has the same rectangle twice and ends up in the cross
    // colour.
    frame(m_vecCrossPoints, kCrossColour);
}

BOOL CBaseBoardStudy::CanPlace(CBasePoint* point) {
    CBaseRuleFactory* factory = CSingletonRuleFactory::GetInstance();
    if (factory == nullptr || point == nullptr) {
        return FALSE;
    }
    CBasePoint copy(*point);
    // The created rule is owned here and freed on return, while the diagram is only lent to it.
    // The side asked about is that of the seat to move.
    std::unique_ptr<CBaseRule> rule(factory->CreateRule(&copy, m_pDiagram.get()));
    return rule != nullptr && rule->IsValidPlace(GetSeatOrder(m_nTurnSeat), &copy, point, this, 0);
}

void CBaseBoardStudy::ResetBoard() {
    // Only the state of the mouse input is set back here; the diagram and the turn seat stay as
    // they are.
    m_bPairStarted = CSingletonGameParas::m_nPieceState == PIECESTATE_ADD ? 1 : 0;
    m_bValidFlag = 0;
    m_ptMoveFrom = PointFromIndex(-1);
}

BOOL CBaseBoardStudy::GetPieceAt(CBasePoint point, CBasePiece* out) {
    return m_pDiagram->HasPiece(&point, out);
}

CBasePiece* CBaseBoardStudy::FindPiece(CBasePoint point) {
    return m_pDiagram->GetPiece(&point);
}

void CBaseBoardStudy::ProcessGameMessage(const MessageHeader* header, const void* body) {
    if (header == nullptr || body == nullptr || header->m_nType != MSG_MOVE ||
        header->m_nLength < MoveRecord::GetSize()) {
        return;
    }
    MoveRecord move;
    // Copied out because the body is a plain byte buffer that need not be aligned for a
    // MoveRecord.
    std::memcpy(&move, body, sizeof(move));
    switch (move.m_nType) {
        case MOVE_PASS:
            NextTurn();
            break;
        case MOVE_PLACE:
        case MOVE_PLACE_KEEP_TURN:
        case MOVE_FORBIDDEN: {
            m_vecMarkPoints = {move.m_nFrom, move.m_nTo};
            ApplyStudyMove(&move);
            const short lastSeat = CPlayerManager::GetInstance()->GetNextSeat(m_nStartSeat, false);
            // The round goes up only when the side of the seat taken as the last of a round has
            // moved, not at every move.
            if (move.m_nSide == GetSeatOrder(lastSeat)) {
                m_pDiagram->IncRound();
            }
            // After a move that keeps the turn, the same seat's order goes on deciding IsMyPiece
            // and CanPlace.
            if (move.m_nType != MOVE_PLACE_KEEP_TURN) {
                NextTurn();
            }
            break;
        }
        default:
            break;
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
    // Runs after the switch, so a pass gets an entry in the study window too, though it changes no
    // stones.
    if (m_pStudyDlg != nullptr && m_pStudyDlg->GetSafeHwnd() != nullptr) {
        DiagramMove step;
        step.m_nType = move.m_nType;
        step.m_nFrom = move.m_nFrom;
        step.m_nTo = move.m_nTo;
        step.m_nSide = move.m_nSide;
        step.m_nKind = move.m_nKind;
        step.m_nRound = move.m_nRound;
        step.m_nUsedTime = move.m_nUsedTime;
        m_pStudyDlg->AddMoveEntry(step);
    }
}

short CBaseBoardStudy::ApplyStudyMove(const MoveRecord* move) {
    if (!IsValidPoint(PointFromIndex(move->m_nFrom))) {
        return -1;
    }
    m_pDiagram->DoMoveRecord(move, this);
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
    return 0;
}

void CBaseBoardStudy::SetDiagram(CBaseDiagram* diagram) {
    // The board takes ownership and deletes the diagram it had, so pointers got from FindPiece
    // must not be kept across this call. The new one must not be null: the other methods use it
    // unchecked.
    m_pDiagram.reset(diagram);
}

void CBaseBoardStudy::NextTurn() {
    if (m_nSeatNum > 0) {
        // Wraps round by seat number: with two seats, 1 is followed by 0. The test above keeps a
        // seat count of zero out of the modulo.
        m_nTurnSeat = static_cast<short>((m_nTurnSeat + 1) % m_nSeatNum);
    }
}

short CBaseBoardStudy::GetSeatOrder(short seat) const {
    for (const SeatEntry& entry : m_vecSeats) {
        if (entry.m_nSeat == seat) {
            return entry.m_nOrder;
        }
    }
    // A seat missing from the list gives -1 instead of a play order.
    return -1;
}

void CBaseBoardStudy::RotateSeats() {
    const CPlayerManager* players = CPlayerManager::GetInstance();
    m_nStartSeat = players->GetNextSeat(m_nStartSeat, true);
    NextTurn();
    // Each seat takes over the order of the seat after it. The result is built in a second list
    // because GetSeatOrder still has to read the old orders; changed in place, later seats would
    // pick up new ones. If seats 0 and 1 hold orders 0 and 1, they end with 1 and 0.
    std::vector<SeatEntry> rotated;
    rotated.reserve(m_vecSeats.size());
    for (const SeatEntry& entry : m_vecSeats) {
        rotated.push_back({entry.m_nSeat, GetSeatOrder(players->GetNextSeat(entry.m_nSeat, true))});
    }
    m_vecSeats = std::move(rotated);
    // Must follow the replacement of the list, or it would return my order from before the
    // rotation.
    m_nMyOrder = GetSeatOrder(m_nMySeat);
}

void CBaseBoardStudy::TakeBack(short rounds, int a, int b) {
    // The diagram does the undoing and gets all the arguments unchanged; the board adds just the
    // repaint, once it has a window.
    m_pDiagram->TakeBack(rounds, a, b, this);
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}
