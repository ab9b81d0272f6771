// The program's own path in Windows form (GBK, backslashes): the system takes its folder from
// everything up to the last backslash.
#pragma once

#include "platform/base/WinTypes.h"

// Cut to n - 1 bytes at a character boundary and terminated; returns the length copied.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD n);

// Tests point the program elsewhere with a Windows-form path; NULL goes back to the real one.
void SetModuleFileNameOverride(const char* windowsPath);
