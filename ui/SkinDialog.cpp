/*
 * Runs the life of a skinned dialog: window set-up, painting, dragging, countdown and the single
 * reply at its end. Button presses arrive as WM_LBUTTONDOWN with a command id in the flags and go
 * through OnDialogButton to ReplyAndClose, where the timer's last tick also ends. ReplyAndClose
 * calls SendReply and then CloseDialog, which ends a modal run or destroys a modeless window.
 * m_bModal decides who frees the object, and m_bReplying holds that release back while SendReply
 * is still on the stack.
 */
#include "ui/SkinDialog.h"

#include "model/SingletonDiagramFactory.h"
#include "platform/com/ComError.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/WinApp.h"

std::map<UINT, HBITMAP> g_hDlgBitmaps;

// A failed load is not remembered, so the next call tries again. The handles stay in the map and
// are shared, so a caller must not delete one.
HBITMAP GetDialogBitmap(UINT nId) {
    auto found = g_hDlgBitmaps.find(nId);
    if (found != g_hDlgBitmaps.end()) {
        return found->second;
    }
    auto hBitmap = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (hBitmap != nullptr) {
        g_hDlgBitmaps[nId] = hBitmap;
    }
    return hBitmap;
}

CSkinDialog::CSkinDialog(UINT nTemplateId, CWnd* pParent) : CDialog(nTemplateId, pParent) {
    m_controlBrush.CreateSolidBrush(kControlBrushColour);
}

CSkinDialog::~CSkinDialog() {
    ReleaseButtons();
}

void CSkinDialog::ShowModeless() {
    // m_bModal is still 1 while Create runs, so PostNcDestroy does not free the object if the
    // window is destroyed during a failed creation, and the delete here stays the only one.
    if (!Create(m_nIDHelp, AfxGetMainWnd())) {
        delete this;
        return;
    }
    SetTimer(DIALOG_COUNTDOWN_TIMER, 1000);
    m_bModal = 0;
    ShowWindow(SW_SHOWNORMAL);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinDialog::CloseDialog() {
    m_nElapsed = 0;
    // Also reached when the window went away during SendReply in a modal run; there is then
    // nothing left to end.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        return;
    }
    KillTimer(DIALOG_COUNTDOWN_TIMER);
    ReleaseButtons();
    if (m_bModal) {
        EndDialog(IDCANCEL);
        return;
    }
    // Releases the object: nothing may touch it after this.
    DestroyWindow();
}

bool CSkinDialog::SendReply(int) {
    return true;
}

// Clears the plain pointers before the buttons they point to are destroyed. It can run repeatedly,
// as it does when CloseDialog, PostNcDestroy and the destructor follow one another.
void CSkinDialog::ReleaseButtons() {
    m_pAgreeButton = nullptr;
    m_pRefuseButton = nullptr;
    m_pCloseBox = nullptr;
    m_buttons.clear();
}

CString CSkinDialog::AgreeCaption() const {
    return m_bRequest ? "确定" : "同意";
}

CString CSkinDialog::RefuseCaption() const {
    return m_bRequest ? "取消" : "不同意";
}

BOOL CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_font.DeleteObject();
    m_font.CreateFont(14, 7, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    CWnd* pText = GetDlgItem(IDC_DLG_TEXT);
    if (pText != nullptr) {
        pText->SetFont(&m_font, TRUE);
    }
    SetDlgItemText(IDC_DLG_TEXT, InitialMessage());
    SetWindowText(WindowText());
    if (pText != nullptr) {
        pText->MoveWindow(MessageRect());
    }
    const CSize size = DialogSize();
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2, size.cx, size.cy, SWP_NOZORDER);
    for (UINT nId : {IDB_DLG_SKIN, IDB_DLG_CLOSE, IDB_DLG_CLOSE_HOT, IDB_DLG_BUTTON, IDB_DLG_BUTTON_HOT}) {
        GetDialogBitmap(nId);
    }
    // Measured only after SetWindowPos, because the buttons are placed from the right and bottom
    // edges of the final client area.
    CRect client;
    GetClientRect(&client);
    ReleaseButtons();
    m_pCloseBox = MakeCloseBox(client.Width());
    CreateTextButtons(client.Width(), client.Height());
    return TRUE;
}

