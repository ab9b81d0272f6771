// The kernel objects a thread can wait for (events, waitable timers, threads) and the waits on
// them. One lock guards the state of every such object; a change that may end a wait, and every
// advance of the manual clock, wakes the waiters to look again. Timeouts and the timers' due
// times run on the one clock, so under manual time a wait ends only when the test advances it.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/base/KernelObjectTable.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64u

class CSyncObject : public CKernelObject {
public:
    // The state below is read and changed under this lock only.
    static std::unique_lock<std::mutex> Lock();
    // After a change, with the lock released: every waiter looks again.
    static void WakeWaiters();

    // Blocks, under the lock it holds, until ready() holds; woken as the waits are.
    static void Await(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);

    // Tests: blocks until at least count threads wait in WaitForSingleObject or
    // WaitForMultipleObjects, so that time handed on after it counts for them.
    static void AwaitBlockedWaiters(int count);

    virtual bool IsSignalled(std::uint64_t now) const = 0;
    // This object ended a wait: an auto-reset object takes its signal back.
    virtual void Satisfy() {}
    // When the object signals by itself, on the clock, if it will.
    virtual std::optional<std::uint64_t> DueTime() const { return std::nullopt; }
};

// WAIT_OBJECT_0 once the object is signalled, WAIT_TIMEOUT after ms on the clock, WAIT_FAILED
// (ERROR_INVALID_HANDLE) for a handle that is no such object.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// The first signalled of the objects: WAIT_OBJECT_0 + its index. Only waitAll FALSE; WAIT_FAILED
// (ERROR_INVALID_PARAMETER) for waitAll or a count of 0 or above MAXIMUM_WAIT_OBJECTS.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);
