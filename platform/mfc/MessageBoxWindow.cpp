/*
 * Lays out, shows and runs one modal box. The constructor measures the text, places the buttons,
 * creates the window and stores the object's pointer in the window's user data, where Proc finds
 * it again. Run pumps the thread's messages while Proc turns clicks and keys into m_focus and
 * m_answer; a non-zero m_answer ends the waiting loop. The destructor clears the pointer before it
 * destroys the window, so the last messages go to DefWindowProc and not to a dying object.
 */
#include "platform/mfc/MessageBoxWindow.h"

#include <algorithm>
#include <string_view>

#include "platform/base/MessageBoxEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/wm/LayerClass.h"

namespace {

const char* const kClassName = "TarvikMessageBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kMargin = 12;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMinClientWidth = 200;

// Bounds the loop under a box nobody answers, should the windows keep posting to themselves.
constexpr int kMaxDeliveredUnanswered = 10000;

struct Choice {
    const char* label;
    int answer;
};

std::vector<Choice> ChoicesOf(UINT type) {
    // The mask drops the icon and default-button bits; a type without a case here gets the single
    // OK button.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{"确定", IDOK}, {"取消", IDCANCEL}};
        case MB_YESNO:
            return {{"是", IDYES}, {"否", IDNO}};
        case MB_YESNOCANCEL:
            return {{"是", IDYES}, {"否", IDNO}, {"取消", IDCANCEL}};
        default:
            return {{"确定", IDOK}};
    }
}

std::vector<CString> LinesOf(const char* text) {
    // One empty line to begin with, so empty text still gives a line. "a\r\nb" gives "a" and "b",
    // and a line feed at the end adds an empty last line.
    std::vector<CString> lines(1);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines.emplace_back();
        } else if (*p != '\r') {
            lines.back() += *p;
        }
    }
    return lines;
}

void Fill(HDC dc, const CRect& rc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// Four fills one pixel thick, all inside rc: right and bottom are exclusive, hence the - 1.
void Outline(HDC dc, const CRect& rc, COLORREF colour) {
    Fill(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), colour);
    Fill(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), colour);
    Fill(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), colour);
    Fill(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), colour);
}

}  // namespace

CMessageBoxWindow::CMessageBoxWindow(HWND owner, const char* text, const char* caption, UINT type)
    : m_font(CreateFont(12, 6, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体")),
      m_lines(LinesOf(text)) {
    RegisterLayerClass(kClassName, &Proc, 0, GetSysColorBrush(COLOR_BTNFACE));
    HDC measure = CreateCompatibleDC(nullptr);
    // Measured with the font that Paint draws with, or the width would not fit the text.
    SelectObject(measure, m_font);
    int textWidth = 0;
    for (const CString& line : m_lines) {
        SIZE size{0, 0};
        GetTextExtentPoint32(measure, line.GetString(), line.GetLength(), &size);
        textWidth = std::max<int>(textWidth, size.cx);
    }
    DeleteDC(measure);

    std::vector<Choice> choices = ChoicesOf(type);
    const int count = static_cast<int>(choices.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // OK and Cancel make a row of 2 * 75 + 8 = 158. With text 100 wide the minimum, 200 - 24 =
    // 176, wins: the client is 200 wide and the first button starts at (200 - 158) / 2 = 21.
    const int width = std::max({textWidth, rowWidth, kMinClientWidth - 2 * kMargin}) + 2 * kMargin;
    // One line of text puts the buttons at 12 + 16 + 12 = 40 and makes the client 40 + 23 + 12 =
    // 75 high.
    const int buttonsTop = kMargin + static_cast<int>(m_lines.size()) * kLineHeight + kMargin;
    const int height = buttonsTop + kButtonHeight + kMargin;
    int x = (width - rowWidth) / 2;
    for (const Choice& c : choices) {
        m_buttons.push_back(
            Button{CRect(x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight), c.label, c.answer});
        x += kButtonWidth + kButtonGap;
    }
    const int answer = DefaultMessageBoxAnswer(type);
    // m_focus stays 0, the first button, when no button gives the default answer.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].answer == answer) {
            m_focus = i;
        }
    }

    HWND top = owner;
    // Climbs out of child windows, so that Run disables the whole top-level window and not just a
    // control in it.
    while (top != nullptr && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) != 0) {
        top = GetParent(top);
    }
    m_owner = top;
    // The layout is in client coordinates, while CreateWindowEx takes the outer size, so the frame
    // is added.
    CRect insets = DefaultFrameInsets(kStyle, kExStyle);
    const int cx = width + insets.left + insets.right;
    const int cy = height + insets.top + insets.bottom;
    m_hwnd = CreateWindowEx(kExStyle, kClassName, caption, kStyle, (GetSystemMetrics(SM_CXSCREEN) - cx) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - cy) / 2, cx, cy, top, nullptr, nullptr, nullptr);
    if (m_hwnd != nullptr) {
        // Messages sent during CreateWindowEx find no pointer yet and get the default handling. It
        // must be set before UpdateWindow, whose WM_PAINT needs the object.
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(m_hwnd, SW_SHOWNA);
        UpdateWindow(m_hwnd);
    }
}

