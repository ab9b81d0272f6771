// Comparing a window as the headless screen shows it with a picture checked by eye once. A
// missing picture is written from what the window shows, and the comparison fails so that
// somebody looks at it.
#pragma once

#include <string>

#include "platform/wm/WindowDefs.h"

// data/<name>.png under the test's working folder; a differing picture is left in the temporary
// folder as <name>.actual.png.
void ExpectLooksAsChecked(HWND topLevel, const std::string& name);
