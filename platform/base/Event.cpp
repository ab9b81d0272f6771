/*
 * Implements events as waitable objects behind kernel handles; setting and resetting share one
 * path that changes the signal under the wait lock.
 */
#include "platform/base/Event.h"

#include <memory>

#include "platform/base/LastError.h"

namespace {

BOOL Change(HANDLE handle, bool signalled) {
    std::shared_ptr<CEventObject> event = CKernelObjectTable::Get<CEventObject>(handle);
    if (event == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        // The inner scope releases the lock before waiters are woken.
        auto lock = CSyncObject::Lock();
        event->Set(signalled);
    }
    // Clearing a signal cannot let a wait finish, so only setting wakes.
    if (signalled) {
        CSyncObject::WakeWaiters();
    }
    return TRUE;
}

}  // namespace

void CEventObject::Satisfy() {
    // A manual-reset event stays signalled, so one set can satisfy several waits.
    if (!m_bManualReset) {
        m_bSignalled = false;
    }
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
    if (name != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CKernelObjectTable::Add(
        std::make_shared<CEventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
    return Change(event, true);
}

BOOL ResetEvent(HANDLE event) {
    return Change(event, false);
}
