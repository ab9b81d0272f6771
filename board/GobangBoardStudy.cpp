/*
 * Draws the study board and turns mouse messages into moves. OnMouseMove tests the point under the
 * cursor with CanPlace and keeps the outcome in m_ptMoveFrom, m_bValidFlag and m_vecCrossPoints;
 * OnLButtonDown plays only while that flag is set, so a press needs a hover before it. The move
 * goes to ProcessGameMessage as a MoveRecord behind a MSG_MOVE header. Painting goes through a
 * memory bitmap that is copied to the window at the end.
 */
#include "board/GobangBoardStudy.h"

#include "board/GobangBoard.h"
#include "board/MoveText.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/PaintDC.h"
#include "table/PlayerManager.h"

namespace {

const COLORREF kLabelColour = RGB(68, 68, 68);

}  // namespace

void CGobangBoardStudy::DrawGrid(CDC* pDC) {
    DrawGobangGrid(this, pDC);
}

void CGobangBoardStudy::DrawLabels(CDC* pDC) {
    const CPlayerManager* players = CPlayerManager::GetInstance();
    const short start = players->GetStartSeat();
    if (start == -1) {
        return;
    }
    CFont* oldFont = pDC->SelectObject(&m_fontLabel);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kLabelColour);
    // One width serves both axes, so the labels fit square cells only. With cells of 25 and an
    // offset of (30, 25), row 0 is labelled at (5, 19): "15" when mine, else "1".
    const int c = m_szCell.cx;
    const bool mine = start == players->GetMySeat();
    for (short i = 0; i < 15; ++i) {
        const short turned = static_cast<short>(14 - i);
        pDC->TextOut(m_ptOffset.x - c, m_ptOffset.y + i * c - 6, GetCoordLabel(1, mine ? turned : i));
        if (mine) {
            pDC->TextOut(m_ptOffset.x + i * c - 6, m_ptOffset.y + 14 * c + 10, GetCoordLabel(0, i));
        } else {
            pDC->TextOut(m_ptOffset.x + i * c - 6, m_ptOffset.y - 22, GetCoordLabel(0, turned));
        }
    }
    pDC->SelectObject(oldFont);
}

BOOL CGobangBoardStudy::IsValidPoint(CBasePoint point) {
    return point.GetX() >= 0 && point.GetX() < 15 && point.GetY() >= 0 && point.GetY() < 15;
}

void CGobangBoardStudy::OnPaint() {
    // Made before the early return, since its BeginPaint validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    const CSize size = GetBoardSize();
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy)) {
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    Draw(&memory);
    dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected.
    memory.SelectObject(old);
}

CBasePoint CGobangBoardStudy::PointAt(CPoint pixel) {
    return ViewTransform(GetFirstSeat(), m_nMyOrder, ScreenToBoard(pixel.x, pixel.y));
}

void CGobangBoardStudy::OnLButtonDown(UINT, CPoint pixel) {
    const CBasePoint point = PointAt(pixel);
    if (!IsValidPoint(point) || !m_bValidFlag) {
        return;
    }
    m_ptMoveFrom = point;
    m_ptMoveTo = point;
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = GetSeatOrder(m_nTurnSeat);
    const CBasePiece* standing = FindPiece(point);
    move.m_nKind = standing != nullptr ? standing->GetKind() : 1;
    move.m_nFrom = point.GetIndex();
    move.m_nTo = point.GetIndex();
    move.m_nUsedTime = 0;
    move.m_nRound = m_pDiagram->GetRound();
    m_bValidFlag = 0;
    // -1 matches no point on the board, so the next mouse move tests even the point just played
    // instead of returning early.
    m_ptMoveFrom.SetIndex(-1);
    MessageHeader header;
    header.m_nType = MSG_MOVE;
    header.m_nLength = MoveRecord::GetSize();
    ProcessGameMessage(&header, &move);
}

void CGobangBoardStudy::OnMouseMove(UINT, CPoint pixel) {
    CBasePoint point = PointAt(pixel);
    if (!IsValidPoint(point)) {
        SetCursor(m_hArrowCursor);
        if (m_bValidFlag) {
            m_bValidFlag = 0;
            m_vecCrossPoints.clear();
            Invalidate();
        }
        return;
    }
    SetCursor(m_hCrossCursor);
    if (point == m_ptMoveFrom) {
        return;
    }
    if (CanPlace(&point)) {
        m_ptMoveFrom = point;
        m_bValidFlag = 1;
        m_vecCrossPoints = {point.GetIndex()};
        Invalidate();
        return;
    }
    // Only the change from a free point to a taken one repaints; moving on across taken points
    // does not.
    const bool wasValid = m_bValidFlag != 0;
    m_vecCrossPoints.clear();
    m_bValidFlag = 0;
    if (wasValid) {
        Invalidate();
    }
}
