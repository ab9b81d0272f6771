// Comparing a picture with one checked by eye once. A missing picture is written from what is in
// hand, and the comparison fails so that somebody looks at it.
#pragma once

#include <functional>
#include <string>

#include "platform/wm/WindowDefs.h"

// data/<name>.png under the test's working folder, against the PNG that write puts at the path it is
// given (false: it could not); a differing picture is left in the temporary folder as
// <name>.actual.png.
void ExpectPictureAsChecked(const std::string& name,
                            const std::function<bool(const std::string& path)>& write);

// The top-level window as the headless screen shows it.
void ExpectLooksAsChecked(HWND topLevel, const std::string& name);
