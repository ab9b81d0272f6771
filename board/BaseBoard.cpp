#include "board/BaseBoard.h"

#include <memory>

#include "app/GameStyle.h"
#include "app/SkinManager.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonRuleFactory.h"
#include "net/MessageRev.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Pen.h"
#include "table/PlayerManager.h"
#include "ui/DialogManual.h"

namespace {

const COLORREF kGridColour = RGB(100, 100, 110);
const COLORREF kCrossColour = RGB(255, 0, 0);

bool InReview() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

CBaseDiagram* Diagram() {
    return CSingletonDiagramFactory::GetInstance();
}

}  // namespace

CBaseBoard::CBaseBoard() {
    m_hArrowCursor = LoadCursor(nullptr, IDC_ARROW);
    m_hCrossCursor = LoadCursor(nullptr, IDC_CROSS);
    m_fontLabel.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

CBaseBoard::~CBaseBoard() {
    // The window stays open on its own.
    if (m_pManualDlg != nullptr) {
        m_pManualDlg->m_pOpener = nullptr;
    }
}

void CBaseBoard::OpenManual() {
    // The window opened before stays open on its own.
    if (m_pManualDlg != nullptr) {
        m_pManualDlg->m_pOpener = nullptr;
    }
    auto* dialog = new CDialogManual(nullptr);
    dialog->m_pOpener = this;
    m_pManualDlg = dialog;
    // A window that cannot be made releases the object, which clears m_pManualDlg.
    dialog->ShowModeless();
}

void CBaseBoard::DrawLine(CDC* pDC, CBasePoint from, CBasePoint to) {
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* old = pDC->SelectObject(&pen);
    const CPoint a = BoardToScreen(from);
    const CPoint b = BoardToScreen(to);
    pDC->MoveTo(a.x - m_ptOrigin.x, a.y - m_ptOrigin.y);
    pDC->LineTo(b.x - m_ptOrigin.x, b.y - m_ptOrigin.y);
    pDC->SelectObject(old);
}

BOOL CBaseBoard::IsMyPiece(CBasePoint* point) {
    CBasePiece piece;
    return point != nullptr && GetPieceAt(*point, &piece) &&
           piece.GetColour() == CPlayerManager::GetInstance()->GetMyOrder();
}

void CBaseBoard::Draw(CDC* pDC) {
    if (pDC == nullptr) {
        AfxMessageBox("pDC=NULL");
        return;
    }
    DrawBackground(pDC);
    DrawGrid(pDC);
    DrawLabels(pDC);
    DrawBeforePieces(pDC);
    DrawPieces(pDC);
    DrawMarks(pDC);
    DrawAfterMarks(pDC);
}

void CBaseBoard::DrawBackground(CDC* pDC) {
    HBITMAP tile = CGameStyle::GetInstance()->GetBoardShowElements()->GetBoardBitmap();
    BITMAP bm{};
    if (tile == nullptr || GetObject(tile, sizeof(bm), &bm) == 0) {
        return;
    }
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) {
        return;
    }
    CBitmap* old = source.SelectObject(CBitmap::FromHandle(tile));
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;
    const int cx = m_szBoard.cx;
    const int cy = m_szBoard.cy;
    const bool small = w <= 20 || h <= 20;
    const int m = small ? 5 : 10;
    const int b = small ? 10 : 20;

    // A tile no wider or higher than its two margins has no step to lay it with.
    if (w - 2 * m > 0 && h - 2 * m > 0) {
        for (int x = 0; x < cx; x += w - 2 * m) {
            for (int y = 0; y < cy; y += h - 2 * m) {
                pDC->BitBlt(x, y, w - m, h - m, &source, m, m, SRCCOPY);
            }
        }
    }
    for (int x = 0; x < cx - b; x += b) {
        pDC->BitBlt(x, 0, b, b, &source, 10, 0, SRCCOPY);
        pDC->BitBlt(x, cy - b, b, b, &source, 10, h - b, SRCCOPY);
    }
    for (int y = 0; y < cy - b; y += b) {
        pDC->BitBlt(0, y, b, b, &source, 0, 10, SRCCOPY);
        pDC->BitBlt(cx - b, y, b, b, &source, w - b, 10, SRCCOPY);
    }
    pDC->BitBlt(0, 0, b, b, &source, 0, 0, SRCCOPY);
    pDC->BitBlt(0, cy - b, b, b, &source, 0, h - b, SRCCOPY);
    pDC->BitBlt(cx - b, 0, b, b, &source, w - b, 0, SRCCOPY);
    pDC->BitBlt(cx - b, cy - b, b, b, &source, w - b, h - b, SRCCOPY);
    source.SelectObject(old);
}

void CBaseBoard::DrawPieces(CDC* pDC) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    CBaseDiagram* diagram = Diagram();
    if (images == nullptr || diagram == nullptr) {
        return;
    }
    const CSize half(CSkinManager::GetInstance()->m_szPieceSize.cx / 2,
                     CSkinManager::GetInstance()->m_szPieceSize.cy / 2);
    const short first = CSingletonGameParas::m_nFirstSeat;
    const short viewer = InReview() ? first : CPlayerManager::GetInstance()->GetMyOrder();
    for (const auto& [index, piece] : diagram->m_mapPiece) {
        const CBasePoint point = PointFromIndex(index);
        const CPoint at = BoardToScreen(ViewTransform(first, viewer, point));
        const int x = at.x + 2 * point.GetZ() - half.cx;
        const int y = at.y + 2 * point.GetZ() - half.cy;
        (piece->GetColour() == 0 ? images->m_imgBlack : images->m_imgWhite).DrawAt(pDC, x, y);
    }
}

