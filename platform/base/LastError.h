// The calling thread's last error, as the Win32 calls of the layer leave it when they fail.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// The Win32 error closest to a C library errno value.
DWORD Win32ErrorFromErrno(int error);
