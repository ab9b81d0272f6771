// Input: the display's raw mouse and key events, turned into window messages when the loop takes
// them (after every posted message); focus, activation, capture, mouse-leave tracking, double
// clicks and the cursor.
#pragma once

#include <deque>
#include <optional>
#include <set>

#include "platform/wm/WindowManager.h"

enum class MouseButton { Left, Right };

class CInputManager {
public:
    static CInputManager& Instance();
    CInputManager();

    // Raw input in screen coordinates, as the display reports it.
    void QueueMouseMove(POINT screen);
    void QueueMouseButton(MouseButton button, bool down, POINT screen);
    void QueueKey(UINT virtualKey, bool down);
    void QueueChar(BYTE ch);

    // The next input message. Converting it moves the pointer, ends mouse-leave tracking and
    // activates a clicked window; a message left in place (remove false) is converted only once.
    bool TakeInput(MSG& msg, bool remove);

    // The window under a screen point with its WM_NCHITTEST answer; capture is not considered.
    HWND HitTest(POINT screen, int* hitCode);

    HWND Focus() const;
    HWND SetFocus(HWND hwnd);
    HWND Active() const;
    // Makes a top-level window active, raised to the top of its band if asked; the focus moves
    // into it.
    void Activate(WindowRecord& topLevel, bool raise);
    HWND Capture() const;
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    bool TrackLeave(HWND hwnd, bool cancel);
    HCURSOR SetCursor(HCURSOR cursor);
    HCURSOR Cursor() const { return m_cursor; }
    POINT CursorPos() const { return m_cursorPos; }
    // Whether a key is down as of the last key message taken.
    bool IsKeyDown(UINT virtualKey) const { return m_keysDown.count(virtualKey) != 0; }
    // Whether the left button is down as of the last mouse message taken.
    bool IsLeftButtonDown() const { return (m_buttons & MK_LBUTTON) != 0; }

    // Drops the input not yet taken and forgets the buttons and keys held and the last press, as
    // if the user had let go of everything: one test's input never reaches the next.
    void ForgetInput();

    // A window and its children leave the screen: focus and activation move to the owner.
    void WindowHidden(WindowRecord& window);
    // The same for a window being destroyed, without messages to it.
    void WindowGone(WindowRecord& window);

private:
    struct RawInput {
        enum Kind { Move, Button, Key, Char } kind;
        MouseButton button;
        bool down;
        POINT point;
        UINT code;
    };

    std::optional<MSG> Convert(const RawInput& raw);
    std::optional<MSG> ConvertMouse(const RawInput& raw);
    bool IsDoubleClick(HWND target, MouseButton button, bool clientArea, POINT screen, DWORD now);
    WindowRecord* LiveRecord(HWND hwnd) const;
    void MoveActivationFrom(WindowRecord& window);

    std::deque<RawInput> m_raw;
    std::optional<MSG> m_converted;

    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    HWND m_capture = nullptr;
    HWND m_tracked = nullptr;
    HCURSOR m_cursor;
    POINT m_cursorPos{0, 0};
    WPARAM m_buttons = 0;
    std::set<UINT> m_keysDown;

    HWND m_lastPress = nullptr;
    MouseButton m_lastButton = MouseButton::Left;
    DWORD m_lastPressTime = 0;
    POINT m_lastPressPoint{0, 0};
};
