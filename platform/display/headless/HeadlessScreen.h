// The headless screen: a virtual screen of settable size that holds the top-level windows, with
// input injected at screen points. Injected input is queued like real input and reaches windows
// through the loop: hit-tested through z-order, window regions, HTTRANSPARENT and capture, keys to
// the focus. What it shows is composed from the windows' surfaces when asked, and written as PNG.
// Nobody sits at it: message boxes and choosers never wait for an answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Screen.h"
#include "platform/gdi/Surface.h"
#include "platform/wm/InputManager.h"

class CHeadlessScreen : public IScreen {
public:
    static CHeadlessScreen& Instance();

    void SetSize(int cx, int cy);

    // The screen as it shows now: the desktop, then the windows on it bottom to top, each cut to
    // its window region and blended by its alpha when it is layered. Null when the screen is too
    // large for a surface.
    std::shared_ptr<CSurface> Compose();
    // PNG files (a native path): the whole screen, or one top-level window's surface alone.
    bool Screenshot(const std::string& nativePath);
    bool Screenshot(HWND topLevel, const std::string& nativePath);

    void MoveMouse(POINT screen);
    void Press(POINT screen, MouseButton button = MouseButton::Left);
    void Release(POINT screen, MouseButton button = MouseButton::Left);
    void Click(POINT screen, MouseButton button = MouseButton::Left);
    void DoubleClick(POINT screen);
    // Down and up.
    void PressKey(UINT virtualKey);
    // GBK text as characters for the focused window, byte by byte.
    void TypeText(const char* text);

    // Everything is drawn on the windows' surfaces already.
    bool Flush() override { return false; }
    bool WaitsForUser() const override { return false; }
};
