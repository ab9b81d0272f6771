/*
 * Paints the playing board through two off-screen layers and turns mouse input into move messages.
 * One layer keeps the background with the stones between paints; the other takes a copy of it,
 * gets the marks on top and goes to the window. A mouse move tests the intersection below it and
 * leaves the result in the valid flag, which a later click relies on. The click fixes the from and
 * to points, SendMove builds the message from them, and a successful send locks the board. The
 * fifth move under its subtype needs two clicks, with the first point kept in the offered pair
 * meanwhile.
 */
#include "board/GobangBoard.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/DrawingHelpers.h"
#include "app/GameStyle.h"
#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "app/SkinManager.h"
#include "board/MoveText.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/GobangRule.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonRuleFactory.h"
#include "net/CommunicationLayer.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/Pen.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "ui/DialogInformation.h"

namespace {

const COLORREF kGridColour = RGB(100, 100, 110);
const COLORREF kLabelColour = RGB(68, 68, 68);

}  // namespace

void DrawGobangGrid(CBaseBoard* board, CDC* pDC) {
    for (short i = 0; i < 15; ++i) {
        board->DrawLine(pDC, CBasePoint(0, i), CBasePoint(14, i));
    }
    for (short i = 0; i < 15; ++i) {
        board->DrawLine(pDC, CBasePoint(i, 14), CBasePoint(i, 0));
    }
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* old = pDC->SelectObject(&pen);
    const CBasePoint stars[] = {{3, 3}, {3, 11}, {11, 3}, {11, 11}, {7, 7}};
    for (const CBasePoint& star : stars) {
        const CPoint at = board->BoardToScreen(star);
        // Each corner bracket: two 3-pixel strokes from 2 pixels off the centre.
        for (const int dx : {-1, 1}) {
            for (const int dy : {-1, 1}) {
                const int x = at.x + 2 * dx;
                const int y = at.y + 2 * dy;
                // LineTo leaves out its end point, so going from y to y + 3 * dy sets exactly
                // three pixels.
                pDC->MoveTo(x, y);
                pDC->LineTo(x, y + 3 * dy);
                pDC->MoveTo(x, y);
                pDC->LineTo(x + 3 * dx, y);
            }
        }
    }
    // The pen dies with this function and must not be selected in the DC any more by then.
    pDC->SelectObject(old);
}

void CGobangBoard::DrawGrid(CDC* pDC) {
    DrawGobangGrid(this, pDC);
}

void CGobangBoard::DrawLabels(CDC* pDC) {
    if (CPlayerManager::GetInstance()->GetStartSeat() == -1) {
        return;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kLabelColour);
    // The cell width serves for the vertical steps as well, so the labels fit the lines only while
    // cells are square.
    const int c = m_szCell.cx;
    for (short i = 0; i < 15; ++i) {
        // Rows are numbered from the bottom: the top line, i = 0, takes label index 14 and the
        // lowest line index 0.
        pDC->TextOut(m_ptOffset.x - c + 10, m_ptOffset.y + i * c - 6,
                     GetCoordLabel(1, static_cast<short>(14 - i)));
        pDC->TextOut(m_ptOffset.x + i * c - 6, m_ptOffset.y + 14 * c + 10, GetCoordLabel(0, i));
    }
}

BOOL CGobangBoard::IsValidPoint(CBasePoint point) {
    return point.GetX() >= 0 && point.GetX() < 15 && point.GetY() >= 0 && point.GetY() < 15;
}

void CGobangBoard::SetOfferedPair(PointIndex from, PointIndex to) {
    m_nOfferedFrom = from;
    m_nOfferedTo = to;
}

