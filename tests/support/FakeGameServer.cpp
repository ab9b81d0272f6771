/*
 * Plays the server side of a connection with non-blocking sockets driven by message loop watches.
 * Accept takes a client and gives it a fresh reader; OnClient then drains the socket, turns the
 * bytes into messages and records each with its digest results. Outgoing blocks wait in m_pieces,
 * move one at a time into m_writing and leave through Flush, which asks for POLLOUT when the
 * kernel takes only part. DropClient is the common end of a connection and also discards unsent
 * data, while recorded messages and the accept count live on.
 */
#include "tests/support/FakeGameServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "net/wire/Digests.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/ProtocolConstants.h"
#include "platform/wm/MessageLoop.h"
#include "tests/support/LoopRunner.h"

namespace {

// The largest message a client can send: its blocks carry a 16-bit length.
constexpr std::size_t kMaxClientLength = 32767;

}  // namespace

CFakeGameServer::CFakeGameServer(int family) : m_nSequenceComm(SEQ_COMM_START) {
    m_listener = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which lets the kernel choose a free one;
    // getsockname below reads it back.
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_addr = in6addr_loopback;
        length = sizeof *v6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *v4;
    }
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the fake server cannot listen: " << std::strerror(errno);
        return;
    }
    m_nPort = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                       : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    m_nListenWatch = CMessageLoop::Instance().Watch(m_listener, POLLIN, [this](short) { Accept(); });
}

CFakeGameServer::~CFakeGameServer() {
    DropClient();
    if (m_nListenWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nListenWatch);
    }
    if (m_listener >= 0) {
        close(m_listener);
    }
}

std::vector<BYTE> CFakeGameServer::Frame(std::int16_t type, const std::vector<BYTE>& body,
                                         std::int32_t sequence) {
    MessageHeader header;
    header.m_nType = type;
    header.m_nLength = static_cast<std::int32_t>(body.size());
    header.Finish(sequence);
    PacketBuffer block;
    block.Fill(&header, sizeof header, body.data(), body.size());
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetSize());
}

void CFakeGameServer::Accept() {
    int client = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) {
        return;
    }
    // The old client goes only once a new one has really been accepted. This also clears pieces
    // queued while nobody was connected, so a test must send after the connection is up.
    DropClient();
    m_client = client;
    ++m_nAccepted;
    m_reader = std::make_unique<FramedReader>(FramedReader::Sender::Client, kMaxClientLength);
    m_bBroken = false;
    WatchClient();
}

void CFakeGameServer::OnClient(short revents) {
    if ((revents & POLLOUT) != 0) {
        Flush();
    }
    // Flush may have dropped the client just now, so the descriptor is checked again before
    // reading.
    if (m_client < 0 || (revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
        return;
    }
    BYTE buffer[16 * 1024];
    bool gone = false;
    for (;;) {
        ssize_t got = recv(m_client, buffer, sizeof buffer, 0);
        if (got > 0) {
            if (!m_reader->Feed(buffer, static_cast<std::size_t>(got))) {
                m_bBroken = true;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // An empty socket only ends this round; a return of 0 (the peer closed) or another error
        // means the connection is over.
        gone = !(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        break;
    }
    // Messages are taken out before the drop below, so those that arrived together with the end of
    // the stream are still recorded.
    while (std::optional<FramedMessage> message = m_reader->Next()) {
        Received received;
        received.bHeaderDigestOk = message->header.CheckDigest();
        received.bTrailerDigestOk =
            message->trailer && message->trailer->m_nEnd == 0 &&
            message->trailer->m_digest == TrailerDigest(message->body.data(), message->body.size(),
                                                        message->nSequence, m_nSequenceComm);
        received.nConnection = m_nAccepted;
        // The move comes last because the digest checks above still read the message.
        received.message = std::move(*message);
        m_messages.push_back(std::move(received));
    }
    if (gone) {
        DropClient();
    }
}

void CFakeGameServer::Send(const std::vector<BYTE>& block, const std::vector<std::size_t>& pieces) {
    // Taken before anything is queued, since the new pieces would make it false.
    const bool idle = m_pieces.empty() && m_writing.empty();
    std::size_t at = 0;
    for (std::size_t size : pieces) {
        // Sizes are cut to what is left and empty pieces skipped: 10 bytes with sizes 4 and 3 go
        // out as 4, 3 and 3, with sizes 4 and 20 as 4 and 6.
        size = std::min(size, block.size() - at);
        if (size > 0) {
            m_pieces.emplace_back(block.begin() + at, block.begin() + at + size);
            at += size;
        }
    }
    if (at < block.size()) {
        m_pieces.emplace_back(block.begin() + at, block.end());
    }
    if (idle) {
        SendNextPiece();
    }
}

// Starts the next piece only when the one before has left in full. The result tells RunLoopUntil
// whether there was idle work, so it is true even if the kernel took just a part.
bool CFakeGameServer::SendNextPiece() {
    if (m_client < 0 || !m_writing.empty() || m_pieces.empty()) {
        return false;
    }
    m_writing = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_nWritten = 0;
    Flush();
    return true;
}

void CFakeGameServer::Flush() {
    while (m_client >= 0 && m_nWritten < m_writing.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error here instead of a
        // SIGPIPE that would end the test program.
        ssize_t sent =
            send(m_client, m_writing.data() + m_nWritten, m_writing.size() - m_nWritten, MSG_NOSIGNAL);
        if (sent > 0) {
            m_nWritten += static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            DropClient();
            return;
        }
    }
    if (m_nWritten == m_writing.size()) {
        m_writing.clear();
        m_nWritten = 0;
    }
    WatchClient();
}

// Call this after m_writing changes: it replaces the watch when the wanted events differ and keeps
// it otherwise.
void CFakeGameServer::WatchClient() {
    if (m_client < 0) {
        return;
    }
    // POLLOUT is asked for only while bytes remain, because a socket with room to write would
    // otherwise wake the loop again and again.
    const short events = static_cast<short>(POLLIN | (m_writing.empty() ? 0 : POLLOUT));
    if (m_nClientWatch != 0 && events == m_nClientEvents) {
        return;
    }
    if (m_nClientWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nClientWatch);
    }
    m_nClientEvents = events;
    m_nClientWatch =
        CMessageLoop::Instance().Watch(m_client, events, [this](short revents) { OnClient(revents); });
}

void CFakeGameServer::DropClient() {
    // The watch goes before the close, since the kernel may give the same descriptor number to the
    // next socket.
    if (m_nClientWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nClientWatch);
        m_nClientWatch = 0;
    }
    if (m_client >= 0) {
        close(m_client);
        m_client = -1;
    }
    m_pieces.clear();
    m_writing.clear();
    m_nWritten = 0;
}

void CFakeGameServer::Close() {
    DropClient();
}

void CFakeGameServer::Reset() {
    if (m_client >= 0) {
        // Lingering for zero seconds makes close send a reset instead of an orderly end.
        linger abortive{1, 0};
        setsockopt(m_client, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    DropClient();
}

bool CFakeGameServer::RunUntil(const std::function<bool()>& done) {
    return RunLoopUntil(done, [this] { return SendNextPiece(); });
}
