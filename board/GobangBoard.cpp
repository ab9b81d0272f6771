#include "board/GobangBoard.h"

#include "app/DrawingHelpers.h"
#include "app/SkinManager.h"
#include "board/MoveText.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/Pen.h"
#include "table/PlayerManager.h"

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
                pDC->MoveTo(x, y);
                pDC->LineTo(x, y + 3 * dy);
                pDC->MoveTo(x, y);
                pDC->LineTo(x + 3 * dx, y);
            }
        }
    }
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
    const int c = m_szCell.cx;
    for (short i = 0; i < 15; ++i) {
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
        m_dcBuffer.DeleteDC();
        m_bmBuffer.DeleteObject();
        if (!m_dcBuffer.CreateCompatibleDC(pDC) ||
            !m_bmBuffer.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
            m_dcBuffer.DeleteDC();
            return;
        }
        m_dcBuffer.SelectObject(&m_bmBuffer);
        m_szBuffer = size;
    }
    CSkinManager* skin = CSkinManager::GetInstance();
    const CRect& under = skin->m_rcChessBoardRect;
    DrawSkinBitmap(&m_dcBuffer, CRect(0, 0, under.Width(), under.Height()), skin->m_hbmFrmBack, under,
                   nullptr);
    DrawPieces(&m_dcBuffer);
    DrawMarks(&m_dcBuffer);
    DrawAfterMarks(&m_dcBuffer);
    pDC->BitBlt(0, 0, size.cx, size.cy, &m_dcBuffer, 0, 0, SRCCOPY);
}

void CGobangBoard::OnPaint() {
    CPaintDC dc(this);
    PaintBuffered(&dc);
}