CBitmapViewer* CSkinDialog::MakeCloseBox(int nClientWidth) {
    auto button = std::make_unique<CBitmapViewer>();
    // In a client area 220 wide this is 180 to 212 across and 3 to 35 down: a 32 pixel square, 8
    // pixels from the right edge.
    button->Create(this, CRect(nClientWidth - 40, 3, nClientWidth - 8, 35), 1, WS_CHILD | WS_VISIBLE);
    button->SetImageType(CBitmapViewer::IMAGE_BITMAP_HANDLE);
    button->AddBitmapFrame(GetDialogBitmap(IDB_DLG_CLOSE));
    button->AddBitmapFrame(GetDialogBitmap(IDB_DLG_CLOSE_HOT));
    button->SetToolTipText("");
    button->EnableToolTip(true);
    button->SetCommandId(ID_DLG_REFUSE);
    button->SetHoverAnimate(false);
    button->SetEnabled(true);
    button->SetCaption("");
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

CBitmapViewer* CSkinDialog::MakeTextButton(const CRect& rect, const CString& caption, const CString& toolTip,
                                           int nCommand, COLORREF hoverColour) {
    auto button = std::make_unique<CBitmapViewer>();
    button->Create(this, rect, 1, WS_CHILD | WS_VISIBLE);
    button->SetImageType(CBitmapViewer::IMAGE_BITMAP_HANDLE);
    button->AddBitmapFrame(GetDialogBitmap(IDB_DLG_BUTTON));
    button->AddBitmapFrame(GetDialogBitmap(IDB_DLG_BUTTON_HOT));
    button->SetToolTipText(toolTip);
    button->EnableToolTip(true);
    button->SetCommandId(nCommand);
    button->SetHoverAnimate(false);
    button->SetEnabled(true);
    button->SetCaption(caption);
    button->SetTextColor(kButtonTextColour);
    button->SetHoverTextColor(hoverColour);
    return KeepButton(std::move(button));
}

CBitmapViewer* CSkinDialog::KeepButton(std::unique_ptr<CBitmapViewer> button) {
    m_buttons.push_back(std::move(button));
    // The vector holds pointers to heap objects, so this address stays valid when later buttons
    // make the vector grow; it ends with ReleaseButtons.
    return m_buttons.back().get();
}

void CSkinDialog::MakeAnswerButtons(const CRect& left, COLORREF hoverColour) {
    const CString agree = AgreeCaption();
    const CString refuse = RefuseCaption();
    m_pAgreeButton = MakeTextButton(left, agree, agree, ID_DLG_AGREE, hoverColour);
    CRect right = left;
    right.OffsetRect(80, 0);
    m_pRefuseButton = MakeTextButton(right, refuse, refuse, ID_DLG_REFUSE, hoverColour);
}

void CSkinDialog::CreateTextButtons(int nWidth, int nHeight) {
    // 138 is two buttons of 58 and the gap of 22 that the 80 pixel offset leaves. A client area of
    // 220 x 115 gives buttons at 41 to 99 and 121 to 179, both from 70 to 100 down, with 41 pixels
    // free on either side.
    MakeAnswerButtons(CRect((nWidth - 138) / 2, nHeight - 45, (nWidth - 138) / 2 + 58, nHeight - 15));
}

void CSkinDialog::OnDialogButton(int nCommand) {
    ReplyAndClose(nCommand);
}

void CSkinDialog::ReplyAndClose(int nCommand) {
    if (m_bReplying) {
        return;
    }
    m_bReplying = true;
    if (m_hWnd != nullptr) {
        KillTimer(DIALOG_COUNTDOWN_TIMER);
    }
    try {
        SendReply(nCommand);
    } catch (const _com_error&) {
        // Without a socket control nothing could go out; the dialog closes all the same.
    }
    // Must be cleared before CloseDialog: DestroyWindow leads to PostNcDestroy, which would
    // otherwise only set m_bReleaseWaiting, with nobody left to act on it.
    m_bReplying = false;
    // The window was destroyed during SendReply, so only the object remains to be freed.
    if (m_bReleaseWaiting) {
        delete this;
        return;
    }
    CloseDialog();
}

// Builds on m_strText, not on InitialMessage, so a member that overrides the latter loses its text
// at the first tick unless it overrides this too.
void CSkinDialog::ShowRemaining(int nRemaining) {
    CString text;
    text.Format("[%d]%s", nRemaining, m_strText.GetString());
    SetDlgItemText(IDC_DLG_TEXT, text);
    // The static paints its text without a background, so the old digits would stay under the new
    // ones if the skin were not drawn again.
    InvalidateControl(IDC_DLG_TEXT);
}

short CSkinDialog::RoundCounter() {
    const CBaseDiagram* pDiagram = CSingletonDiagramFactory::GetInstance();
    return pDiagram != nullptr ? pDiagram->GetRound() : 0;
}

void CSkinDialog::InvalidateControl(int nId) {
    CWnd* pControl = GetDlgItem(nId);
    if (pControl == nullptr) {
        return;
    }
    CRect rect;
    pControl->GetWindowRect(&rect);
    ScreenToClient(&rect);
    InvalidateRect(&rect, TRUE);
}

void CSkinDialog::OnOK() {
    if (m_bModal) {
        CDialog::OnOK();
    }
}

void CSkinDialog::OnCancel() {
    // The modal path ends the run directly, without going through ReplyAndClose.
    if (m_bModal) {
        CDialog::OnCancel();
    } else {
        OnDialogButton(ID_DLG_REFUSE);
    }
}

void CSkinDialog::PaintSkin(CDC* pDC) {
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) {
        return;
    }
    HBITMAP hSkin = GetDialogBitmap(IDB_DLG_SKIN);
    if (hSkin == nullptr) {
        return;
    }
    CBitmap* pSkin = CBitmap::FromHandle(hSkin);
    CBitmap* pOld = memory.SelectObject(pSkin);
    BITMAP bm{};
    pSkin->GetBitmap(&bm);
    const int bw = bm.bmWidth;
    const int bh = bm.bmHeight;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    constexpr int kCell = 45;

    // The left corner piece, edge pieces while at least a cell is left, then the right corner piece
    // against the right edge.
    auto row = [&](int y, int sy) {
        // For W = 220, cells start at 0, 45, 90 and 135; at 180 only 40 pixels are left, so the
        // right corner goes to 175 and covers 5 pixels of its neighbour. The test includes x == W
        // so that an exact multiple such as 225 still gets its right corner, drawn over the last
        // edge piece.
        for (int x = 0; x <= W; x += kCell) {
            if (W - x >= kCell) {
                pDC->BitBlt(x, y, kCell, kCell, &memory, x == 0 ? 0 : kCell, sy, SRCCOPY);
            } else {
                pDC->BitBlt(W - kCell, y, kCell, kCell, &memory, bw - kCell, sy, SRCCOPY);
                break;
            }
        }
    };
    row(0, 0);
    if (H >= 2 * kCell) {
        // For H = 115 one middle row is drawn, at 45; the bottom row then goes to 70 and covers
        // its lower 20 pixels, so it has to be drawn last.
        for (int y = kCell; y <= H - kCell; y += kCell) {
            row(y, kCell);
        }
    }
    row(H - kCell, bh - kCell);

    CFont* pOldFont = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kCaptionColour);
    pDC->TextOut(10, 8, PaintedCaption());
    pDC->SelectObject(pOldFont);
    memory.SelectObject(pOld);
}

