/*
 * Runs a popup whose grid is laid out from the client size, painted through a memory bitmap and
 * hit-tested against the rectangles that the last paint stored in the items. Painting, hovering
 * and clicking do nothing until OnInitDialog has built the grid. Paging, drawing and hit testing
 * all index the result of ListedItems, so they agree on which item sits where. Closing goes in
 * stages: OnCancel hides the window and marks it, WindowProc destroys it when the outermost
 * handler returns, and the object is deleted once no handler is left on the stack.
 */
#include "show/DialogActionBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/DebugOutput.h"
#include "platform/base/Gbk.h"
#include "platform/com/Stream.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/WinApp.h"
#include "show/ActionManager.h"
#include "show/ActionSkin.h"
#include "show/BaseTool.h"
#include "show/DialogActionWord.h"

namespace {

constexpr UINT kIconId = 128;
// A size below this in either direction leaves the layout as it was.
constexpr int kLeastSize = 100;
// The font's average width: a name is centred at this many pixels a byte.
constexpr int kCharWidth = 6;
constexpr int kShowTypeToOther = 1;

CString PageText(int nPage, int nPages) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", nPage, nPages);
    return text;
}

Gdiplus::Color ToColor(COLORREF colour) {
    return Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

void CDialogActionBoard::CActionBoard::Layout(int cx, int cy, int nTopBand, int nBottomBand) {
    // A catalogue's cell size may be anything: a step is at least a pixel.
    const int stepX = std::max(1, m_nSpacingX + m_nCellWidth);
    const int stepY = std::max(1, m_nSpacingY + m_nCellHeight);
    // With the default cells and spacing a step is 55 by 54. A client of 400 x 300 with two bands
    // of 30 gets 398 / 55 = 7 columns and 237 / 54 = 4 rows, so the grid ends at 388 and 219.
    const int columns = (cx - 2) / stepX;
    const int rows = (cy - m_nOriginY - nBottomBand - nTopBand) / stepY;
    // The upper bound fits the 16-bit fields. The lower bound keeps PerPage from being 0, which
    // CellRect and GetPageCount divide by.
    m_nColumns = static_cast<std::int16_t>(std::clamp(columns, 1, 0x7FFF));
    m_nRows = static_cast<std::int16_t>(std::clamp(rows, 1, 0x7FFF));
    m_nGridRight = (m_nSpacingX + m_nCellWidth) * m_nColumns + m_nOriginX;
    m_nGridBottom = (m_nSpacingY + m_nCellHeight) * m_nRows + m_nOriginY;
}

// Half the horizontal spacing goes left of the cell, while the whole vertical spacing stays below
// it for the name. With 3 columns, 2 rows and the default sizes, k = 5 is column 1, row 1, so left
// is 3 + 7 + 55 = 65 and top is 3 + 54 = 57.
CRect CDialogActionBoard::CActionBoard::CellRect(int k) const {
    const int column = (k - 1) % m_nColumns;
    const int row = (k - 1) % PerPage() / m_nColumns;
    const int left = m_nOriginX + m_nSpacingX / 2 + column * (m_nSpacingX + m_nCellWidth);
    const int top = m_nOriginY + row * (m_nCellHeight + m_nSpacingY);
    return CRect(left, top, left + m_nCellWidth, top + m_nCellHeight);
}

CDialogActionBoard::CDialogActionBoard(CWnd* pParent, CActionManager* pManager, std::int32_t nTarget)
    : CDialog(IDD_ACTION_BOARD, pParent), m_pManager(pManager), m_nTarget(nTarget) {}

CDialogActionBoard::~CDialogActionBoard() = default;

// The board must come from new, and the caller must not touch it after a failed creation, since it
// is already deleted then.
void CDialogActionBoard::ShowAt(CWnd* pParent, const RECT& rect) {
    m_pParentWnd = pParent;
    if (!Create(IDD_ACTION_BOARD, pParent)) {
        delete this;
        return;
    }
    // Set only after Create has succeeded: if a half-made window is torn down, PostNcDestroy must
    // not delete the object that the failure branch deletes.
    m_bSelfOwned = true;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
    ShowWindow(SW_SHOWNORMAL);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

BOOL CDialogActionBoard::OnInitDialog() {
    CDialog::OnInitDialog();
    m_hbmTabStrip = g_actionSkin.m_hbmTopBtn;
    m_nTopBand = g_actionSkin.m_szTopBtnSize.cy + g_actionSkin.m_ptTopBtnOffset.y;
    m_nBottomBand = g_actionSkin.m_nBtmBtnHeigh;
    m_font.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // These places hold until OnSize gets a size of at least kLeastSize both ways and sets its
    // own.
    m_rcPrevious = CRect(w - 120, h - 25, w - 80, h - 5);
    m_rcNext = CRect(w - 60, h - 25, w - 20, h - 5);

    m_pGrid = std::make_unique<CActionBoard>();
    const CSize cell = m_pManager->GetPreviewSize();
    m_pGrid->m_nCellWidth = static_cast<std::int16_t>(cell.cx);
    m_pGrid->m_nCellHeight = static_cast<std::int16_t>(cell.cy);
    m_pGrid->m_nOriginX = g_actionSkin.m_ptTopBtnOffset.x;
    m_pGrid->m_nOriginY = g_actionSkin.m_ptTopBtnOffset.y;
    m_hIcon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconId));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_pGrid->Layout(w, h, m_nTopBand, m_nBottomBand);

    const CPoint offset = g_actionSkin.m_ptTopBtnOffset;
    const CSize tab = g_actionSkin.m_szTopBtnSize;
    for (const auto& [nType, strName] : m_pManager->GetTypeNames()) {
        // The place follows from the type number, not from the order in the map: with an offset of
        // 3 and an interval of 60, type 2 starts at 123 even when type 1 is absent.
        const int left = offset.x + nType * g_actionSkin.m_nTopBtnInterval;
        m_mapTabs[nType] = Tab{nType, CRect(left, offset.y, left + tab.cx, offset.y + tab.cy), strName};
    }
    m_nCurrentType = 0;

    if (!g_actionSkin.m_strDefaultPreview.IsEmpty()) {
        auto pImage = std::make_unique<Gdiplus::Image>(
            Gbk::ToUtf16(g_actionSkin.m_strDefaultPreview.GetString()).c_str());
        // An image that cannot be loaded still yields an object, so the status decides. Without a
        // default, m_pDefaultPreview stays null and items lacking a picture show only their name.
        if (pImage->GetLastStatus() == Gdiplus::Ok) {
            m_pDefaultPreview = std::move(pImage);
        }
    }
    return TRUE;
}