CMessageBoxWindow::~CMessageBoxWindow() {
    // The window can be gone before the object is, for instance when it was destroyed during Run.
    if (IsWindow(m_hwnd)) {
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    DeleteObject(m_font);
}

int CMessageBoxWindow::Run(bool waitForUser) {
    // Read before any message is handled, because Tab and clicks move m_focus; here it still marks
    // the default button.
    const int fallback = m_buttons[m_focus].answer;
    if (m_hwnd == nullptr) {
        return fallback;
    }
    MSG msg;
    if (!waitForUser) {
        // The box on the screen, the loop runs what waits already; nobody here answers it.
        for (int i = 0; i < kMaxDeliveredUnanswered && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_QUIT) {
                // PeekMessage has taken WM_QUIT off the queue, so it is posted again for the outer
                // loop to see.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return fallback;
    }
    // Remembered so that an owner which was already disabled, say under another modal box, is not
    // enabled at the end.
    const bool ownerWasEnabled = m_owner != nullptr && IsWindowEnabled(m_owner);
    if (ownerWasEnabled) {
        EnableWindow(m_owner, FALSE);
    }
    SetActiveWindow(m_hwnd);
    SetFocus(m_hwnd);
    // The window test ends the loop when the box is destroyed without an answer; the fallback is
    // returned then.
    while (m_answer == 0 && IsWindow(m_hwnd)) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The outer loop ends too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (ownerWasEnabled) {
        // Done while the box still exists, since the destructor runs later: the owner can take the
        // activation before the box goes.
        EnableWindow(m_owner, TRUE);
        SetActiveWindow(m_owner);
    }
    return m_answer != 0 ? m_answer : fallback;
}

const CMessageBoxWindow* CMessageBoxWindow::FromHandle(HWND hwnd) {
    char name[32] = {};
    // The class is checked before the user data is read, because windows of other classes may keep
    // something else there.
    if (!IsWindow(hwnd) || GetClassName(hwnd, name, sizeof name) == 0 ||
        std::string_view(name) != kClassName) {
        return nullptr;
    }
    return reinterpret_cast<const CMessageBoxWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

int CMessageBoxWindow::ButtonAt(POINT point) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].rect.PtInRect(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CMessageBoxWindow::Choose(int answer) {
    // 0 stands for no answer yet, so a cancel that the box does not allow leaves Run waiting.
    if (answer != 0) {
        m_answer = answer;
    }
}

void CMessageBoxWindow::Focus(std::size_t index) {
    m_focus = index;
    // The whole client is repainted, as both the old and the new button change their frame.
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

int CMessageBoxWindow::CancelAnswer() const {
    for (const Button& b : m_buttons) {
        if (b.answer == IDCANCEL) {
            return IDCANCEL;
        }
    }
    // A lone OK button gives IDOK here, while Yes and No give 0.
    return m_buttons.size() == 1 ? m_buttons[0].answer : 0;
}

LRESULT CALLBACK CMessageBoxWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<CMessageBoxWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (box == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Only the mouse cases use the point; in other messages lParam is no position.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            box->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // Becomes -1 when the press misses the buttons, so dragging onto one and releasing
            // there chooses nothing.
            box->m_pressed = box->ButtonAt(point);
            if (box->m_pressed >= 0) {
                box->Focus(static_cast<std::size_t>(box->m_pressed));
            }
            return 0;
        case WM_LBUTTONUP: {
            // A button answers when it is pressed and released over it.
            const int at = box->ButtonAt(point);
            if (at >= 0 && at == box->m_pressed) {
                box->Choose(box->m_buttons[static_cast<std::size_t>(at)].answer);
            }
            box->m_pressed = -1;
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                box->Choose(box->m_buttons[box->m_focus].answer);
            } else if (wParam == VK_ESCAPE) {
                box->Choose(box->CancelAnswer());
            } else if (wParam == VK_TAB) {
                const std::size_t count = box->m_buttons.size();
                const bool back = GetKeyState(VK_SHIFT) < 0;
                // Adding count - 1 steps back without taking the unsigned index below zero: with
                // three buttons, Shift+Tab on the first gives (0 + 2) % 3 = 2, the last.
                box->Focus((box->m_focus + (back ? count - 1 : 1)) % count);
            }
            return 0;
        case WM_CLOSE:
            // Not passed on to DefWindowProc, which would destroy the window even where the box
            // has no cancel.
            box->Choose(box->CancelAnswer());
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void CMessageBoxWindow::Paint(HDC dc) const {
    HGDIOBJ previous = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        TextOut(dc, kMargin, kMargin + static_cast<int>(i) * kLineHeight + 2, m_lines[i].GetString(),
                m_lines[i].GetLength());
    }
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // A copy, so that shrinking it for the inner frame leaves the area ButtonAt tests
        // unchanged.
        CRect rc = m_buttons[i].rect;
        Outline(dc, rc, i == m_focus ? RGB(0, 0, 0) : RGB(128, 128, 128));
        if (i == m_focus) {
            rc.DeflateRect(1, 1);
            Outline(dc, rc, RGB(64, 64, 64));
        }
        DrawText(dc, m_buttons[i].label, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // Takes m_font out of the DC again, as a font should not be deleted while it is selected.
    SelectObject(dc, previous);
}
