// One received (or looped-back) message as the table's windows get it: posted once to every
// listener, shared by all of them, and deleted when the last one has released it.
#pragma once

#include <memory>

#include "net/wire/MessageHeader.h"
#include "platform/wm/WindowDefs.h"

// wParam: the CMessageRev; lParam: 0.
inline constexpr UINT WM_GAME_MESSAGE = WM_USER + 199;

class CMessageRev {
public:
    // Copies type and length (host order) and, when the length is not 0, that many body bytes.
    CMessageRev(const MessageHeader& header, const void* pBody);
    virtual ~CMessageRev() { --s_nLive; }
    CMessageRev(const CMessageRev&) = delete;
    CMessageRev& operator=(const CMessageRev&) = delete;

    void SetRefCount(int nCount) { m_nRefCount = nCount; }
    // Every window calls it once per message, when it is done with the body; the last deletes.
    void Release();
    // Messages made and not yet deleted, for the tests of the distribution to watch.
    static int GetLiveCount() { return s_nLive; }

    // Type and length only; the length is the number of body bytes.
    MessageHeader m_header;
    // In network order as received, shared by every window: read it, never change it. Null for an
    // empty body.
    std::unique_ptr<BYTE[]> m_pBody;
    int m_nRefCount = 0;

private:
    // Only the user-interface thread makes and releases messages.
    static inline int s_nLive = 0;
};
