// The layer's own window classes (message boxes, popup menus, dialogs, the socket's window) are
// registered where they are first used. A class of that name already registered is kept, so the
// registration holds whatever order the windows come in.
#pragma once

#include "platform/wm/WindowDefs.h"

// With the arrow cursor; background NULL leaves the erase to the window.
void RegisterLayerClass(const char* name, WNDPROC proc, UINT style = 0, HBRUSH background = nullptr);