std::vector<ActionItem*> CDialogActionBoard::ListedItems() {
    std::vector<ActionItem*> listed;
    // The local id is asked for only when there is a target, so a board for everybody never
    // triggers the message about a missing setMySelf.
    const std::int32_t nMySelf = m_nTarget != 0 ? m_pManager->GetTool()->GetMySelfId() : 0;
    for (const std::unique_ptr<ActionItem>& pItem : m_pManager->GetActionItems()) {
        if (pItem->m_nType != m_nCurrentType) {
            continue;
        }
        const bool bToOther = pItem->m_nShowType == kShowTypeToOther;
        // If the local user is 7, target 9 makes the left side true and keeps show type 1, while
        // target 7 makes it false and keeps the other show types.
        if (m_nTarget == 0 || (m_nTarget != nMySelf) == bToOther) {
            listed.push_back(pItem.get());
        }
    }
    return listed;
}

std::int32_t CDialogActionBoard::GetPageCount() {
    const int n = static_cast<int>(ListedItems().size());
    const int perPage = m_pGrid != nullptr ? m_pGrid->PerPage() : 1;
    // Rounds up: 13 items at 12 a page give 24 / 12 = 2 pages, and no items give 11 / 12 = 0.
    return (n + perPage - 1) / perPage;
}

