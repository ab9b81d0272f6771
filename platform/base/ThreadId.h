// Thread ids as the system compares and posts to them.
#pragma once

#include "platform/base/WinTypes.h"

// The calling thread's id; the main thread's id is the process id.
DWORD GetCurrentThreadId();
