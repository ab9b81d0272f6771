// The window classes the client registers for windows that paint themselves: double clicks
// reported, redrawn whole on a new size, the arrow cursor, the button-face brush.
#pragma once

#include "platform/mfc/Wnd.h"

// Registers the class once per process; false when it cannot be registered.
bool RegisterOwnWindowClass(LPCTSTR name);
