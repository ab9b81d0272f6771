/*
 * Runs nested message loops for a caption drag and a caption box press. Both go through Track,
 * which captures the mouse, feeds pointer moves to a callback and dispatches other messages until
 * release, Escape, quit or loss of the capture or window. The callers act on the outcome: a move
 * settles or reverts, a press is hit-tested again.
 */
#include "platform/wm/NonClientTracker.h"

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/wm/InputManager.h"

namespace {

enum class Outcome { Released, Cancelled, Lost };

// Runs the loop with the mouse captured, handing moves to onMove, until the button goes up.
Outcome Track(HWND hwnd, const std::function<void(POINT)>& onMove, POINT* releasedAt) {
    if (!CInputManager::Instance().IsLeftButtonDown()) {
        return Outcome::Lost;
    }
    SetCapture(hwnd);
    Outcome outcome = Outcome::Lost;
    MSG msg;
    // Dispatched messages may destroy the window or take the capture away; either ends the loop
    // with the outcome still Lost.
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
            break;
        }
        if (msg.hwnd == hwnd && msg.message == WM_MOUSEMOVE) {
            onMove(msg.pt);
            continue;
        }
        if (msg.hwnd == hwnd && msg.message == WM_LBUTTONUP) {
            *releasedAt = msg.pt;
            outcome = Outcome::Released;
            break;
        }
        // Taken whichever window the key was meant for, and not dispatched.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            outcome = Outcome::Cancelled;
            break;
        }
        if (msg.hwnd == hwnd && msg.message >= WM_MOUSEMOVE && msg.message <= WM_MOUSEWHEEL) {
            continue;  // the other buttons mean nothing while tracking
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Leaves alone a capture that another window has taken meanwhile.
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    return outcome;
}

}  // namespace

void CNonClientTracker::Move(HWND hwnd) {
    if (IsZoomed(hwnd) || IsIconic(hwnd)) {
        return;
    }
    CRect start;
    GetWindowRect(hwnd, &start);
    POINT grip;
    GetCursorPos(&grip);
    auto place = [&](POINT pointer) {
        // Offsets count from the starting position, not the last one, so errors don't add up: left
        // 100, grip 150, pointer 170 gives 120.
        SetWindowPos(hwnd, nullptr, start.left + pointer.x - grip.x, start.top + pointer.y - grip.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    POINT released;
    Outcome outcome = Track(hwnd, place, &released);
    if (outcome == Outcome::Released) {
        place(released);
    } else if (outcome == Outcome::Cancelled && IsWindow(hwnd)) {
        // The grip point makes the offset zero, which restores the starting position.
        place(grip);
    }
}

bool CNonClientTracker::PressBox(HWND hwnd, int hit) {
    POINT released;
    if (Track(
            hwnd, [](POINT) {}, &released) != Outcome::Released ||
        !IsWindow(hwnd)) {
        return false;
    }
    // The window is asked again at the release point, so sliding off the box before letting go
    // gives false.
    return static_cast<int>(
               SendMessage(hwnd, WM_NCHITTEST, 0,
                           MAKELPARAM(static_cast<WORD>(released.x), static_cast<WORD>(released.y)))) == hit;
}
