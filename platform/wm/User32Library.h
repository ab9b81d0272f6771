// The functions of the system library "User32.DLL" that the program looks up at run time: the
// layer answers LoadLibrary("User32.DLL") with a handle of its own (platform/res) and hands out
// its own functions by name here.
#pragma once

#include "platform/base/WinTypes.h"

// A function of no particular type; the caller casts it to the function's own.
using FARPROC = void (*)();

// The layer's function of that exact name behind User32Module() (only
// "SetLayeredWindowAttributes"); NULL for any other name or module.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
