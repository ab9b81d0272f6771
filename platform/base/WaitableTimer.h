// Waitable timers, one shot: unsignalled from SetWaitableTimer until its due time on the clock.
// A manual-reset timer then stays signalled until it is set again; a synchronisation timer gives
// its signal to one wait.
#pragma once

#include "platform/base/SyncObject.h"

class CWaitableTimerObject : public CSyncObject {
public:
    explicit CWaitableTimerObject(bool manualReset) : m_bManualReset(manualReset) {}

    bool IsSignalled(std::uint64_t now) const override { return m_due && now >= *m_due; }
    void Satisfy() override;
    std::optional<std::uint64_t> DueTime() const override { return m_due; }
    // Under the wait lock.
    void Arm(std::uint64_t due) { m_due = due; }

private:
    const bool m_bManualReset;
    std::optional<std::uint64_t> m_due;
};

using PTIMERAPCROUTINE = void (*)(LPVOID argument, DWORD lowTime, DWORD highTime);

// Names are not supported: only NULL.
HANDLE CreateWaitableTimer(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, LPCSTR name);
// due: negative, a time from now in 100 ns units (rounded up to whole milliseconds). Absolute due
// times, periods and completion routines are refused with ERROR_INVALID_PARAMETER.
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                      LPVOID argument, BOOL resume);
