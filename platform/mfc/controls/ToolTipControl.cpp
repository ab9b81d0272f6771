#include "platform/mfc/controls/ToolTipControl.h"

#include <algorithm>

#include "platform/mfc/controls/ControlPaint.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kWatchTimer = 3;
constexpr UINT kWatchPeriod = 100;
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 2;
constexpr int kBelowPointer = 20;

}  // namespace

CToolTipControl::CToolTipControl(HWND hwnd)
    : CControlWindow(hwnd),
      m_hOwnFont(CreateFont(12, 6, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体")) {
    m_hFont = m_hOwnFont;
    // A tip is always framed, however its window was asked for.
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | static_cast<LONG>(WS_BORDER));
}

CToolTipControl::~CToolTipControl() {
    DeleteObject(m_hOwnFont);
}

LRESULT CToolTipControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
    switch (message) {
        case TTM_ADDTOOL:
        case TTM_UPDATETIPTEXT: {
            if (info == nullptr || (info->uFlags & TTF_IDISHWND) == 0) {
                return FALSE;
            }
            auto window = reinterpret_cast<HWND>(info->uId);
            Tool* tool = Find(window);
            if (tool == nullptr) {
                if (message == TTM_UPDATETIPTEXT) {
                    return FALSE;
                }
                m_tools.push_back(Tool{window, ""});
                tool = &m_tools.back();
            }
            tool->text = info->lpszText;
            if (m_bShown && window == m_hCurrent) {
                Show();
            }
            return TRUE;
        }
        case TTM_DELTOOL:
            if (info != nullptr) {
                auto window = reinterpret_cast<HWND>(info->uId);
                if (window == m_hCurrent) {
                    Hide();
                    m_hCurrent = nullptr;
                }
                std::erase_if(m_tools, [window](const Tool& t) { return t.window == window; });
            }
            return 0;
        case TTM_RELAYEVENT:
            if (lParam != 0) {
                Relay(*reinterpret_cast<const MSG*>(lParam));
            }
            return 0;
        case TTM_POP:
            Hide();
            m_hCurrent = nullptr;
            return 0;
        case WM_TIMER:
            if (wParam == kShowTimer) {
                KillTimer(m_hWnd, kShowTimer);
                if (m_hCurrent != nullptr && PointerOver(m_hCurrent)) {
                    Show();
                }
            } else if (wParam == kPopTimer) {
                Hide();
                m_bPopped = true;
            } else if (wParam == kWatchTimer && !PointerOver(m_hCurrent)) {
                Hide();
                m_hCurrent = nullptr;
            }
            return 0;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        default:
            return CControlWindow::Handle(message, wParam, lParam);
    }
}

CToolTipControl::Tool* CToolTipControl::Find(HWND window) {
    for (Tool& t : m_tools) {
        if (t.window == window) {
            return &t;
        }
    }
    return nullptr;
}

bool CToolTipControl::PointerOver(HWND window) const {
    CRect rect;
    POINT pointer;
    return GetWindowRect(window, &rect) && GetCursorPos(&pointer) && rect.PtInRect(pointer) &&
           IsWindowVisible(window);
}

void CToolTipControl::Relay(const MSG& msg) {
    if (msg.message != WM_MOUSEMOVE) {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
            Hide();
            m_bPopped = true;
        }
        return;
    }
    HWND tool = Find(msg.hwnd) != nullptr ? msg.hwnd : nullptr;
    if (tool != m_hCurrent) {
        Hide();
        m_hCurrent = tool;
        m_bPopped = false;
    }
    if (tool != nullptr && !m_bShown && !m_bPopped) {
        // Every move starts the wait again: the tip comes once the pointer rests.
        SetTimer(m_hWnd, kShowTimer, kInitialDelay, nullptr);
    }
}

void CToolTipControl::Show() {
    Tool* tool = Find(m_hCurrent);
    if (tool == nullptr || tool->text.IsEmpty()) {
        return;
    }
    CFontDc dc(*this);
    const int width = CControlPaint::TextWidth(dc, tool->text.GetString(), tool->text.GetLength());
    const int height = CControlPaint::LineHeight(dc);
    const CRect frame = DefaultFrameInsets(Style(), static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)));
    const int cx = width + 2 * kPaddingX + frame.left + frame.right;
    const int cy = height + 2 * kPaddingY + frame.top + frame.bottom;
    POINT pointer;
    GetCursorPos(&pointer);
    const int x = std::clamp<int>(pointer.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cx));
    int y = pointer.y + kBelowPointer;
    if (y + cy > GetSystemMetrics(SM_CYSCREEN)) {
        y = std::max<int>(0, pointer.y - cy);
    }
    SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    m_bShown = true;
    SetTimer(m_hWnd, kPopTimer, kAutoPopDelay, nullptr);
    SetTimer(m_hWnd, kWatchTimer, kWatchPeriod, nullptr);
}

void CToolTipControl::Hide() {
    KillTimer(m_hWnd, kShowTimer);
    KillTimer(m_hWnd, kPopTimer);
    KillTimer(m_hWnd, kWatchTimer);
    if (m_bShown) {
        m_bShown = false;
        ShowWindow(m_hWnd, SW_HIDE);
    }
}

void CToolTipControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectFont(dc);
    CControlPaint::Fill(dc, Client(), GetSysColor(COLOR_INFOBK));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    if (const Tool* tool = Find(m_hCurrent)) {
        TextOut(dc, kPaddingX, kPaddingY, tool->text.GetString(), tool->text.GetLength());
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}
