/*
 * Opens the X display only when DISPLAY is set and not empty; a failed open falls back to
 * headless.
 */
#include "platform/display/Display.h"

#include <cstdlib>

#include "platform/display/x11/X11Display.h"

DisplayKind StartDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name != nullptr && *name != '\0' && CX11Display::Instance().Open(name)) {
        return DisplayKind::X11;
    }
    return DisplayKind::Headless;
}
