#include "platform/base/WaitableTimer.h"

#include <memory>

#include "platform/base/Clock.h"
#include "platform/base/LastError.h"

void CWaitableTimerObject::Satisfy() {
    if (!m_bManualReset) {
        m_due.reset();
    }
}

HANDLE CreateWaitableTimer(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCSTR name) {
    if (name != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CKernelObjectTable::Add(std::make_shared<CWaitableTimerObject>(manualReset != FALSE));
}

BOOL SetWaitableTimer(HANDLE handle, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine, LPVOID,
                      BOOL) {
    std::shared_ptr<CWaitableTimerObject> timer = CKernelObjectTable::Get<CWaitableTimerObject>(handle);
    if (timer == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (due == nullptr || due->QuadPart >= 0 || period != 0 || routine != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    constexpr std::uint64_t kUnitsPerMs = 10000;
    const std::uint64_t units = static_cast<std::uint64_t>(-(due->QuadPart + 1)) + 1;
    const std::uint64_t ms = (units + kUnitsPerMs - 1) / kUnitsPerMs;
    {
        auto lock = CSyncObject::Lock();
        timer->Arm(CClock::Now() + ms);
    }
    // A waiter on real time works its wake-up out again.
    CSyncObject::WakeWaiters();
    return TRUE;
}
