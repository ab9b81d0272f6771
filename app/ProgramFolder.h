// The program folder, where the settings file and the skin folder lie: the program file's path in
// Windows form up to and including its last backslash.
#pragma once

#include "platform/base/String.h"

// False, with the folder untouched, when the program's path cannot be had whole.
bool GetProgramFolder(CString& folder);
