/*
 * Puts a body of one or two parts into the caller's packet buffer, behind a finished header if one
 * is given.
 */
#include "net/wire/BodyPacket.h"

#include "net/wire/MessageHeader.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/SequenceState.h"

void FillBodyPacket(PacketBuffer& out, MessageHeader* pHeader, const void* pPart, std::size_t nPart,
                    const void* pRest, std::size_t nRest) {
    if (pHeader == nullptr) {
        out.Fill(pPart, nPart, pRest, nRest);
        return;
    }
    // Finish must precede Fill, which is handed the header's bytes as they stand.
    pHeader->Finish(m_nSequence_Client);
    out.Fill(pHeader, sizeof(*pHeader), pPart, nPart, pRest, nRest);
}