void CGobangBoard::PaintBuffered(CDC* pDC) {
    const CSize size = GetBoardSize();
    if (m_bmBuffer.GetSafeHandle() == nullptr || m_szBuffer != size) {
        // Each DC goes before its bitmap, because GDI does not delete a bitmap that is still
        // selected into a DC.
        m_dcBuffer.DeleteDC();
        m_bmBuffer.DeleteObject();
        m_dcStones.DeleteDC();
        m_bmStones.DeleteObject();
        if (!m_dcBuffer.CreateCompatibleDC(pDC) ||
            !m_bmBuffer.CreateCompatibleBitmap(pDC, size.cx, size.cy) ||
            !m_dcStones.CreateCompatibleDC(pDC) ||
            !m_bmStones.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
            m_dcBuffer.DeleteDC();
            m_dcStones.DeleteDC();
            return;
        }
        m_dcBuffer.SelectObject(&m_bmBuffer);
        m_dcStones.SelectObject(&m_bmStones);
        m_szBuffer = size;
        // The new stone bitmap holds nothing of what the old record describes, so the record is
        // emptied along with it.
        m_laid = Laid{};
    }
    LayStones();
    // Only what the DC lets through is copied: a move repaints a cell or two of the board. The
    // buffer outside the box keeps an earlier paint and never reaches the DC.
    CRect box;
    pDC->GetClipBox(&box);
    if (!box.IntersectRect(box, CRect(0, 0, size.cx, size.cy))) {
        return;
    }
    // The copy from the stone layer wipes the marks of the previous paint inside the box. Marks
    // are drawn on the buffer alone; on the stone layer they would stay after they had moved or
    // blinked off.
    m_dcBuffer.BitBlt(box.left, box.top, box.Width(), box.Height(), &m_dcStones, box.left, box.top, SRCCOPY);
    DrawMarks(&m_dcBuffer);
    DrawAfterMarks(&m_dcBuffer);
    pDC->BitBlt(box.left, box.top, box.Width(), box.Height(), &m_dcBuffer, box.left, box.top, SRCCOPY);
}

void CGobangBoard::LayStones() {
    CSkinManager* skin = CSkinManager::GetInstance();
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    Laid now;
    now.background = skin->m_hbmFrmBack;
    now.part = skin->m_rcChessBoardRect;
    // Compared by address only, never read through.
    now.pictures = CGameStyle::GetInstance()->GetPieceShowElements();
    // Two opposite corners pin down the grid: a changed offset moves the first, and a changed cell
    // size moves the last.
    now.first = BoardToScreen(CBasePoint(0, 0));
    now.last = BoardToScreen(CBasePoint(14, 14));
    if (diagram != nullptr) {
        now.stones.reserve(diagram->m_mapPiece.size());
        for (const auto& [index, piece] : diagram->m_mapPiece) {
            now.stones.emplace_back(index, piece->GetColour());
        }
    }
    // The stones that came since the last lay, while every stone laid then is still there as it was.
    std::vector<PointIndex> added;
    // Both lists run in the same point order, so one pass compares them. With points 3 and 7 laid
    // and 3, 5, 7 now, 5 is added and the rest match. With 3 and 5 now, 5 is added but the pass
    // never gets beyond the laid 7.
    bool apart = diagram != nullptr && now.SameGround(m_laid);
    auto laid = m_laid.stones.begin();
    for (auto it = now.stones.begin(); apart && it != now.stones.end(); ++it) {
        if (laid != m_laid.stones.end() && laid->first == it->first) {
            apart = laid->second == it->second;
            ++laid;
        } else {
            added.push_back(it->first);
        }
    }
    // A laid stone left over here has gone from the diagram, and its picture can only be removed
    // by laying the background again.
    apart = apart && laid == m_laid.stones.end();
    // Stones only came: laid alone they show as the whole lay shows them while they touch no other.
    for (std::size_t i = 0; apart && i < added.size(); ++i) {
        const CRect rect = PieceRect(added[i], *diagram->m_mapPiece.at(added[i]));
        for (const auto& [index, piece] : diagram->m_mapPiece) {
            CRect common;
            // IntersectRect gives FALSE for rectangles that merely share an edge, so stones
            // exactly as wide as a cell still count as apart from their neighbours.
            apart = apart && (index == added[i] || !common.IntersectRect(rect, PieceRect(index, *piece)));
        }
    }
    // With nothing added the loop below does nothing, and the layer stays as it is; this is the
    // usual case when only the marks blink.
    if (apart) {
        for (const PointIndex index : added) {
            DrawPiece(&m_dcStones, index, *diagram->m_mapPiece.at(index));
        }
    } else {
        const CRect& under = skin->m_rcChessBoardRect;
        DrawSkinBitmap(&m_dcStones, CRect(0, 0, under.Width(), under.Height()), skin->m_hbmFrmBack, under,
                       nullptr);
        DrawPieces(&m_dcStones);
    }
    m_laid = std::move(now);
}

