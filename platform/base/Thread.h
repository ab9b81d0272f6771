// Threads as kernel objects: the handle is signalled once the thread's function has returned.
// Closing the handle does not end or wait for the thread.
#pragma once

#include <cstddef>

#include "platform/base/SyncObject.h"

#define CREATE_SUSPENDED 0x00000004u

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

class CThreadObject : public CSyncObject {
public:
    explicit CThreadObject(DWORD suspendCount) : m_nSuspendCount(suspendCount) {}

    bool IsSignalled(std::uint64_t) const override { return m_bEnded; }

    // The thread's own run: its id known, held while suspended, then the function.
    void Run(LPTHREAD_START_ROUTINE start, LPVOID parameter);
    // Under the wait lock.
    DWORD Resume();
    bool HasId() const { return m_nThreadId != 0; }
    DWORD Id() const { return m_nThreadId; }

private:
    DWORD m_nSuspendCount;
    DWORD m_nThreadId = 0;
    bool m_bEnded = false;
};

// NULL with ERROR_NOT_ENOUGH_MEMORY when no thread can be started. The stack size is the system's.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, std::size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// The suspend count before the call; (DWORD)-1 with ERROR_INVALID_HANDLE for no thread.
DWORD ResumeThread(HANDLE thread);
