#include "platform/mfc/controls/StaticControl.h"

#include "platform/mfc/controls/ControlPaint.h"

LRESULT CStaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            if ((Style() & SS_NOTIFY) == 0) {
                return HTTRANSPARENT;
            }
            break;
        default:
            break;
    }
    return CControlWindow::Handle(message, wParam, lParam);
}

void CStaticControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectFont(dc);
    const CRect client = Client();
    FillRect(dc, &client, CtlColor(dc, WM_CTLCOLORSTATIC));
    if (!IsEnabled()) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const DWORD align = Style() & SS_TYPEMASK;
    const int lineHeight = CControlPaint::LineHeight(dc);
    int y = 0;
    for (const CString& line :
         CControlPaint::Lines(dc, CControlPaint::WithoutMnemonics(Text()), client.Width(), true)) {
        CRect row(0, y, client.right, y + lineHeight);
        UINT format = DT_SINGLELINE | (align == SS_CENTER  ? DT_CENTER
                                       : align == SS_RIGHT ? DT_RIGHT
                                                           : DT_LEFT);
        DrawText(dc, line.GetString(), line.GetLength(), &row, format);
        y += lineHeight;
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}
