/*
 * Each thread runs detached, with its own reference to the thread object, so closing the handle
 * leaves it running. Run publishes the id, waits for the suspend count to reach 0, calls the
 * function and then sets the ended flag, waking waiters after the id and after the end.
 */
#include "platform/base/Thread.h"

#include <memory>
#include <system_error>
#include <thread>

#include "platform/base/LastError.h"
#include "platform/base/ThreadId.h"

void CThreadObject::Run(LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    {
        auto lock = Lock();
        m_nThreadId = GetCurrentThreadId();
    }
    // Outside the block, as WakeWaiters takes the same lock.
    WakeWaiters();
    {
        // Held while suspended; the creator learns the id meanwhile.
        auto lock = Lock();
        Await(lock, [this] { return m_nSuspendCount == 0; });
    }
    start(parameter);
    {
        auto lock = Lock();
        m_bEnded = true;
    }
    WakeWaiters();
}

// A thread made suspended starts at 1: the first call returns 1 and lets it run, a second returns
// 0 and changes nothing.
DWORD CThreadObject::Resume() {
    DWORD previous = m_nSuspendCount;
    if (m_nSuspendCount > 0) {
        --m_nSuspendCount;
    }
    return previous;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<CThreadObject>((flags & CREATE_SUSPENDED) != 0 ? 1 : 0);
    try {
        std::thread([thread, start, parameter] { thread->Run(start, parameter); }).detach();
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) {
        auto lock = CSyncObject::Lock();
        // The id is set before the suspend count is checked, so this wait ends for a suspended
        // thread too.
        CSyncObject::Await(lock, [&] { return thread->HasId(); });
        *threadId = thread->Id();
    }
    return CKernelObjectTable::Add(thread);
}

DWORD ResumeThread(HANDLE handle) {
    std::shared_ptr<CThreadObject> thread = CKernelObjectTable::Get<CThreadObject>(handle);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = 0;
    {
        auto lock = CSyncObject::Lock();
        previous = thread->Resume();
    }
    CSyncObject::WakeWaiters();
    return previous;
}
