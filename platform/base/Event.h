// Events: manual reset (signalled until ResetEvent) or auto reset (one wait takes the signal).
#pragma once

#include "platform/base/SyncObject.h"

class CEventObject : public CSyncObject {
public:
    CEventObject(bool manualReset, bool signalled) : m_bManualReset(manualReset), m_bSignalled(signalled) {}

    bool IsSignalled(std::uint64_t) const override { return m_bSignalled; }
    void Satisfy() override;
    // Under the wait lock.
    void Set(bool signalled) { m_bSignalled = signalled; }

private:
    const bool m_bManualReset;
    bool m_bSignalled;
};

// Names are not supported: only NULL.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
// FALSE with ERROR_INVALID_HANDLE for a handle that is no event.
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
