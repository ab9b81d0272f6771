// One connection's sequence numbers as the server sees them. A client starts unsynchronised on the
// protocol's start values; the synchronisation gives it a client sequence K and a communication
// sequence C, after which its first message carries K + 1 and each further one one more. Messages
// it sent before it handled the synchronisation still arrive in the old form.
#pragma once

#include <cstdint>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTrailer.h"
#include "platform/base/WinTypes.h"

namespace tableserver {

class PeerSequence {
public:
    enum class Verdict {
        Accepted,
        // Above the next expected sequence, with a good trailer: something was lost on the way.
        AcceptedAfterGap,
        Replay,
        Unexpected,
        BadTrailer
    };

    // K and C for the client, V the start of the server's own numbering.
    PeerSequence(std::int32_t nClient, std::int32_t nComm, std::int32_t nServer);

    Verdict Check(std::int32_t nSequence, const std::vector<BYTE>& body, const MessageTrailer& trailer);

    // The synchronisation for the client; from now on K + 1 is expected as well as the old form.
    SequenceSyncBody Synchronise();

    // The sequence for the header of the next message the server sends.
    std::int32_t NextOwn() { return m_nOwn++; }

private:
    enum class State { NotSent, Sent, Locked };

    State m_state = State::NotSent;
    std::int32_t m_nClient;
    std::int32_t m_nComm;
    std::int32_t m_nServer;
    std::int32_t m_nLast = 0;
    std::int32_t m_nOwn;
};

}  // namespace tableserver
