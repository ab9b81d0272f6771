// Other programs' top-level windows on the X display, found by their title (_NET_WM_NAME, else
// WM_NAME) among the root's children and, under a window manager, the children of its frames.
// Showing maximised fills the screen (or asks the window manager to maximise), bringing to the
// front raises and focuses (or asks the window manager to activate).
#pragma once

#include <vector>

#include "platform/wm/ForeignWindows.h"

class CX11ForeignWindows : public IForeignWindows {
public:
    HWND Find(const char* title) override;
    bool Show(HWND hwnd, int command) override;
    bool Activate(HWND hwnd) override;

    // The handles given out lose their windows.
    void Forget() { m_found.clear(); }

private:
    // The X window of a handle given out, 0 for any other.
    unsigned long WindowOf(HWND hwnd) const;
    void SendState(unsigned long xid, const char* message, long a, long b, long c);

    std::vector<unsigned long> m_found;
};