// Composes the skin off screen and copies it in one step, so the redraw at each tick does not
// flicker. TRUE tells Windows that no further erasing is needed.
BOOL CSkinDialog::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap buffer;
    if (memory.CreateCompatibleDC(pDC) &&
        buffer.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) {
        CBitmap* pOld = memory.SelectObject(&buffer);
        PaintSkin(&memory);
        pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(pOld);
    }
    return TRUE;
}

HBRUSH CSkinDialog::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kStaticTextColour);
        // The hollow brush leaves the skin visible behind the static's text.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return m_controlBrush;
}

void CSkinDialog::OnLButtonDown(UINT nFlags, CPoint) {
    // The flags of a real mouse press are MK_ bits, which together stay below 128, so they cannot
    // be taken for ids 8001 to 8005.
    if (nFlags >= static_cast<UINT>(ID_DLG_AGREE) && nFlags <= static_cast<UINT>(ID_DLG_OPTION2)) {
        // Has to come before OnDialogButton, since afterwards the object may no longer exist.
        Default();
        // May release the dialog.
        OnDialogButton(static_cast<int>(nFlags));
        return;
    }
    GetCursorPos(&m_ptDrag);
    m_bDragging = 1;
    Default();
}

void CSkinDialog::OnMouseMove(UINT nFlags, CPoint) {
    if (!m_bDragging) {
        Default();
        return;
    }
    // A drag whose release went elsewhere ends at the first move without the button.
    if ((nFlags & MK_LBUTTON) == 0) {
        EndDrag();
        return;
    }
    SetCapture();
    CRect window;
    GetWindowRect(&window);
    CPoint cursor;
    GetCursorPos(&cursor);
    // Works in screen coordinates, because client coordinates shift with the window being moved. A
    // cursor going from 400 to 407 takes a left edge of 100 to 107; storing the cursor afterwards
    // makes the next step add only the new movement.
    SetWindowPos(nullptr, window.left + cursor.x - m_ptDrag.x, window.top + cursor.y - m_ptDrag.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    m_ptDrag = cursor;
}

void CSkinDialog::OnLButtonUp(UINT, CPoint) {
    if (m_bDragging) {
        EndDrag();
    }
    Default();
}

void CSkinDialog::OnCaptureChanged(CWnd* pWnd) {
    // SetCapture is repeated at each drag move, so a change that names this window must not end
    // the drag.
    if (pWnd != this) {
        m_bDragging = 0;
    }
    Default();
}

void CSkinDialog::EndDrag() {
    m_bDragging = 0;
    // A press without a move never took the capture, and another window's capture must be left
    // alone.
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
}

void CSkinDialog::OnTimer(UINT_PTR) {
    // KillTimer does not remove a tick that is already queued, so one can still arrive while
    // SendReply runs a message loop.
    if (m_bReplying) {
        return;
    }
    ++m_nElapsed;
    // With 30 seconds the first tick shows 29, the 29th shows 1 and the 30th refuses.
    const int nRemaining = CountdownSeconds() - m_nElapsed;
    if (nRemaining <= 0) {
        ReplyAndClose(ID_DLG_REFUSE);
        return;
    }
    ShowRemaining(nRemaining);
    Default();
}

void CSkinDialog::PostNcDestroy() {
    ReleaseButtons();
    if (m_bModal) {
        return;
    }
    if (m_bReplying) {
        m_bReleaseWaiting = true;
        return;
    }
    delete this;
}
