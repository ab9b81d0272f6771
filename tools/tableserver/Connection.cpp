/*
 * Moves bytes between one client's socket and its buffers. Read feeds arriving bytes to the framed
 * reader, from which NextMessage takes messages. Send and SendBlock append to an output buffer
 * that Flush writes out, m_nOutStart marking how much of it the socket has already taken. During a
 * hold both put their output in m_held instead, and Release plays it back through the same two
 * methods. A failed write or an overfull buffer only marks the connection dead; the socket stays
 * open until the destructor runs.
 */
#include "tools/tableserver/Connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "net/wire/MessageHeader.h"

namespace tableserver {

Connection::Connection(int fd, int id, std::string peer, PeerSequence sequence, std::uint64_t now)
    : m_fd(fd),
      m_id(id),
      m_peer(std::move(peer)),
      m_reader(FramedReader::Sender::Client, kMaxLength),
      m_sequence(sequence),
      m_nAcceptTime(now),
      m_nLastReceive(now) {}

Connection::~Connection() {
    ::close(m_fd);
}

std::string Connection::Describe() const {
    std::string text = "conn " + std::to_string(m_id);
    if (m_nUserId != 0) {
        text += " uid " + std::to_string(m_nUserId);
    }
    return text;
}

Connection::ReadResult Connection::Read(std::size_t nLimit, std::uint64_t now) {
    BYTE buffer[16384];
    std::size_t total = 0;
    while (total < nLimit) {
        // Asks for no more than is left of nLimit: with a limit of 20000 the first call takes up
        // to 16384 bytes and, if that was filled, the next up to 3616.
        const ssize_t n = ::recv(m_fd, buffer, std::min(sizeof(buffer), nLimit - total), MSG_DONTWAIT);
        if (n == 0) {
            return ReadResult::Ended;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Nothing more to read for now is the normal way out of the loop, not an error.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                break;
            }
            return ReadResult::Ended;
        }
        total += static_cast<std::size_t>(n);
        m_nLastReceive = now;
        if (!m_reader.Feed(buffer, static_cast<std::size_t>(n))) {
            return ReadResult::Broken;
        }
    }
    return total > 0 ? ReadResult::Data : ReadResult::Nothing;
}

void Connection::Send(short type, const std::vector<BYTE>& body) {
    if (m_bClosing || IsDead()) {
        return;
    }
    if (m_bHolding) {
        m_held.push_back(Held{Held::Kind::Message, type, body});
        return;
    }
    // The header is finished only when the message is really queued, so a kept message takes its
    // sequence number at its release, in the order it goes out.
    MessageHeader header;
    header.m_nType = type;
    header.m_nLength = static_cast<std::int32_t>(body.size());
    header.Finish(m_sequence.NextOwn());
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&header);
    Queue(std::vector<BYTE>(bytes, bytes + sizeof(header)), body);
}

void Connection::SendBlock(const std::vector<BYTE>& bytes) {
    if (m_bClosing || IsDead()) {
        return;
    }
    if (m_bHolding) {
        m_held.push_back(Held{Held::Kind::Block, 0, bytes});
        return;
    }
    Queue(bytes, {});
}

void Connection::Queue(const std::vector<BYTE>& first, const std::vector<BYTE>& second) {
    // Bytes before m_nOutStart are already sent and do not count: 262000 unsent bytes and 200 new
    // ones exceed the 262144 allowed.
    if (m_out.size() - m_nOutStart + first.size() + second.size() > kMaxOutput) {
        Kill("output queue full");
        return;
    }
    if (m_nOutStart > 0 && m_nOutStart == m_out.size()) {
        m_out.clear();
        m_nOutStart = 0;
    }
    m_out.insert(m_out.end(), first.begin(), first.end());
    m_out.insert(m_out.end(), second.begin(), second.end());
}

void Connection::Hold(std::uint64_t now, std::uint64_t delayMs) {
    if (m_bHolding) {
        m_held.push_back(Held{Held::Kind::Hold, 0, {}, delayMs});
        return;
    }
    m_bHolding = true;
    m_nHoldDeadline = now + delayMs;
}

void Connection::Release(short doneType, std::uint64_t now) {
    // Cleared first, or Send would put doneType at the back of m_held instead of into the queue.
    m_bHolding = false;
    Send(doneType, {});
    // A hold kept in line stops the release there; what follows it stays kept.
    while (!m_bHolding && !m_held.empty()) {
        Held next = std::move(m_held.front());
        m_held.pop_front();
        switch (next.kind) {
            case Held::Kind::Message:
                Send(next.type, next.bytes);
                break;
            case Held::Kind::Block:
                SendBlock(next.bytes);
                break;
            case Held::Kind::Hold:
                // The kept hold runs from this release, not from when it was asked for. With A, a
                // 500 ms hold and B kept, a release at 1000 sends A, sets the deadline to 1500 and
                // leaves B in m_held.
                Hold(now, next.delayMs);
                break;
        }
    }
}

void Connection::Flush() {
    while (HasOutput() && !IsDead()) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with EPIPE; the SIGPIPE raised
        // otherwise would by default end the whole process.
        const ssize_t n =
            ::send(m_fd, m_out.data() + m_nOutStart, m_out.size() - m_nOutStart, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                Kill(std::string("send failed: ") + std::strerror(errno));
            }
            break;
        }
        m_nOutStart += static_cast<std::size_t>(n);
    }
    if (m_nOutStart == m_out.size()) {
        m_out.clear();
        m_nOutStart = 0;
    } else if (m_nOutStart > kMaxOutput / 2) {
        // Sent bytes are cut off only once they pass half of kMaxOutput, so the unsent rest is not
        // moved down after every partial write.
        m_out.erase(m_out.begin(), m_out.begin() + static_cast<std::ptrdiff_t>(m_nOutStart));
        m_nOutStart = 0;
    }
}

void Connection::Join(std::uint32_t nUserId, Role role, short nDesk, short nSeat, short nWatch) {
    m_nUserId = nUserId;
    m_role = role;
    m_nDesk = nDesk;
    m_nSeat = nSeat;
    m_nWatch = nWatch;
}

// The user id stays, so Describe still names the user afterwards.
void Connection::Detach() {
    m_role = Role::None;
    m_nDesk = -1;
}

void Connection::CloseAfterFlush(std::uint64_t deadline) {
    // The first deadline stands; a later call cannot push it back.
    if (!m_bClosing) {
        m_bClosing = true;
        m_nCloseDeadline = deadline;
    }
}

void Connection::Kill(const std::string& reason) {
    // Keeps the first reason. IsDead tests this text, so the reason must not be empty.
    if (m_strDeath.empty()) {
        m_strDeath = reason;
    }
}

}  // namespace tableserver