ActionRecord CDialogActionBoard::NewRecord(const ActionItem& item, std::int32_t nSender,
                                           std::int32_t nReceiver) {
    ActionRecord record;
    // rand reaches far beyond a short: the serial keeps its 15 low bits.
    record.m_nSerial = static_cast<short>(std::rand() & 0x7FFF);
    record.m_nType = item.m_nType;
    record.m_nItemId = item.m_nID;
    record.m_nSenderId = nSender;
    record.m_nReceiverId = nReceiver;
    return record;
}

LRESULT CDialogActionBoard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Counts nested calls. The word dialog opened by OnLButtonUp pumps messages that reach this
    // window at depth 2, so the board is neither destroyed nor freed before that click handler
    // returns.
    ++m_nDepth;
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (m_nDepth == 1 && m_bClosing && !m_bDestroying) {
        // The messages of the window's end come through here too; the handler depth keeps them
        // from ending it again or freeing it under this call.
        m_bDestroying = true;
        if (!DestroyWindow()) {
            MessageBox("窗口错误");
            OutputDebugString("捕捉到错误：CDialogActionBoard::OnCancel()");
        }
    }
    // The window's last message arrives inside DestroyWindow, so PostNcDestroy only leaves a note
    // and the outermost call frees the object here. After the delete only the local result may be
    // used, no member.
    if (--m_nDepth == 0 && m_bFreeWaiting) {
        delete this;
    }
    return result;
}

void CDialogActionBoard::OnOK() {
    OnCancel();
}

void CDialogActionBoard::OnCancel() {
    // Hidden now, destroyed once the handler that closed it has returned.
    if (m_bClosing) {
        return;
    }
    // Marked before hiding, because hiding can take the focus away and come back here through
    // OnKillFocus; that second call then returns at once.
    m_bClosing = true;
    ShowWindow(SW_HIDE);
}

// Deletes directly only when no WindowProc call is active. Otherwise the delete waits, since the
// callers still on the stack go on using members.
void CDialogActionBoard::PostNcDestroy() {
    if (!m_bSelfOwned) {
        return;
    }
    if (m_nDepth > 0) {
        m_bFreeWaiting = true;
    } else {
        delete this;
    }
}

void CDialogActionBoard::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (cx < kLeastSize || cy < kLeastSize) {
        return;
    }
    // A size message can arrive while the window is being created, before OnInitDialog has made
    // the grid.
    if (m_pGrid != nullptr) {
        const std::int32_t nPages = GetPageCount();
        m_pGrid->Layout(cx, cy, m_nTopBand, m_nBottomBand);
        // A changed page count may leave the current page beyond the end, so the board returns to
        // page 1; with an unchanged count the user keeps his page.
        if (GetPageCount() != nPages) {
            m_nPage = 1;
        }
        Invalidate();
    }
    m_rcPageNumber = CRect(cx - 200, cy - 20, cx - 160, cy);
    m_rcPrevious = CRect(cx - 120, cy - 20, cx - 80, cy);
    m_rcNext = CRect(cx - 60, cy - 20, cx - 20, cy);
}

BOOL CDialogActionBoard::OnEraseBkgnd(CDC*) {
    // Claims the background as erased, which avoids a flash before OnPaint covers the client area
    // with its bands and the grid bitmap.
    return TRUE;
}

