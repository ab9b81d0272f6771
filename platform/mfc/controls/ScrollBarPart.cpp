#include "platform/mfc/controls/ScrollBarPart.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/controls/ControlPaint.h"

namespace {

constexpr int kMinThumb = 8;

int Width() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

bool HasBar(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

CPoint WindowPoint(HWND hwnd, POINT screen) {
    CRect window;
    GetWindowRect(hwnd, &window);
    return CPoint(screen.x - window.left, screen.y - window.top);
}

}  // namespace

void CScrollBarPart::SetRange(int count, int page, int first) {
    m_nCount = std::max(count, 0);
    m_nPage = std::max(page, 1);
    m_nFirst = std::clamp(first, 0, LastFirst());
}

int CScrollBarPart::FirstAfter(int request, int thumbRow) const {
    int first = m_nFirst;
    switch (request) {
        case SB_LINEUP:
            first -= 1;
            break;
        case SB_LINEDOWN:
            first += 1;
            break;
        case SB_PAGEUP:
            first -= m_nPage;
            break;
        case SB_PAGEDOWN:
            first += m_nPage;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            first = thumbRow;
            break;
        case SB_TOP:
            first = 0;
            break;
        case SB_BOTTOM:
            first = LastFirst();
            break;
        default:
            break;
    }
    return std::clamp(first, 0, LastFirst());
}

std::optional<LRESULT> CScrollBarPart::NonClient(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                 const std::function<LRESULT()>& frame) {
    const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_NCCALCSIZE: {
            LRESULT result = frame();
            RECT& client = wParam != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                       : *reinterpret_cast<RECT*>(lParam);
            if (HasBar(hwnd)) {
                client.right = std::max<LONG>(client.left, client.right - Width());
            }
            return result;
        }
        case WM_NCPAINT: {
            LRESULT result = frame();
            Paint(hwnd);
            return result;
        }
        case WM_NCHITTEST:
            return HasBar(hwnd) && Strip(hwnd).PtInRect(WindowPoint(hwnd, screen)) ? HTVSCROLL : frame();
        case WM_NCLBUTTONDOWN:
            if (wParam != HTVSCROLL) {
                return std::nullopt;
            }
            Press(hwnd, screen);
            return 0;
        default:
            return std::nullopt;
    }
}

CRect CScrollBarPart::Strip(HWND hwnd) {
    CRect window;
    GetWindowRect(hwnd, &window);
    CRect client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int left = origin.x - window.left + client.Width();
    const int top = origin.y - window.top;
    return CRect(left, top, left + Width(), top + client.Height());
}

CRect CScrollBarPart::Thumb(const CRect& strip) const {
    const int width = strip.Width();
    CRect track(strip.left, strip.top + width, strip.right, strip.bottom - width);
    if (m_nCount <= m_nPage || track.Height() < kMinThumb) {
        return CRect();
    }
    const int height = std::max(kMinThumb, track.Height() * m_nPage / m_nCount);
    const int top = track.top + (track.Height() - height) * m_nFirst / std::max(1, LastFirst());
    return CRect(track.left, top, track.right, top + height);
}

int CScrollBarPart::RowAt(const CRect& strip, int y) const {
    const int width = strip.Width();
    const int trackTop = strip.top + width;
    const int room = strip.Height() - 2 * width - Thumb(strip).Height();
    if (room <= 0) {
        return m_nFirst;
    }
    return std::clamp((y - m_nGrip - trackTop) * LastFirst() / room, 0, LastFirst());
}

void CScrollBarPart::Paint(HWND hwnd) const {
    if (!HasBar(hwnd)) {
        return;
    }
    const CRect strip = Strip(hwnd);
    if (strip.IsRectEmpty()) {
        return;
    }
    HDC dc = GetWindowDC(hwnd);
    const int width = strip.Width();
    const bool active = m_nCount > m_nPage && IsWindowEnabled(hwnd);
    const COLORREF arrow = active ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    CControlPaint::Fill(dc, strip, RGB(236, 234, 230));
    CRect up(strip.left, strip.top, strip.right, strip.top + std::min(width, strip.Height() / 2));
    CRect down(strip.left, std::max(strip.bottom - width, strip.top + strip.Height() / 2), strip.right,
               strip.bottom);
    CControlPaint::ButtonFace(dc, up, false);
    CControlPaint::Arrow(dc, up, true, arrow);
    CControlPaint::ButtonFace(dc, down, false);
    CControlPaint::Arrow(dc, down, false, arrow);
    CRect thumb = Thumb(strip);
    if (active && !thumb.IsRectEmpty()) {
        CControlPaint::ButtonFace(dc, thumb, false);
    }
    ReleaseDC(hwnd, dc);
}

void CScrollBarPart::Press(HWND hwnd, POINT screen) {
    if (m_nCount <= m_nPage || !IsWindowEnabled(hwnd)) {
        return;
    }
    const CRect strip = Strip(hwnd);
    const CPoint p = WindowPoint(hwnd, screen);
    const CRect thumb = Thumb(strip);
    int request = SB_ENDSCROLL;
    if (p.y < strip.top + strip.Width()) {
        request = SB_LINEUP;
    } else if (p.y >= strip.bottom - strip.Width()) {
        request = SB_LINEDOWN;
    } else if (p.y < thumb.top) {
        request = SB_PAGEUP;
    } else if (p.y >= thumb.bottom) {
        request = SB_PAGEDOWN;
    } else {
        m_bDragging = true;
        m_nGrip = p.y - thumb.top;
        SetCapture(hwnd);
        return;
    }
    SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(request), 0), 0);
    SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

bool CScrollBarPart::Follow(HWND hwnd, UINT message, LPARAM lParam) {
    if (!m_bDragging) {
        return false;
    }
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &screen);
            const int row = RowAt(Strip(hwnd), WindowPoint(hwnd, screen).y);
            if (message == WM_MOUSEMOVE) {
                SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(row)), 0);
                return true;
            }
            m_bDragging = false;
            ReleaseCapture();
            SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(row)), 0);
            SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
            return true;
        }
        case WM_CAPTURECHANGED:
            m_bDragging = false;
            return false;
        default:
            return false;
    }
}
