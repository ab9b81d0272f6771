#include "platform/controls/HtmlView.h"

#include "platform/mfc/controls/ControlPaint.h"

IMPLEMENT_DYNCREATE(CHtmlView, CWnd)

namespace {

constexpr COLORREF kBackground = RGB(236, 236, 236);
constexpr COLORREF kFrame = RGB(160, 160, 160);
constexpr COLORREF kInk = RGB(96, 96, 96);
constexpr int kPadding = 4;

}  // namespace

void CHtmlView::Navigate(LPCSTR url) {
    m_strUrl = url != nullptr ? url : "";
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

BOOL CHtmlView::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers everything
}

void CHtmlView::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    CControlPaint::Fill(dc, client, kBackground);
    CControlPaint::Ring(dc, client, kFrame, kFrame);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kInk);
    // The address, wrapped, centred as a block.
    CRect room = client;
    room.DeflateRect(kPadding, kPadding);
    const std::vector<CString> lines = CControlPaint::Lines(dc, m_strUrl, room.Width(), true);
    const int height = CControlPaint::LineHeight(dc);
    int y = room.top + std::max(0, (room.Height() - height * static_cast<int>(lines.size())) / 2);
    for (const CString& line : lines) {
        CRect row(room.left, y, room.right, y + height);
        DrawText(dc, line.GetString(), line.GetLength(), &row, DT_CENTER | DT_SINGLELINE);
        y += height;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(m_hWnd, &ps);
}
