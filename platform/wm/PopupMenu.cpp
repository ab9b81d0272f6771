#include "platform/wm/PopupMenu.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/wm/LayerClass.h"

namespace {

const char* const kClassName = "#32768";
// The constructor sums these heights for the window and ItemRect for the rows, so a change in how
// a row's height is picked belongs in both.
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kTextIndent = 16;
constexpr int kMinWidth = 80;

bool IsSeparator(const MenuItem& item) {
    return (item.flags & MF_SEPARATOR) != 0;
}

void Fill(HDC dc, const CRect& rc, int sysColour) {
    FillRect(dc, &rc, GetSysColorBrush(sysColour));
}

}  // namespace

CPopupMenu::CPopupMenu(std::vector<MenuItem> items, POINT at)
    : m_items(std::move(items)),
      m_font(CreateFont(12, 6, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体")) {
    RegisterLayerClass(kClassName, &Proc, 0, GetSysColorBrush(COLOR_BTNFACE));
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, m_font);
    int textWidth = 0;
    int height = 0;
    for (const MenuItem& item : m_items) {
        SIZE size{0, 0};
        GetTextExtentPoint32(measure, item.text.GetString(), item.text.GetLength(), &size);
        textWidth = std::max<int>(textWidth, size.cx);
        height += IsSeparator(item) ? kSeparatorHeight : kItemHeight;
    }
    DeleteDC(measure);
    m_nWidth = std::max(kMinWidth, textWidth + 2 * kTextIndent);

    const DWORD style = WS_POPUP | WS_BORDER;
    const CRect insets = DefaultFrameInsets(style, 0);
    const int cx = m_nWidth + insets.left + insets.right;
    const int cy = height + insets.top + insets.bottom;
    const int x = std::clamp<int>(at.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cx));
    const int y = std::clamp<int>(at.y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cy));
    m_hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "", style, x, y, cx, cy, nullptr,
                            nullptr, nullptr, nullptr);
    if (m_hwnd != nullptr) {
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
}

CPopupMenu::~CPopupMenu() {
    if (IsWindow(m_hwnd)) {
        // Cleared first, so a message sent during destruction no longer reaches this object
        // through Proc.
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    DeleteObject(m_font);
}

std::optional<UINT_PTR> CPopupMenu::Track() {
    if (m_hwnd == nullptr) {
        return std::nullopt;
    }
    ShowWindow(m_hwnd, SW_SHOWNA);
    UpdateWindow(m_hwnd);
    // The loop lasts as long as this capture: if a dispatched handler takes it away or destroys
    // the window, the loop ends with nothing chosen.
    SetCapture(m_hwnd);
    std::optional<UINT_PTR> chosen;
    MSG msg;
    while (IsWindow(m_hwnd) && GetCapture() == m_hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
            break;
        }
        const bool mine = msg.hwnd == m_hwnd;
        // Read for every message, but used only in the mouse cases, where lParam holds client
        // coordinates. Under capture these can lie outside the client area.
        CPoint point(msg.lParam);
        CRect client;
        GetClientRect(m_hwnd, &client);
        const bool inside = mine && client.PtInRect(point);
        bool done = false;
        bool taken = mine;  // the menu's own mouse messages are the menu's business
        switch (msg.message) {
            case WM_MOUSEMOVE:
                if (mine) {
                    SetHot(inside ? ItemAt(point) : -1);
                }
                break;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
                // A press anywhere but on the menu ends it, and is the menu's.
                done = !inside;
                if (inside) {
                    SetHot(ItemAt(point));
                }
                break;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
                // A release outside the menu or over a separator chooses nothing and leaves it
                // open, so a button already down when the menu appears can be let go beside it.
                if (inside && ItemAt(point) >= 0) {
                    chosen = m_items[static_cast<std::size_t>(ItemAt(point))].id;
                    done = true;
                }
                break;
            case WM_KEYDOWN:
                if (msg.wParam == VK_ESCAPE) {
                    done = true;
                } else if (msg.wParam == VK_UP || msg.wParam == VK_DOWN) {
                    Step(msg.wParam == VK_UP ? -1 : 1);
                } else if (msg.wParam == VK_RETURN && m_nHot >= 0) {
                    chosen = m_items[static_cast<std::size_t>(m_nHot)].id;
                    done = true;
                }
                taken = true;  // keys belong to the menu while it shows
                break;
            case WM_KEYUP:
            case WM_CHAR:
                taken = true;
                break;
            default:
                // Of the remaining messages only the menu's own mouse ones are held back. Its
                // WM_PAINT has to go on to DispatchMessage, or a new highlight would not be drawn.
                taken = taken && msg.message >= WM_MOUSEMOVE && msg.message <= WM_MOUSEWHEEL;
                break;
        }
        // Leaves before the dispatch below, so a press that cancels the menu does not also act on
        // another window.
        if (done) {
            break;
        }
        if (taken) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
    ShowWindow(m_hwnd, SW_HIDE);
    return chosen;
}

LRESULT CALLBACK CPopupMenu::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* menu = reinterpret_cast<CPopupMenu*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && menu != nullptr) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        menu->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Rows stack down from the client top: after an item and a separator the third row starts at 18 +
// 8 = 26 and, if an item, ends at 44. The index must be below m_items.size().
CRect CPopupMenu::ItemRect(std::size_t index) const {
    int top = 0;
    for (std::size_t i = 0; i < index; ++i) {
        top += IsSeparator(m_items[i]) ? kSeparatorHeight : kItemHeight;
    }
    return CRect(0, top, m_nWidth, top + (IsSeparator(m_items[index]) ? kSeparatorHeight : kItemHeight));
}

int CPopupMenu::ItemAt(CPoint client) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!IsSeparator(m_items[i]) && ItemRect(i).PtInRect(client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CPopupMenu::SetHot(int index) {
    // Moves within one row cost no repaint. The invalidation only marks the window; Paint runs
    // when the loop dispatches WM_PAINT.
    if (index != m_nHot) {
        m_nHot = index;
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void CPopupMenu::Step(int direction) {
    const int count = static_cast<int>(m_items.size());
    int index = m_nHot;
    // With nothing hot, down starts at the first row and up at the last. Otherwise the index
    // wraps: among 4 rows, up from 0 gives (0 - 1 + 4) % 4 = 3. The limit on tries ends the search
    // when all rows are separators, and an empty menu never reaches the modulo.
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
        if (!IsSeparator(m_items[static_cast<std::size_t>(index)])) {
            SetHot(index);
            return;
        }
    }
}

void CPopupMenu::Paint(HDC dc) const {
    HGDIOBJ previous = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CRect rc = ItemRect(i);
        if (IsSeparator(m_items[i])) {
            // In a row 8 high this is top + 3, so the shadow line lies at top + 3 and the
            // highlight line directly below it at top + 4.
            const int y = rc.top + rc.Height() / 2 - 1;
            Fill(dc, CRect(1, y, rc.right - 1, y + 1), COLOR_BTNSHADOW);
            Fill(dc, CRect(1, y + 1, rc.right - 1, y + 2), COLOR_BTNHIGHLIGHT);
            continue;
        }
        const bool hot = static_cast<int>(i) == m_nHot;
        Fill(dc, rc, hot ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text(kTextIndent, rc.top, rc.right, rc.bottom);
        DrawText(dc, m_items[i].text.GetString(), m_items[i].text.GetLength(), &text,
                 DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(dc, previous);
}
