/*
 * Runs a hint window that owns itself from creation to deletion. ShowModeless creates it, and
 * OnInitDialog prepares the window and starts the timer. The timer or a click then leads to
 * CloseNotice, where DestroyWindow brings on PostNcDestroy and with it the delete. The object must
 * therefore come from new, and its opener cannot count on the pointer after ShowModeless.
 */
#include "ui/DialogTest.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/res/ResourceLibrary.h"
#include "platform/wm/User32Library.h"
#include "ui/SkinDialog.h"

CDialogTest::CDialogTest(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDialogTest::ShowModeless() {
    if (!Create(IDD, AfxGetMainWnd())) {
        // m_bOwnsItself is still false here, so PostNcDestroy has not deleted the object and this
        // is the only delete.
        delete this;
        return;
    }
    m_bOwnsItself = true;
    ShowWindow(SW_SHOW);
}

BOOL CDialogTest::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool bTopmost = (GetExStyle() & WS_EX_TOPMOST) != 0;
    SetWindowPos(bTopmost ? &wndNoTopMost : &wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_nAlpha = 150;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() ^ WS_EX_LAYERED));
    // Looked up at run time: without the function the notice shows opaque.
    using SetLayeredProc = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
    if (HMODULE hUser32 = LoadLibrary("User32.DLL")) {
        if (auto setLayered =
                reinterpret_cast<SetLayeredProc>(GetProcAddress(hUser32, "SetLayeredWindowAttributes"))) {
            setLayered(m_hWnd, 0, m_nAlpha, LWA_ALPHA);
        }
    }
    SetDlgItemText(IDC_DLG_TEXT, m_strText);
    m_nTicks = 0;
    SetTimer(FADE_TIMER, 1000);
    return TRUE;
}

BOOL CDialogTest::OnEraseBkgnd(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    CBrush brush(RGB(20, 50, 240));
    CBrush* pOld = pDC->SelectObject(&brush);
    // Filling the clip box is enough, since nothing outside it can be drawn in this pass.
    pDC->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    pDC->SelectObject(pOld);
    return TRUE;
}

void CDialogTest::OnPaint() {
    // Nothing is drawn here, but constructing the CPaintDC validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
}

HBRUSH CDialogTest::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) {
    pDC->SetBkMode(TRANSPARENT);
    if (nCtlColor != CTLCOLOR_BTN) {
        pDC->SetTextColor(RGB(255, 255, 255));
    }
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CDialogTest::OnTimer(UINT_PTR) {
    ++m_nTicks;
    if (m_nTicks > 10) {
        CloseNotice();
        // The object may already be deleted at this point, so no member may be touched after
        // CloseNotice.
        return;
    }
    CString text;
    text.Format("%s  [%d]", m_strText.GetString(), 10 - m_nTicks);
    SetDlgItemText(IDC_DLG_TEXT, text);
    // The text control has a null brush and erases nothing itself. Both the dialog's background
    // and the control are redrawn, or the old count would show through the new one.
    Invalidate(TRUE);
    if (CWnd* pText = GetDlgItem(IDC_DLG_TEXT)) {
        pText->Invalidate(TRUE);
    }
}

void CDialogTest::OnLButtonDown(UINT, CPoint) {
    CloseNotice();
}

void CDialogTest::CloseNotice() {
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        return;
    }
    KillTimer(FADE_TIMER);
    EndDialog(IDCANCEL);
    // Releases the object.
    DestroyWindow();
}

void CDialogTest::PostNcDestroy() {
    // This is the framework's last call for the window, so no later message can reach the deleted
    // object.
    if (m_bOwnsItself) {
        delete this;
    }
}
