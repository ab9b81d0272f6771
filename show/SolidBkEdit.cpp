/*
 * Repaints an edit control after text changes and scrolls, and erases it by copying the matching
 * part of the skin's dialog picture.
 */
#include "show/SolidBkEdit.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Dc.h"
#include "show/ActionSkin.h"

void CSolidBkEdit::OnNotice(UINT nCode) {
    if (nCode == EN_CHANGE || nCode == EN_VSCROLL) {
        Invalidate();
    }
}

LRESULT CSolidBkEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    // The base class has scrolled already, so the repaint shows the new position.
    if (message == WM_VSCROLL) {
        Invalidate();
    }
    return result;
}

BOOL CSolidBkEdit::OnEraseBkgnd(CDC* pDC) {
    // Without a picture the box erases itself like an ordinary edit control.
    if (g_actionSkin.m_hbmWordDlg == nullptr) {
        return CEdit::OnEraseBkgnd(pDC);
    }
    CRect client;
    GetClientRect(&client);
    HDC picture = CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ pOld = SelectObject(picture, g_actionSkin.m_hbmWordDlg);
    BitBlt(pDC->GetSafeHdc(), 0, 0, client.Width(), client.Height(), picture, kSourceX, kSourceY, SRCCOPY);
    SelectObject(picture, pOld);
    DeleteDC(picture);
    return TRUE;
}