// The caller takes the snapshot before changing the board and passes it here afterwards; the
// difference between it and the present state decides what is invalidated.
void CGobangBoard::RepaintChanges(const Shown& before) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const Shown now = Showing();
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    if (diagram == nullptr) {
        Invalidate();
        return;
    }
    // Both in point order: a stone of before's that is gone or changed repaints everything; the
    // stones between them came.
    const auto cameOn = [&](PointIndex index) {
        const CRect rect = PieceRect(index, *diagram->m_mapPiece.at(index));
        InvalidateRect(&rect);
    };
    auto it = now.stones.begin();
    for (const auto& [index, colour] : before.stones) {
        for (; it != now.stones.end() && it->first < index; ++it) {
            cameOn(it->first);
        }
        // With 3 and 7 before and 3, 5, 7 now, the inner loop invalidates 5 and then 7 matches. If
        // 7 is missing now, the iterator stands at the end or on a later point, and the whole
        // window is repainted.
        if (it == now.stones.end() || it->first != index || it->second != colour) {
            Invalidate();
            return;
        }
        ++it;
    }
    for (; it != now.stones.end(); ++it) {
        cameOn(it->first);
    }
    // The old marks need a repaint to vanish and the new ones to appear, so both sets are
    // invalidated, even where they coincide.
    for (const std::vector<PointIndex>* points : {&before.marks, &before.crosses, &now.marks, &now.crosses}) {
        for (const PointIndex index : *points) {
            const CRect rect = MarkRect(index);
            InvalidateRect(&rect);
        }
    }
}

