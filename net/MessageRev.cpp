/*
 * Copies a message's type, length and body for the windows that share it, and deletes it on the
 * last release.
 */
#include "net/MessageRev.h"

#include <cstring>

CMessageRev::CMessageRev(const MessageHeader& header, const void* pBody) {
    ++s_nLive;
    m_header.m_nType = header.m_nType;
    m_header.m_nLength = header.m_nLength;
    // Otherwise m_pBody stays null.
    if (header.m_nLength > 0) {
        m_pBody = std::make_unique<BYTE[]>(static_cast<std::size_t>(header.m_nLength));
        std::memcpy(m_pBody.get(), pBody, static_cast<std::size_t>(header.m_nLength));
    }
}

void CMessageRev::Release() {
    if (--m_nRefCount <= 0) {
        delete this;
    }
}
