// The modal loops the non-client area runs while the left button is down: moving a top-level
// window by its caption, and pressing a caption box. Both keep the rest of the loop running
// (timers, posted messages, other windows) and end when the button is released; neither starts
// when the button is not down.
#pragma once

#include "platform/wm/WindowDefs.h"

class CNonClientTracker {
public:
    // The window follows the pointer until the release; Escape puts it back where it was.
    static void Move(HWND hwnd);
    // True when the button is released over the same box (the hit-test code) it was pressed on.
    static bool PressBox(HWND hwnd, int hit);
};