void CDialogActionBoard::Repaint() {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CDialogActionBoard::DrawLabel(CDC* pDC, const CRect& rect, const CString& text, COLORREF textColour) {
    CFont* pOld = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(textColour);
    const int n = text.GetLength();
    // Centres by bytes, not by measured width: 6 bytes count as 36 pixels and start 2 pixels into
    // a rectangle 40 wide. The 6 taken off vertically is half the font's height of 12.
    pDC->TextOut(rect.left + (rect.Width() - kCharWidth * n) / 2, rect.top + rect.Height() / 2 - 6, text);
    pDC->SelectObject(pOld);
}

void CDialogActionBoard::DrawTab(CDC* pDC, const Tab& tab, int nCell, COLORREF textColour) {
    // The strip holds its cells side by side: 0 normal, 1 pointed at, 2 current. With tabs 80
    // wide, cell 2 is copied from x = 160. Without a strip just the name is drawn.
    if (m_hbmTabStrip != nullptr) {
        CDC strip;
        strip.CreateCompatibleDC(pDC);
        // The bitmap is shared with the skin and can be selected into only one device context at a
        // time, so it is taken out again after the copy.
        HGDIOBJ pOld = ::SelectObject(strip, m_hbmTabStrip);
        pDC->BitBlt(tab.rect.left, tab.rect.top, tab.rect.Width(), tab.rect.Height(), &strip,
                    nCell * tab.rect.Width(), 0, SRCCOPY);
        ::SelectObject(strip, pOld);
    }
    DrawLabel(pDC, tab.rect, tab.strName, textColour);
}

void CDialogActionBoard::OnPaint() {
    // Constructed before the grid test, since this is what validates the update region; returning
    // without it would bring WM_PAINT again and again.
    CPaintDC dc(this);
    if (m_pGrid == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    dc.FillSolidRect(0, 0, w, m_nTopBand, kBandColour);
    dc.FillSolidRect(0, h - m_nBottomBand, w, m_nBottomBand, kBandColour);

    const COLORREF text = RGB(0, 0, 0);
    for (const auto& [nType, tab] : m_mapTabs) {
        DrawTab(&dc, tab, nType == m_nCurrentType ? 2 : 0, text);
    }
    DrawLabel(&dc, m_rcPrevious, "上一页", text);
    DrawLabel(&dc, m_rcNext, "下一页", text);
    DrawLabel(&dc, m_rcPageNumber, PageText(m_nPage, GetPageCount()), text);

    const CActionBoard& grid = *m_pGrid;
    // The grid bitmap is m_nGridRight + 2 wide and m_nGridBottom + 2 high and starts below the top
    // band. The two fills here cover what it leaves free to its right and beneath it.
    const int nGridLow = m_nTopBand + grid.m_nGridBottom + 2;
    dc.FillSolidRect(grid.m_nGridRight + 2, m_nTopBand, w - grid.m_nGridRight - 2,
                     h - m_nBottomBand - m_nTopBand, kBandColour);
    dc.FillSolidRect(0, nGridLow, w, h - m_nBottomBand - nGridLow, kBandColour);
    DrawGrid(&dc);
}

Gdiplus::Image* CDialogActionBoard::Preview(const ActionItem& item) {
    // Keyed by the item's address, so the catalogue must not move or free its items while a board
    // is open. A failed decode is stored as null as well and is not tried again.
    auto it = m_mapPreviews.find(&item);
    if (it == m_mapPreviews.end()) {
        std::unique_ptr<Gdiplus::Image> pImage;
        IStream* pStream = nullptr;
        if (item.m_hPreview != nullptr &&
            SUCCEEDED(CreateStreamOnHGlobal(item.m_hPreview, FALSE, &pStream))) {
            pImage = std::make_unique<Gdiplus::Image>(pStream);
            pStream->Release();
            if (pImage->GetLastStatus() != Gdiplus::Ok) {
                pImage.reset();
            }
        }
        it = m_mapPreviews.emplace(&item, std::move(pImage)).first;
    }
    return it->second != nullptr ? it->second.get() : m_pDefaultPreview.get();
}

void CDialogActionBoard::DrawGrid(CDC* pDC) {
    const CActionBoard& grid = *m_pGrid;
    const int bw = grid.m_nGridRight + 2;
    const int bh = grid.m_nGridBottom + 2;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, bw, bh)) {
        return;
    }
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, bw, bh, kGridColour);
    {
        // The inner block ends the Graphics object before the bitmap is copied to the window, so
        // that no drawing is still pending in it.
        Gdiplus::Graphics graphics(memory.GetSafeHdc());
        const Gdiplus::Font font(u"宋体", 10);
        const Gdiplus::SolidBrush nameBrush(ToColor(kNameColour));
        const Gdiplus::SolidBrush evenBrush(ToColor(kEvenBandColour));
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentNear);

        const std::vector<ActionItem*> listed = ListedItems();
        const int perPage = grid.PerPage();
        // On page 2 with 12 cells a page, first is 12 and k = 1 draws listed[12], the thirteenth
        // item.
        const int first = (m_nPage - 1) * perPage;
        for (int k = 1; k <= perPage && first + k <= static_cast<int>(listed.size()); ++k) {
            ActionItem& item = *listed[first + k - 1];
            const CRect cell = grid.CellRect(k);
            const Gdiplus::Rect destination(cell.left, cell.top, cell.Width(), cell.Height());
            Gdiplus::Image* pPreview = Preview(item);
            if (pPreview != nullptr) {
                graphics.DrawImage(pPreview, destination);
            }
            // The name band fills the spacing below the cell over the full step: a cell at left
            // 10, 40 wide, with spacing 15 gets a band from 3 that is 55 wide.
            const Gdiplus::Rect band(cell.left - grid.m_nSpacingX / 2, cell.bottom,
                                     cell.Width() + grid.m_nSpacingX, grid.m_nSpacingY);
            // Parity follows the place in the whole list, not on the page, so the alternation runs
            // on across pages.
            if ((first + k) % 2 == 0) {
                graphics.FillRectangle(&evenBrush, band);
            }
            graphics.DrawString(
                item.m_wstrName.c_str(), -1, &font,
                Gdiplus::RectF(static_cast<Gdiplus::REAL>(band.X), static_cast<Gdiplus::REAL>(band.Y),
                               static_cast<Gdiplus::REAL>(band.Width),
                               static_cast<Gdiplus::REAL>(band.Height)),
                &format, &nameBrush);
            item.m_rcCell = cell;
            // The bitmap is copied to m_nTopBand, so the stored cell is shifted by the same amount
            // into client coordinates, which ItemAt compares with the mouse.
            item.m_rcCell.OffsetRect(0, m_nTopBand);
        }

        const Gdiplus::Pen frame(ToColor(kFrameColour));
        graphics.DrawRectangle(&frame, grid.m_nOriginX, grid.m_nOriginY,
                               grid.m_nGridRight - grid.m_nOriginX + 1,
                               grid.m_nGridBottom - grid.m_nOriginY + 1);
        const Gdiplus::Pen line(ToColor(kLineColour));
        for (int i = 1; i < grid.m_nRows; ++i) {
            const int y = grid.m_nOriginY + i * (grid.m_nSpacingY + grid.m_nCellHeight);
            graphics.DrawLine(&line, grid.m_nOriginX, y, grid.m_nGridRight + 2, y);
        }
        for (int i = 1; i < grid.m_nColumns; ++i) {
            const int x = grid.m_nOriginX + i * (grid.m_nSpacingX + grid.m_nCellWidth) - 1;
            graphics.DrawLine(&line, x, grid.m_nOriginY, x, grid.m_nGridBottom + 2);
        }
    }
    pDC->BitBlt(0, m_nTopBand, bw, bh, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
}