CBasePoint CBaseBoard::MarkPoint(PointIndex index) {
    const CBasePoint point = PointFromIndex(index);
    if (InReview()) {
        return point;
    }
    return ViewTransform(CSingletonGameParas::m_nFirstSeat, CPlayerManager::GetInstance()->GetMyOrder(),
                         point);
}

void CBaseBoard::DrawMarks(CDC* pDC) {
    CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements();
    // Without a stone set the crosses keep the size the skin gives the stones.
    const CSize skinStone = CSkinManager::GetInstance()->m_szPieceSize;
    const int width = images != nullptr ? images->m_nPieceWidth : skinStone.cx;
    const int height = images != nullptr ? images->m_nPieceHeight : skinStone.cy;
    if (images != nullptr) {
        for (PointIndex index : m_vecMarkPoints) {
            if (m_bBlinkPhase) {
                break;
            }
            const CBasePoint point = MarkPoint(index);
            if (!IsValidPoint(point)) {
                continue;
            }
            const CPoint at = BoardToScreen(point);
            images->m_imgBorder.DrawInRect(pDC, CRect(at.x - width / 2, at.y - height / 2,
                                                      at.x - width / 2 + width, at.y - height / 2 + height));
        }
    }
    CPen pen(PS_SOLID, 2, kCrossColour);
    CPen* old = pDC->SelectObject(&pen);
    for (PointIndex index : m_vecCrossPoints) {
        const CBasePoint point = MarkPoint(index);
        if (!IsValidPoint(point)) {
            continue;
        }
        const CPoint at = BoardToScreen(point);
        pDC->MoveTo(at.x - width / 3, at.y);
        pDC->LineTo(at.x + width / 3, at.y);
        pDC->MoveTo(at.x, at.y + height / 3);
        pDC->LineTo(at.x, at.y - height / 3);
    }
    pDC->SelectObject(old);
}

CPoint CBaseBoard::BoardToScreen(CBasePoint point) {
    const int x = point.GetX();
    const int y = point.GetY();
    return CPoint(m_szCell.cx * x + m_nSkewX * y + m_ptOrigin.x + m_ptOffset.x,
                  m_nSkewY * x + m_szCell.cy * y + m_ptOrigin.y + m_ptOffset.y);
}

CBasePoint CBaseBoard::ScreenToBoard(int x, int y) {
    const int u = x + m_szCell.cx / 2 - m_ptOrigin.x - m_ptOffset.x;
    const int v = y + m_szCell.cy / 2 - m_ptOrigin.y - m_ptOffset.y;
    const int d = m_szCell.cx * m_szCell.cy - m_nSkewY * m_nSkewX;
    if (d == 0) {
        return CBasePoint(-1, -1);
    }
    return CBasePoint(static_cast<short>((u * m_szCell.cy - m_nSkewX * v) / d),
                      static_cast<short>((m_szCell.cx * v - m_nSkewY * u) / d));
}

void CBaseBoard::ResetBoard() {
    m_nMoveCount = 0;
    m_bBlinkPhase = 0;
    if (GetSafeHwnd() != nullptr) {
        KillTimer(BLINK_TIMER);
    }
    m_vecCrossPoints.clear();
    m_vecMarkPoints.clear();
    m_bPairStarted = 0;
    m_bValidFlag = 0;
}

void CBaseBoard::SetDragging(BOOL dragging) {
    m_bDragging = dragging ? 1 : 0;
    if (!dragging) {
        SetCursor(m_hArrowCursor);
    }
}

BOOL CBaseBoard::CanPlace(CBasePoint* pPoint) {
    CBaseRuleFactory* factory = CSingletonRuleFactory::GetInstance();
    if (CSingletonGameParas::m_nPieceState != PIECESTATE_ADD || factory == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    CBasePoint point(*pPoint);
    const std::unique_ptr<CBaseRule> rule(factory->CreateRule(&point, Diagram()));
    if (rule == nullptr) {
        return FALSE;
    }
    CPlayerManager* players = CPlayerManager::GetInstance();
    const short side = InReview() ? players->GetOrderOfSeat(players->GetTurnSeat()) : players->GetMyOrder();
    return rule->IsValidPlace(side, &point, &point, this, 0) ? TRUE : FALSE;
}

BOOL CBaseBoard::GetPieceAt(CBasePoint point, CBasePiece* out) {
    CBaseDiagram* diagram = Diagram();
    return IsValidPoint(point) && diagram != nullptr && diagram->HasPiece(&point, out);
}

CBasePiece* CBaseBoard::FindPiece(CBasePoint point) {
    CBaseDiagram* diagram = Diagram();
    return IsValidPoint(point) && diagram != nullptr ? diagram->GetPiece(&point) : nullptr;
}

void CBaseBoard::OnTimer(UINT_PTR) {
    if (CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING) {
        KillTimer(BLINK_TIMER);
    }
    m_bBlinkPhase = !m_bBlinkPhase;
    Invalidate();
}

LRESULT CBaseBoard::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GAME_MESSAGE) {
        return CWnd::OnUserMessage(message, wParam, lParam);
    }
    if (auto* pRev = reinterpret_cast<CMessageRev*>(wParam)) {
        ProcessGameMessage(&pRev->m_header, pRev->m_pBody.get());
        pRev->Release();
    }
    return 0;
}
