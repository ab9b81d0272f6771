/*
 * Picks the current screen from two environment variables, always dropping an earlier X connection
 * before it tries to open one.
 */
#include "platform/display/Display.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/DebugOutput.h"
#include "platform/display/x11/X11Display.h"

DisplayKind StartDisplay() {
    const char* forced = std::getenv("TARVIK_DISPLAY");
    const bool headless = forced != nullptr && std::strcmp(forced, "headless") == 0;
    const bool x11 = forced != nullptr && std::strcmp(forced, "x11") == 0;
    const char* name = std::getenv("DISPLAY");
    // A second start chooses afresh.
    CX11Display::Instance().Close();
    // An empty DISPLAY counts as none. Forcing x11 changes nothing in this test; it only adds the
    // debug message when the test fails.
    if (!headless && name != nullptr && *name != '\0' && CX11Display::Instance().Open(name)) {
        SetCurrentScreen(&CX11Display::Instance());
        return DisplayKind::X11;
    }
    if (x11) {
        OutputDebugString("X display does not open: the screen is headless\n");
    }
    SetCurrentScreen(nullptr);
    return DisplayKind::Headless;
}