ActionItem* CDialogActionBoard::ItemAt(CPoint point) {
    const std::vector<ActionItem*> listed = ListedItems();
    const int perPage = m_pGrid->PerPage();
    const int first = (m_nPage - 1) * perPage;
    // Only the current page is searched, because items of other pages keep the rectangle of their
    // last paint and would match at the same spots. Callers make sure the grid exists.
    for (int i = first; i < first + perPage && i < static_cast<int>(listed.size()); ++i) {
        const CRect& cell = listed[i]->m_rcCell;
        if (point.x > cell.left && point.x < cell.right && point.y > cell.top && point.y < cell.bottom) {
            return listed[i];
        }
    }
    return nullptr;
}

void CDialogActionBoard::OnMouseMove(UINT, CPoint point) {
    if (m_pGrid == nullptr) {
        return;
    }
    if (!m_bTracking) {
        // Leave tracking ends with each WM_MOUSELEAVE, so it is requested again whenever
        // m_bTracking is false; without it the board would not learn that the mouse has gone.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    const ActionItem* pItem = ItemAt(point);
    // No item gives an empty rectangle, so moving off a cell also differs from m_rcPointed and
    // removes the old frame.
    const CRect cell = pItem != nullptr ? pItem->m_rcCell : CRect();
    const Tab* pTab = nullptr;
    for (const auto& [nType, tab] : m_mapTabs) {
        if (nType != m_nCurrentType && tab.rect.PtInRect(point)) {
            pTab = &tab;
        }
    }
    const bool bPrevious = m_rcPrevious.PtInRect(point) != FALSE;
    const bool bNext = m_rcNext.PtInRect(point) != FALSE;
    const bool bHighlighted = pTab != nullptr || bPrevious || bNext;
    // One repaint for a new cell, for leaving a cell and for a highlight that ends, before the
    // frame and the highlights are drawn over it.
    if (cell != m_rcPointed || (!bHighlighted && m_bHighlighted)) {
        // Repaint draws before it returns. An invalidation alone would paint later and wipe out
        // the frame and highlights drawn below.
        Repaint();
    }
    m_rcPointed = cell;
    m_bHighlighted = bHighlighted;

    CClientDC dc(this);
    if (pItem != nullptr) {
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        const Gdiplus::Pen pen(ToColor(kPointedColour));
        graphics.DrawRectangle(&pen, cell.left - 1, cell.top + 1, cell.Width() + 1, cell.Height());
    }
    if (pTab != nullptr) {
        DrawTab(&dc, *pTab, 1, kHighlightColour);
    }
    if (bPrevious) {
        DrawLabel(&dc, m_rcPrevious, "上一页", kHighlightColour);
    }
    if (bNext) {
        DrawLabel(&dc, m_rcNext, "下一页", kHighlightColour);
    }
}

void CDialogActionBoard::OnMouseLeave() {
    m_bTracking = false;
    OnCancel();
}

void CDialogActionBoard::OnKillFocus(CWnd*) {
    OnCancel();
}

void CDialogActionBoard::OnCaptureChanged(CWnd*) {
    OnCancel();
}

void CDialogActionBoard::OnLButtonDown(UINT, CPoint point) {
    if (m_pGrid == nullptr) {
        return;
    }
    for (const auto& [nType, tab] : m_mapTabs) {
        if (tab.rect.PtInRect(point)) {
            if (nType != m_nCurrentType) {
                // The new type may have fewer pages, so its list starts at page 1.
                m_nPage = 1;
                m_nCurrentType = nType;
                // The pointed cell belonged to the old list; once it is empty, the next move over
                // a cell counts as new even at the same place.
                m_rcPointed.SetRectEmpty();
                Repaint();
            }
            return;
        }
    }
    if (m_rcPrevious.PtInRect(point)) {
        m_nPage = std::max(1, m_nPage - 1);
        Repaint();
    } else if (m_rcNext.PtInRect(point)) {
        // The inner min stops at the last page. With no items the page count is 0, and the outer
        // max still keeps the page at 1.
        m_nPage = std::max(1, std::min(m_nPage + 1, GetPageCount()));
        Repaint();
    }
}

void CDialogActionBoard::OnLButtonUp(UINT, CPoint point) {
    if (m_pGrid == nullptr) {
        return;
    }
    ActionItem* pItem = ItemAt(point);
    if (pItem == nullptr) {
        return;
    }
    // This only hides the board and marks it for closing. The object lives until the handler
    // returns, so the members used below remain valid, even while the modal word dialog runs.
    OnCancel();
    if (pItem->m_strDefaultTip.IsEmpty()) {
        ActionRecord record = NewRecord(*pItem, m_pManager->GetTool()->GetMySelfId(), m_nTarget);
        m_pManager->SendAction(&record);
        return;
    }
    // The dialog's parent is the window passed to ShowAt, not this board, which is already hidden
    // and about to be destroyed.
    CDialogActionWord words(pItem, m_pManager, m_nTarget, m_pParentWnd);
    words.DoModal();
}
