// Windows of other programs on the screen, as the display finds them: FindWindow looks there for a
// title none of the layer's own windows has, and ShowWindow and SetForegroundWindow act on what it
// found. Their handles lie below 0x10000, apart from the layer's own and above the HWND_ markers.
#pragma once

#include "platform/wm/WindowDefs.h"

struct IForeignWindows {
    // A top-level window of another program with exactly that title (GBK), or NULL.
    virtual HWND Find(const char* title) = 0;
    // False for a handle this does not know.
    virtual bool Show(HWND hwnd, int command) = 0;
    virtual bool Activate(HWND hwnd) = 0;

protected:
    ~IForeignWindows() = default;
};

// The display that knows other programs' windows; NULL (the headless screen) for none.
void SetForeignWindows(IForeignWindows* windows);
IForeignWindows* GetForeignWindows();
