#include "platform/mfc/controls/RowsControl.h"

#include <algorithm>

#include "platform/mfc/controls/ControlPaint.h"

namespace {

constexpr int kRowPadding = 3;
constexpr int kIndent = 4;
constexpr int kWheelRows = 3;
constexpr int kWheelDelta = 120;

}  // namespace

LRESULT CRowsControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT: {
            LRESULT result = CControlWindow::Handle(message, wParam, lParam);
            RowsChanged();
            return result;
        }
        case WM_SIZE:
            RowsChanged();
            return 0;
        case WM_KEYDOWN: {
            const int count = Count();
            const int current = Current();
            int target = current;
            switch (wParam) {
                case VK_UP:
                    target = current < 0 ? 0 : current - 1;
                    break;
                case VK_DOWN:
                    target = current + 1;
                    break;
                case VK_PRIOR:
                    target = current - VisibleRows();
                    break;
                case VK_NEXT:
                    target = current + VisibleRows();
                    break;
                case VK_HOME:
                    target = 0;
                    break;
                case VK_END:
                    target = count - 1;
                    break;
                default:
                    PassDialogKey(static_cast<UINT>(wParam));
                    return 0;
            }
            target = std::clamp(target, 0, count - 1);
            if (count > 0 && target != current) {
                Choose(target, TVC_BYKEYBOARD);
            }
            return 0;
        }
        case WM_CHAR:
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(m_hWnd);
            int row = RowAt(CPoint(lParam));
            if (row >= 0 && row != Current()) {
                Choose(row, TVC_BYMOUSE);
            }
            if (message == WM_LBUTTONDBLCLK && IsWindow(m_hWnd)) {
                OnRowMouse(message, row);
            }
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            if (m_rows.Follow(m_hWnd, message, lParam)) {
                return 0;
            }
            if (message == WM_RBUTTONDOWN) {
                SetFocus(m_hWnd);
            }
            OnRowMouse(message, RowAt(CPoint(lParam)));
            return 0;
        case WM_MOUSEMOVE:
        case WM_CAPTURECHANGED:
            m_rows.Follow(m_hWnd, message, lParam);
            return 0;
        case WM_MOUSEWHEEL: {
            const short delta = static_cast<short>(HIWORD(wParam));
            ScrollTo(m_rows.First() - delta / kWheelDelta * kWheelRows);
            return 0;
        }
        case WM_VSCROLL:
            ScrollTo(m_rows.FirstAfter(LOWORD(wParam), HIWORD(wParam)));
            return 0;
        default:
            break;
    }
    return HandleScrolled(
        m_rows, [](HDC) { return GetSysColorBrush(COLOR_WINDOW); }, message, wParam, lParam);
}

int CRowsControl::RowHeight() const {
    CFontDc dc(*this);
    return CControlPaint::LineHeight(dc) + kRowPadding;
}

int CRowsControl::VisibleRows() const {
    return std::max(1, Client().Height() / RowHeight());
}

int CRowsControl::RowAt(CPoint point) const {
    if (!Client().PtInRect(point)) {
        return -1;
    }
    int row = m_rows.First() + point.y / RowHeight();
    return row < Count() ? row : -1;
}

void CRowsControl::RowsChanged() {
    // The bar is shown only while the rows do not fit; showing it narrows the client.
    const bool needed = Count() > VisibleRows();
    if (needed != ((Style() & WS_VSCROLL) != 0)) {
        SetWindowLong(m_hWnd, GWL_STYLE,
                      static_cast<LONG>(needed ? (Style() | WS_VSCROLL) : (Style() & ~WS_VSCROLL)));
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    m_rows.SetRange(Count(), VisibleRows(), m_rows.First());
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CRowsControl::EnsureVisible(int row) {
    if (row < 0) {
        return;
    }
    if (row < m_rows.First()) {
        ScrollTo(row);
    } else if (row >= m_rows.First() + VisibleRows()) {
        ScrollTo(row - VisibleRows() + 1);
    }
}

void CRowsControl::ScrollTo(int first) {
    const int before = m_rows.First();
    m_rows.SetRange(Count(), VisibleRows(), first);
    if (m_rows.First() != before) {
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void CRowsControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectFont(dc);
    SetBkMode(dc, TRANSPARENT);
    const CRect client = Client();
    const int height = RowHeight();
    const bool focused = HasFocus();
    const int current = Current();
    for (int row = m_rows.First(), y = 0; row < Count() && y < client.bottom; ++row, y += height) {
        const CString text = RowText(row);
        COLORREF ink = IsEnabled() ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
        const int width = CControlPaint::TextWidth(dc, text.GetString(), text.GetLength());
        CRect cell(kIndent - 2, y, std::min<int>(kIndent + width + 2, client.right), y + height);
        if (row == current && (focused || ShowsCurrentUnfocused())) {
            CControlPaint::Fill(dc, cell,
                                focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
            if (focused) {
                ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
                CControlPaint::FocusFrame(dc, cell);
            }
        }
        SetTextColor(dc, ink);
        CRect line(kIndent, y, client.right, y + height);
        DrawText(dc, text.GetString(), text.GetLength(), &line, DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}
