/*
 * Turns raw mouse and keyboard events into window messages and keeps the focus, activation,
 * capture, leave tracking and cursor. The Queue calls only append to m_raw; TakeInput converts an
 * event when a message is asked for, so the hit test and the focus are those of that moment. Hit
 * tests and focus changes send messages, whose handlers may destroy windows or change this state,
 * so handles are stored and looked up again through LiveRecord. The free functions at the end are
 * the Win32 calls over the one instance.
 */
#include "platform/wm/InputManager.h"

#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/wm/MessageLoop.h"

namespace {

// Milliseconds, as GetTickCount counts; a gap of exactly 500 still makes a double click.
constexpr DWORD kDoubleClickTime = 500;

// The standard cursors are fixed handles named after their ids.
HCURSOR StandardCursor(LPCSTR id) {
    return reinterpret_cast<HCURSOR>(const_cast<char*>(id));
}

WPARAM ButtonFlag(MouseButton button) {
    return button == MouseButton::Left ? MK_LBUTTON : MK_RBUTTON;
}

UINT ClientMessage(MouseButton button, bool down, bool doubleClick) {
    if (button == MouseButton::Left) {
        return !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
    return !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
}

UINT NonClientMessage(MouseButton button, bool down, bool doubleClick) {
    // The non-client button messages follow each other in the same order as the client ones, so a
    // fixed shift converts them: WM_RBUTTONUP 0x205 - 0x201 + 0xA1 = 0xA5, which is
    // WM_NCRBUTTONUP.
    return ClientMessage(button, down, doubleClick) - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

LPARAM PackPoint(POINT p) {
    // Each coordinate keeps its low 16 bits: -5 is stored as 0xFFFB, and the reader must take it
    // as a signed 16-bit value to get -5 back.
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// The character a key gives, for the keys whose character does not depend on the keyboard layout.
int KeyCharacter(UINT vk) {
    switch (vk) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_SPACE:
            return static_cast<int>(vk);
        default:
            // The key codes of digits and letters equal their ASCII capitals, so 'A' (65) becomes
            // 'a' (97). Letters come out in lower case whatever the Shift key does.
            if ((vk >= '0' && vk <= '9')) {
                return static_cast<int>(vk);
            }
            if (vk >= 'A' && vk <= 'Z') {
                return static_cast<int>(vk - 'A' + 'a');
            }
            return -1;
    }
}

}  // namespace

CInputManager& CInputManager::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* manager = new CInputManager;
    return *manager;
}

CInputManager::CInputManager() : m_cursor(StandardCursor(IDC_ARROW)) {}

// The pointer returned holds no share in the record. After anything that can run window code, such
// as SendMessage or Activate, look the handle up again instead of keeping the pointer.
WindowRecord* CInputManager::LiveRecord(HWND hwnd) const {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    return w != nullptr && w->life == WindowLife::Live ? w.get() : nullptr;
}

void CInputManager::QueueMouseMove(POINT screen) {
    m_raw.push_back(RawInput{RawInput::Move, MouseButton::Left, false, screen, 0});
}

void CInputManager::QueueMouseButton(MouseButton button, bool down, POINT screen) {
    m_raw.push_back(RawInput{RawInput::Button, button, down, screen, 0});
}

void CInputManager::QueueKey(UINT virtualKey, bool down) {
    m_raw.push_back(RawInput{RawInput::Key, MouseButton::Left, down, POINT{0, 0}, virtualKey});
}

void CInputManager::QueueChar(BYTE ch) {
    m_raw.push_back(RawInput{RawInput::Char, MouseButton::Left, true, POINT{0, 0}, ch});
}

// A converted message waits in m_converted until a call with remove takes it. Peeking twice
// therefore gives the same message, and Convert, which changes the button, activation and
// double-click state, runs once for an event. Events that yield no message are passed over.
bool CInputManager::TakeInput(MSG& msg, bool remove) {
    while (!m_converted && !m_raw.empty()) {
        RawInput raw = m_raw.front();
        // Taken off the queue before Convert, because a handler that runs during the conversion
        // may fetch messages itself and must not meet this event again.
        m_raw.pop_front();
        m_converted = Convert(raw);
    }
    if (!m_converted) {
        return false;
    }
    msg = *m_converted;
    if (remove) {
        m_converted.reset();
    }
    return true;
}

std::optional<MSG> CInputManager::Convert(const RawInput& raw) {
    if (raw.kind == RawInput::Move || raw.kind == RawInput::Button) {
        return ConvertMouse(raw);
    }
    if (raw.kind == RawInput::Key) {
        // Noted before the focus is looked at, so GetKeyState stays right while no window has the
        // focus and the key gives no message.
        if (raw.down) {
            m_keysDown.insert(raw.code);
        } else {
            m_keysDown.erase(raw.code);
        }
    }
    WindowRecord* focus = LiveRecord(m_focus);
    if (focus == nullptr) {
        return std::nullopt;
    }
    MSG msg{focus->hwnd, WM_CHAR, raw.code, 1, GetTickCount(), m_cursorPos};
    if (raw.kind == RawInput::Key) {
        msg.message = raw.down ? WM_KEYDOWN : WM_KEYUP;
        // The low bits are the repeat count, 1. A key-up also sets bit 30 (the key was down
        // before) and bit 31 (it is being released).
        msg.lParam = raw.down ? 1 : static_cast<LPARAM>(0xC0000001u);
    }
    return msg;
}

// The order matters: the position and the leave come first, then the button state, then the target
// and its activation, and the message last. A press thus reaches a window whose top-level window
// has already been made active.
std::optional<MSG> CInputManager::ConvertMouse(const RawInput& raw) {
    m_cursorPos = raw.point;
    int hit = HTNOWHERE;
    HWND under = HitTest(raw.point, &hit);
    // Leaving is judged by the window under the pointer, capture or not.
    if (m_tracked != nullptr && (under != m_tracked || hit != HTCLIENT)) {
        PostMessage(m_tracked, WM_MOUSELEAVE, 0, 0);
        m_tracked = nullptr;
    }
    if (raw.kind == RawInput::Button) {
        // Updated before the message is built, so a button-down message carries its own MK_ flag
        // in wParam and the button-up message no longer does.
        m_buttons = raw.down ? (m_buttons | ButtonFlag(raw.button)) : (m_buttons & ~ButtonFlag(raw.button));
    }

    // A live capture window gets the mouse wherever the pointer is, and a press then activates
    // nothing. A capture handle whose window is gone counts as no capture.
    HWND target = LiveRecord(m_capture) != nullptr ? m_capture : under;
    if (target != m_capture) {
        if (target == nullptr) {
            return std::nullopt;
        }
        if (raw.kind == RawInput::Button && raw.down) {
            WindowRecord* root = CWindowManager::Root(LiveRecord(target));
            if (root != nullptr && root->hwnd != m_active) {
                Activate(*root, true);
            }
        }
    } else {
        hit = HTCLIENT;  // a captured mouse speaks in client coordinates
    }
    // Looked up afresh, because the hit test or Activate may have let a handler destroy the
    // target.
    WindowRecord* w = LiveRecord(target);
    if (w == nullptr) {
        return std::nullopt;
    }

    DWORD now = GetTickCount();
    MSG msg{target, WM_MOUSEMOVE, m_buttons, 0, now, raw.point};
    bool client = hit == HTCLIENT;
    // Client messages carry client coordinates: the pointer at (300, 200) over a client origin of
    // (250, 180) gives (50, 20). Under capture they can be negative. Non-client messages carry
    // screen coordinates, with the hit code in wParam instead of the buttons.
    if (client) {
        CPoint origin = CWindowManager::ClientOrigin(*w);
        msg.lParam = PackPoint(POINT{raw.point.x - origin.x, raw.point.y - origin.y});
    } else {
        msg.message = WM_NCMOUSEMOVE;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = PackPoint(raw.point);
    }
    if (raw.kind == RawInput::Button) {
        // Asked for presses only, so a release leaves the remembered press alone.
        bool doubleClick = raw.down && IsDoubleClick(target, raw.button, client, raw.point, now);
        msg.message = client ? ClientMessage(raw.button, raw.down, doubleClick)
                             : NonClientMessage(raw.button, raw.down, doubleClick);
    }
    return msg;
}

bool CInputManager::IsDoubleClick(HWND target, MouseButton button, bool clientArea, POINT screen, DWORD now) {
    int halfWidth = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    int halfHeight = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // The unsigned difference also holds when the tick count wraps: a press at 0xFFFFFFF0 and one
    // at 0x10 are 32 ms apart. The distance is measured from the first press, up to half the
    // metric to either side.
    bool second = target == m_lastPress && button == m_lastButton &&
                  now - m_lastPressTime <= kDoubleClickTime &&
                  std::abs(screen.x - m_lastPressPoint.x) <= halfWidth &&
                  std::abs(screen.y - m_lastPressPoint.y) <= halfHeight;
    WindowRecord* w = LiveRecord(target);
    // The client area of a class without CS_DBLCLKS sees a second plain press.
    bool wanted = !clientArea || (w != nullptr && (w->cls->info.style & CS_DBLCLKS) != 0);
    if (second && wanted) {
        m_lastPress = nullptr;  // a third press starts over
        return true;
    }
    // A press that does not complete a double click becomes the first of a possible next pair,
    // also when the class does not want double clicks.
    m_lastPress = target;
    m_lastButton = button;
    m_lastPressTime = now;
    m_lastPressPoint = screen;
    return false;
}

namespace {

// Whether a screen point lies in the window's rectangle and, when it has one, its region.
bool InShape(const WindowRecord& w, POINT screen) {
    // The difference is the point in window coordinates, in which the region is kept too. PtInRect
    // leaves out the right and bottom edges, so a window 100 wide covers x from 0 to 99.
    CPoint p = CPoint(screen) - (CWindowManager::WindowOrigin(w) - CPoint(0, 0));
    if (!CRect(0, 0, w.rect.Width(), w.rect.Height()).PtInRect(p)) {
        return false;
    }
    return !w.region.has_value() || w.region->Contains(p.x, p.y);
}

// The deepest window of a subtree under the point that does not answer HTTRANSPARENT.
HWND HitTestIn(WindowRecord& w, POINT screen, int* hitCode) {
    // Shared pointers to a copy of the list, because the WM_NCHITTEST handlers called below may
    // destroy or reorder children during the loop. For the same reason each child's life is
    // checked when its turn comes.
    std::vector<WindowPtr> children;
    for (WindowRecord* c : w.children) {
        children.push_back(c->shared_from_this());
    }
    for (const WindowPtr& c : children) {
        // A hidden or disabled child is passed over, and the point goes to a later sibling or to
        // the parent.
        if (c->life != WindowLife::Live || (c->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) {
            continue;
        }
        if (InShape(*c, screen)) {
            if (HWND found = HitTestIn(*c, screen, hitCode)) {
                return found;
            }
        }
    }
    // The window itself is asked only when no child took the point. Its handler may destroy it,
    // hence the IsWindow check before the handle is returned.
    auto code = static_cast<int>(SendMessage(w.hwnd, WM_NCHITTEST, 0, PackPoint(screen)));
    if (code == HTTRANSPARENT || code == HTERROR || !IsWindow(w.hwnd)) {
        return nullptr;
    }
    *hitCode = code;
    return w.hwnd;
}

}  // namespace

// The first window in TopLevels order that accepts the point wins; when one declines, as with
// HTTRANSPARENT, the search goes on to the next. When the result is NULL, hitCode stays HTNOWHERE.
HWND CInputManager::HitTest(POINT screen, int* hitCode) {
    *hitCode = HTNOWHERE;
    std::vector<WindowPtr> tops;
    for (WindowRecord* t : CWindowManager::Instance().TopLevels()) {
        tops.push_back(t->shared_from_this());
    }
    for (const WindowPtr& t : tops) {
        if (t->life != WindowLife::Live || !CWindowManager::IsShown(*t) || !InShape(*t, screen)) {
            continue;
        }
        // A disabled window (the owner of a modal dialog) swallows the input.
        if ((t->style & WS_DISABLED) != 0) {
            return nullptr;
        }
        if (HWND found = HitTestIn(*t, screen, hitCode)) {
            return found;
        }
    }
    return nullptr;
}

// A stored handle whose window is no longer live reads as NULL; Active and Capture work the same
// way.
HWND CInputManager::Focus() const {
    return LiveRecord(m_focus) != nullptr ? m_focus : nullptr;
}

// Returns the window that had the focus. NULL can mean that none had it, or that hwnd is not live,
// in which case nothing changes.
HWND CInputManager::SetFocus(HWND hwnd) {
    HWND previous = Focus();
    WindowRecord* w = nullptr;
    if (hwnd != nullptr) {
        w = LiveRecord(hwnd);
        if (w == nullptr) {
            return nullptr;
        }
        WindowRecord* root = CWindowManager::Root(w);
        // Comes before the comparison with the old focus, so the top-level window is activated and
        // raised even when hwnd already has the focus. m_active is set directly, since Activate
        // would call back into SetFocus.
        if (root->hwnd != m_active) {
            m_active = root->hwnd;
            CWindowManager::Instance().BringToTop(*root);
        }
    }
    if (hwnd == previous) {
        return previous;
    }
    // Set before WM_KILLFOCUS goes out: the handler already sees the new focus, and a focus it
    // sets itself is not overwritten afterwards.
    m_focus = hwnd;
    if (previous != nullptr) {
        SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    // The old window's handler may have moved the focus on already.
    if (hwnd != nullptr && m_focus == hwnd && LiveRecord(hwnd) != nullptr) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND CInputManager::Active() const {
    return LiveRecord(m_active) != nullptr ? m_active : nullptr;
}

void CInputManager::Activate(WindowRecord& topLevel, bool raise) {
    // Holds the record through the messages SetFocus sends, whose handlers may destroy the window.
    WindowPtr keep = topLevel.shared_from_this();
    if (raise) {
        CWindowManager::Instance().BringToTop(topLevel);
    }
    // Must precede SetFocus, which raises the top-level window when it is not yet the active one;
    // a call with raise false would otherwise raise it all the same. A focus already inside this
    // window stays where it is.
    m_active = topLevel.hwnd;
    WindowRecord* focus = LiveRecord(m_focus);
    if (focus == nullptr || CWindowManager::Root(focus) != &topLevel) {
        SetFocus(topLevel.hwnd);
    }
}

void CInputManager::MoveActivationFrom(WindowRecord& window) {
    WindowRecord* active = LiveRecord(m_active);
    WindowRecord* focus = LiveRecord(m_focus);
    // Decided before SetFocus, whose WM_KILLFOCUS handler may activate another window. The check
    // after it then leaves that choice alone.
    bool activeLeaves = active != nullptr && active == &window;
    if (focus != nullptr && CWindowManager::IsDescendant(focus, &window)) {
        SetFocus(nullptr);
    }
    if (!activeLeaves || LiveRecord(m_active) != active) {
        return;
    }
    m_active = nullptr;
    WindowRecord* owner = LiveRecord(window.owner);
    // The owner takes over only when shown and enabled, and is not raised. The owner of a modal
    // dialog must therefore be enabled again before the dialog goes, or no window is active
    // afterwards.
    if (owner != nullptr && CWindowManager::IsShown(*owner) && (owner->style & WS_DISABLED) == 0) {
        Activate(*owner, false);
    }
}

// Drops the waiting events, the pressed keys and buttons and the remembered press. Focus,
// activation, capture and leave tracking stay.
void CInputManager::ForgetInput() {
    m_raw.clear();
    m_converted.reset();
    m_buttons = 0;
    m_keysDown.clear();
    m_lastPress = nullptr;
    m_lastPressTime = 0;
}

void CInputManager::WindowHidden(WindowRecord& window) {
    MoveActivationFrom(window);
}

void CInputManager::WindowGone(WindowRecord& window) {
    // Uses Find and not LiveRecord, so that a window already past its live state is still
    // recognised as long as the manager finds it.
    auto inside = [&](HWND h) {
        WindowPtr w = CWindowManager::Instance().Find(h);
        return w != nullptr && CWindowManager::IsDescendant(w.get(), &window);
    };
    if (inside(m_focus)) {
        m_focus = nullptr;  // nothing is said to a window being destroyed
    }
    if (inside(m_capture)) {
        m_capture = nullptr;
    }
    if (inside(m_tracked)) {
        m_tracked = nullptr;
    }
    if (m_lastPress != nullptr && inside(m_lastPress)) {
        m_lastPress = nullptr;
    }
    // With the focus already cleared above, no WM_KILLFOCUS goes out here, unlike in WindowHidden.
    // The owner is activated only if the window still counts as live at this point.
    MoveActivationFrom(window);
}

HWND CInputManager::Capture() const {
    return LiveRecord(m_capture) != nullptr ? m_capture : nullptr;
}

HWND CInputManager::SetCapture(HWND hwnd) {
    HWND previous = Capture();
    // A handle without a live window leaves the present capture in place; ending it takes
    // ReleaseCapture.
    if (LiveRecord(hwnd) == nullptr) {
        return previous;
    }
    m_capture = hwnd;
    if (previous != nullptr && previous != hwnd) {
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return previous;
}

void CInputManager::ReleaseCapture() {
    HWND previous = Capture();
    // Cleared before the message, so a handler that releases the capture again finds none and
    // sends nothing more.
    m_capture = nullptr;
    if (previous != nullptr) {
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    }
}

// Tracks one window at a time, and for one leave only: a new request replaces the old, and
// ConvertMouse clears it when it posts WM_MOUSELEAVE. Cancelling for a window that is not tracked
// changes nothing and still succeeds.
bool CInputManager::TrackLeave(HWND hwnd, bool cancel) {
    if (LiveRecord(hwnd) == nullptr) {
        return false;
    }
    if (cancel) {
        if (m_tracked == hwnd) {
            m_tracked = nullptr;
        }
        return true;
    }
    int hit = HTNOWHERE;
    if (HitTest(m_cursorPos, &hit) != hwnd || hit != HTCLIENT) {
        // The pointer is elsewhere already: the leave comes at once.
        PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
        m_tracked = nullptr;
        return true;
    }
    m_tracked = hwnd;
    return true;
}

HCURSOR CInputManager::SetCursor(HCURSOR cursor) {
    HCURSOR previous = m_cursor;
    m_cursor = cursor;
    return previous;
}

// ---- the input calls ----

HWND SetFocus(HWND hwnd) {
    return CInputManager::Instance().SetFocus(hwnd);
}

HWND GetFocus() {
    return CInputManager::Instance().Focus();
}

HWND SetCapture(HWND hwnd) {
    return CInputManager::Instance().SetCapture(hwnd);
}

BOOL ReleaseCapture() {
    CInputManager::Instance().ReleaseCapture();
    return TRUE;
}

HWND GetCapture() {
    return CInputManager::Instance().Capture();
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (track == nullptr || (track->dwFlags & TME_LEAVE) == 0) {
        return FALSE;
    }
    return CInputManager::Instance().TrackLeave(track->hwndTrack, (track->dwFlags & TME_CANCEL) != 0) ? TRUE
                                                                                                      : FALSE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Compares the pointers, not text, which works because the IDC_ names are integer ids made
    // into pointers.
    if (instance != nullptr || (name != IDC_ARROW && name != IDC_CROSS)) {
        return nullptr;
    }
    return StandardCursor(name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    return CInputManager::Instance().SetCursor(cursor);
}

HCURSOR GetCursor() {
    return CInputManager::Instance().Cursor();
}

SHORT GetKeyState(int virtualKey) {
    // Only the high bit is given, which makes the SHORT negative while the key is down. It
    // reflects the key events converted so far, not those still queued.
    return CInputManager::Instance().IsKeyDown(static_cast<UINT>(virtualKey)) ? static_cast<SHORT>(0x8000)
                                                                              : 0;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = CInputManager::Instance().CursorPos();
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    int hit = HTNOWHERE;
    // Sends WM_NCHITTEST and so can run window code. Over a disabled top-level window the answer
    // is NULL.
    return CInputManager::Instance().HitTest(point, &hit);
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    int ch = KeyCharacter(static_cast<UINT>(msg->wParam));
    if (ch < 0) {
        return FALSE;
    }
    // Posted and not sent, so the window handles the WM_KEYDOWN now being dispatched before its
    // WM_CHAR.
    PostMessage(msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}
