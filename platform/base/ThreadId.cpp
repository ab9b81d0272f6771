/*
 * Returns the kernel's thread number from gettid, not the pthread_t handle.
 */
#include "platform/base/ThreadId.h"

#include <unistd.h>

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}
