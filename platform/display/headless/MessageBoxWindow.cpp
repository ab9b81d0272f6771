/*
 * Builds, shows and paints a message box, laying everything out once in the constructor. The text
 * is split into lines and measured, the buttons are placed in a centred row beneath it, and the
 * client size that results is widened by the frame to get the window's size. The window finds its
 * object through its user data, which is set once the window exists and cleared before it is
 * destroyed. Buttons are only drawn: the window procedure handles painting alone and leaves all
 * other messages to the default procedure.
 */
#include "platform/display/headless/MessageBoxWindow.h"

#include <algorithm>

#include "platform/base/MessageBoxEntry.h"
#include "platform/gdi/Gdi.h"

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

// The static local registers the class on the first call only; later boxes reuse it, so the
// procedure given first is the one that counts.
void RegisterBoxClass(WNDPROC proc) {
    static const bool registered = [proc] {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kClassName;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

struct Choice {
    const char* label;
    int answer;
};

// Buttons from left to right. A type without a case of its own gets the single OK button.
std::vector<Choice> ChoicesOf(UINT type) {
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

// Starts with one line, so empty text still takes up a line's height. Carriage returns are
// dropped: "a\r\nb" gives "a" and "b", and a newline at the end adds an empty last line. The text
// must not be null.
std::vector<CString> LinesOf(const char* text) {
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

// Four strips one pixel thick, all inside the rectangle, whose right and bottom edges are
// exclusive.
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
    RegisterBoxClass(&Proc);
    HDC measure = CreateCompatibleDC(nullptr);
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
    // Three buttons need 3 * 75 + 2 * 8 = 241 pixels, so the client is 265 wide if the text is no
    // wider. A lone OK needs 75, so the minimum applies: 176 + 24 = 200, and the button starts at
    // (200 - 75) / 2 = 62.
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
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
    // If no button carries the default answer, the first one stays the default.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].answer == answer) {
            m_default = i;
        }
    }

    HWND top = owner;
    // A child window is no owner for a popup, so the search climbs to the first window that is not
    // a child. With no owner it stays null.
    while (top != nullptr && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) != 0) {
        top = GetParent(top);
    }
    CRect insets = DefaultFrameInsets(kStyle, kExStyle);
    const int cx = width + insets.left + insets.right;
    const int cy = height + insets.top + insets.bottom;
    m_hwnd = CreateWindowEx(kExStyle, kClassName, caption, kStyle, (GetSystemMetrics(SM_CXSCREEN) - cx) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - cy) / 2, cx, cy, top, nullptr, nullptr, nullptr);
    if (m_hwnd != nullptr) {
        // Must come before the window is shown and updated, as Paint is reached only through this
        // pointer. Messages sent during creation find it null and get the default handling.
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(m_hwnd, SW_SHOWNA);
        UpdateWindow(m_hwnd);
    }
}

CMessageBoxWindow::~CMessageBoxWindow() {
    // The window may be gone already, for instance through the default handling of WM_CLOSE.
    // Clearing the pointer first keeps messages sent during destruction from reaching this object.
    if (IsWindow(m_hwnd)) {
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    DeleteObject(m_font);
}

LRESULT CALLBACK CMessageBoxWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<CMessageBoxWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && box != nullptr) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        box->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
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
        CRect rc = m_buttons[i].rect;
        // The default button gets a black outline and a second, dark grey one a pixel further in.
        // The rectangle shrinks evenly on all sides, so the label stays centred.
        Outline(dc, rc, i == m_default ? RGB(0, 0, 0) : RGB(128, 128, 128));
        if (i == m_default) {
            rc.DeflateRect(1, 1);
            Outline(dc, rc, RGB(64, 64, 64));
        }
        DrawText(dc, m_buttons[i].label, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // Takes m_font out of the device context again, since the font belongs to this object and is
    // deleted with it.
    SelectObject(dc, previous);
}