void CGobangBoard::OnPaint() {
    // The paint DC is clipped to the invalid region, so the copy in PaintBuffered goes no further
    // than the box around the rectangles RepaintChanges invalidated.
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

namespace {

bool InReview() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

void ClickSound() {
    if (g_bSound) {
        CLorvaneApp::PlayWaveResource(WAVE_BOARD_CLICK);
    }
}

// Black's play order: 1 once the colours were swapped under the swap variant.
short BlackOrder() {
    return (CSingletonGameParas::m_nSubType & SUBTYPE_SWAP) != 0 && CSingletonGameParas::m_bSwapped ? 1 : 0;
}

// Whether this window may play now; outside review mode only on my turn over a live connection.
bool MayPlay(const CBaseBoard& board) {
    if (board.m_bLocked || g_nClickLock == 2 || CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING ||
        CSingletonGameParas::m_nMyRole == PERSONSTATUS_WATCHING) {
        return false;
    }
    // Review mode waives just the connection and the turn; the locks, the game state and the ban
    // on watchers above apply there too.
    return InReview() ||
           (CSingletonGameParas::m_bConnectionLost != 1 && CPlayerManager::GetInstance()->IsMyTurn());
}

}  // namespace

CBasePoint CGobangBoard::PointAt(CPoint pixel) {
    const CBasePoint point = ScreenToBoard(pixel.x, pixel.y);
    if (InReview()) {
        return point;
    }
    // ViewTransform of this class returns the point unchanged, so both paths agree unless a
    // derived class turns the board.
    return ViewTransform(CSingletonGameParas::m_nFirstSeat, CPlayerManager::GetInstance()->GetMyOrder(),
                         point);
}

// In review mode one window plays both sides, so the side must follow the seat to move instead of
// my own order.
short CGobangBoard::MoverOrder() {
    CPlayerManager* players = CPlayerManager::GetInstance();
    return InReview() ? players->GetOrderOfSeat(players->GetTurnSeat()) : players->GetMyOrder();
}

// The round expected is 3, or 4 for order 0 once the colours were swapped. MoverOrder decides
// whose count applies, so in review mode the answer follows the seat to move.
bool CGobangBoard::InFifthMove() {
    const bool swapped =
        (CSingletonGameParas::m_nSubType & SUBTYPE_SWAP) != 0 && CSingletonGameParas::m_bSwapped;
    // The round counter counts the moves of the player of order 0 from its swap on too.
    const short round = swapped && MoverOrder() == 0 ? 4 : 3;
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    return (CSingletonGameParas::m_nSubType & SUBTYPE_FIFTH_MOVE) != 0 && diagram != nullptr &&
           diagram->GetRound() == round;
}

// Without a swap order 0 is black and offers while order 1 chooses; after a swap the two roles
// change places.
bool CGobangBoard::Offers() {
    return MoverOrder() == BlackOrder();
}

void CGobangBoard::ShowCross(CBasePoint point) {
    // The whole list is replaced, so a single cross shows at a time and the previous one goes with
    // this repaint.
    m_vecCrossPoints = {point.GetIndex()};
    Invalidate();
}

void CGobangBoard::OnMouseMove(UINT, CPoint pixel) {
    if (!MayPlay(*this)) {
        SetCursor(m_hArrowCursor);
        return;
    }
    const CBasePoint point = PointAt(pixel);
    if (!IsValidPoint(point)) {
        SetCursor(m_hArrowCursor);
        // The flag is cleared with the cross, so further mouse moves outside the grid do not
        // repaint the window again and again.
        if (m_bValidFlag) {
            m_bValidFlag = 0;
            m_vecCrossPoints.clear();
            Invalidate();
        }
        return;
    }
    // This covers the first click of the pair only. Once it is made, the second point goes through
    // the ordinary CanPlace test below.
    if (InFifthMove() && !m_bPairStarted) {
        if (!Offers()) {
            const PointIndex index = point.GetIndex();
            // The chooser may point at the two offered stones alone. Elsewhere the flag keeps its
            // last value, which is why the click compares the point again.
            if (index == m_nOfferedFrom || index == m_nOfferedTo) {
                SetCursor(m_hCrossCursor);
                m_bValidFlag = 1;
                ShowCross(point);
            }
            return;
        }
        SetCursor(m_hArrowCursor);
        // For the first offered point it is enough that no stone stands there; CanPlace is not
        // asked.
        if (GetPieceAt(point, nullptr)) {
            m_bValidFlag = 0;
        } else {
            m_bValidFlag = 1;
            ShowCross(point);
        }
        return;
    }
    if (point == m_ptMoveFrom) {
        // Within the intersection last tested the cursor follows what the test found.
        SetCursor(m_bValidFlag ? m_hCrossCursor : m_hArrowCursor);
        return;
    }
    // Between clicks this field remembers the intersection last tested, so CanPlace and the
    // repaint run once per intersection rather than per pixel. Setting it to PointFromIndex(-1)
    // forces a new test.
    m_ptMoveFrom = point;
    CBasePoint tested(point);
    if (CanPlace(&tested)) {
        SetCursor(m_hCrossCursor);
        m_bValidFlag = 1;
        ShowCross(point);
    } else {
        SetCursor(m_hArrowCursor);
        m_bValidFlag = 0;
    }
}

void CGobangBoard::OnLButtonDown(UINT, CPoint pixel) {
    if (m_bLocked) {
        ClickSound();
        return;
    }
    const CBasePoint point = PointAt(pixel);
    if (!IsValidPoint(point)) {
        return;
    }
    if (CSingletonGameParas::m_nGameState < GAMESTATE_PLAYING) {
        ClickSound();
        // A modeless box outlives this handler, so it cannot be a local object.
        auto* notice = new CDialogInformation(nullptr);
        notice->SetMessageText("请按“开始”按钮进行游戏！");
        notice->ShowModeless();
        return;
    }
    // A flag left from earlier play counts only while this window may play now.
    if (!m_bValidFlag || !MayPlay(*this)) {
        ClickSound();
        return;
    }
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    if (InFifthMove() && diagram != nullptr) {
        CBasePoint at = point;
        // The first click sends nothing. It changes this window's own diagram: the offerer's stone
        // appears, or the stone the chooser clicked disappears. The message goes out with the
        // second click and carries both points.
        if (!m_bPairStarted) {
            if (Offers()) {
                diagram->AddPiece(3, 0, &at, &at, false);
            } else {
                const PointIndex index = point.GetIndex();
                if (index != m_nOfferedFrom && index != m_nOfferedTo) {
                    return;
                }
                diagram->RemovePiece(3, 0, &at, false);
            }
            m_bPairStarted = 1;
            m_nOfferedFrom = point.GetIndex();
            m_ptMoveTo = point;
            // The second point is tested afresh: it must be another free one.
            m_bValidFlag = 0;
            m_ptMoveFrom = PointFromIndex(-1);
            ShowCross(point);
            return;
        }
        m_ptMoveTo = point;
        // The first click reset m_ptMoveFrom for the mouse test, so its point is taken back from
        // m_nOfferedFrom. Clicks on points 20 and 35 thus send from 20 to 35.
        m_ptMoveFrom = PointFromIndex(m_nOfferedFrom);
        if (!Offers()) {
            // The chosen stone shows again until the move comes back and removes it, recorded, as
            // on the offerer's board: a take-back can then restore it on both.
            CBasePoint chosen = m_ptMoveFrom;
            diagram->AddPiece(3, 0, &chosen, &chosen, false);
        }
    } else {
        // An ordinary move carries the same point as from and to; the two differ only for a
        // fifth-move pair.
        m_ptMoveFrom = point;
        m_ptMoveTo = point;
    }
    SendMove();
}

void CGobangBoard::SendMove() {
    SetDragging(FALSE);
    const short side = MoverOrder();
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    CBasePiece* piece = FindPiece(m_ptMoveFrom);
    move.m_nKind = piece != nullptr ? piece->GetKind() : 1;
    move.m_nFrom = m_ptMoveFrom.GetIndex();
    move.m_nTo = m_ptMoveTo.GetIndex();
    move.m_nUsedTime = CPlayerTimeControl::GetInstance()->GetElapsed();
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    move.m_nRound = diagram != nullptr ? diagram->GetRound() : 1;
    // Only black's moves are judged, and not at all under SUBTYPE_FREE. A forbidden move is still
    // sent, under a type of its own; the rule looks at the from point alone.
    if (CSingletonGameParas::m_nSubType != SUBTYPE_FREE && side == BlackOrder()) {
        CBasePoint from = m_ptMoveFrom;
        CBaseRuleFactory* factory = CSingletonRuleFactory::GetInstance();
        const std::unique_ptr<CBaseRule> rule(factory != nullptr ? factory->CreateRule(&from, diagram)
                                                                 : nullptr);
        // The cast gives null both without a rule and for a rule of another class; the move then
        // stays a plain placement.
        auto* gobang = dynamic_cast<CGobangRule*>(rule.get());
        if (gobang != nullptr && gobang->IsForbidden(from, this)) {
            move.m_nType = MOVE_FORBIDDEN;
        }
    }
    // The test result is used up whether or not the send succeeds, so another click needs a mouse
    // move over a valid point first.
    m_bValidFlag = 0;
    m_bPairStarted = 0;
    m_ptMoveFrom = PointFromIndex(-1);
    // Without a socket control nothing went: the board stays open for another try.
    if (CCommunicationLayer::GetInstance()->SendBody(MSG_MOVE, move)) {
        // The lock also makes MayPlay false: until it is lifted the mouse shows the arrow and
        // clicks start no move.
        m_bLocked = 1;
    }
}
