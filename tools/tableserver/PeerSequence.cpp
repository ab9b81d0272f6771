/*
 * Checks the sequence number and trailer digest of a client's messages while the connection moves
 * from fixed starting numbers to its own. Synchronise hands out the new numbers; the first message
 * that uses them locks the state, after which numbers must rise.
 */
#include "tools/tableserver/PeerSequence.h"

#include "net/wire/Digests.h"
#include "net/wire/ProtocolConstants.h"

namespace tableserver {

PeerSequence::PeerSequence(std::int32_t nClient, std::int32_t nComm, std::int32_t nServer)
    : m_nClient(nClient), m_nComm(nComm), m_nServer(nServer), m_nOwn(nServer) {}

PeerSequence::Verdict PeerSequence::Check(std::int32_t nSequence, const std::vector<BYTE>& body,
                                          const MessageTrailer& trailer) {
    const auto trailerFits = [&](std::int32_t nComm) {
        return TrailerDigest(body.data(), body.size(), nSequence, nComm) == trailer.m_digest;
    };
    const auto old = [&] { return trailerFits(SEQ_COMM_START) ? Verdict::Accepted : Verdict::BadTrailer; };
    switch (m_state) {
        case State::NotSent:
            return nSequence == SEQ_CLIENT_START ? old() : Verdict::Unexpected;
        case State::Sent:
            if (nSequence == SEQ_CLIENT_START) {
                // The client may have sent this before the new numbers reached it, so the old ones
                // still pass until the first new one arrives.
                return old();
            }
            // Compared in 64 bits, since adding 1 to the largest 32-bit number would overflow.
            if (static_cast<std::int64_t>(nSequence) != static_cast<std::int64_t>(m_nClient) + 1) {
                return Verdict::Unexpected;
            }
            if (!trailerFits(m_nComm)) {
                return Verdict::BadTrailer;
            }
            m_state = State::Locked;
            m_nLast = nSequence;
            return Verdict::Accepted;
        case State::Locked:
            break;
    }
    if (nSequence <= m_nLast) {
        return Verdict::Replay;
    }
    // Tested before m_nLast moves, so a message with a bad trailer uses up no number.
    if (!trailerFits(m_nComm)) {
        return Verdict::BadTrailer;
    }
    // After 10, number 13 is accepted as a gap, and a later 11 is then a replay.
    const bool gap = static_cast<std::int64_t>(nSequence) != static_cast<std::int64_t>(m_nLast) + 1;
    m_nLast = nSequence;
    return gap ? Verdict::AcceptedAfterGap : Verdict::Accepted;
}

SequenceSyncBody PeerSequence::Synchronise() {
    m_state = State::Sent;
    SequenceSyncBody body;
    body.m_nSequenceComm = m_nComm;
    body.m_nSequenceClient = m_nClient;
    body.m_nSequenceServer = m_nServer;
    return body;
}

}  // namespace tableserver
