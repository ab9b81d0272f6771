// The one way out for every message the client sends. It decides whether the message may go,
// replaces chat and quit while the sequence is not synchronised, numbers the message, frames it
// with header and trailer into one block for the main frame's socket control and re-arms the
// keep-alive. In local replay mode nothing is sent: a message loops back to the table's windows
// as if the server had relayed it. User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/wire/Digests.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/PacketBuffer.h"
#include "platform/com/ComError.h"

class CCommunicationLayer {
public:
    CCommunicationLayer(const CCommunicationLayer&) = delete;
    CCommunicationLayer& operator=(const CCommunicationLayer&) = delete;

    // Created, not connected, on first use.
    static CCommunicationLayer* GetInstance();
    static void DestroyInstance();

    // Set when the socket control reports a connection; nothing clears it.
    void SetConnected(bool bConnected) { m_bConnected = bConnected; }
    // Online, and the connection is not lost now.
    bool CanSend() const;

    // The header carries type and length (the body's size); the body is the record in host order.
    // Both are changed in place: build fresh ones for each message. Without a socket control the
    // send raises the COM error for a null pointer.
    template <typename Body>
    void SendGameMessage(MessageHeader* pHeader, Body* pBody) {
        if (pBody == nullptr || !Admits(pHeader)) {
            return;
        }
        PacketBuffer written;
        pBody->WritePacket(written);
        SendWritten(*pHeader, written.GetData(), written.GetSize());
    }
    // The body as a message of that type, its header made here. False, nothing sent, without a
    // socket control: the caller goes on without the message.
    template <typename Body>
    bool SendBody(std::int16_t nType, Body body) {
        MessageHeader header;
        header.m_nType = nType;
        header.m_nLength = Body::GetSize();
        try {
            SendGameMessage(&header, &body);
        } catch (const _com_error&) {
            return false;
        }
        return true;
    }
    // For a body already in network order; the header's length is the body's. Never looped back.
    void SendRawMessage(MessageHeader* pHeader, const BYTE* pBody);
    // Only while synchronised, and never in local replay.
    void SendKeepAlive();

    // Over the body as sent and the sequence state now.
    static void MakeTrailer(int nLength, const BYTE* pBody, Md5Digest& digest);

private:
    CCommunicationLayer() = default;
    virtual ~CCommunicationLayer() = default;

    // Not before the first connection (except in local replay), and only what a watcher may send.
    bool Admits(const MessageHeader* pHeader) const;
    // A body in network order: looped back in local replay, else numbered and sent.
    void SendWritten(MessageHeader& header, const BYTE* pBody, std::size_t nLength);
    void SendNumbered(MessageHeader& header, const BYTE* pBody, std::size_t nLength, bool bMayReplaceQuit);
    // Trailer, header and one block for the socket control; then the keep-alive starts again.
    void Transmit(MessageHeader& header, const BYTE* pBody, std::size_t nLength);

    bool m_bConnected = false;

    static inline CCommunicationLayer* s_pInstance = nullptr;
};
