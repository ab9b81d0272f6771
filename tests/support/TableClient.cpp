/*
 * Plays one client connection over a blocking loopback socket. A record goes out through
 * SendRecord, Send and Frame to SendBytes, which writes until every byte is taken. Incoming bytes
 * travel from Pump into m_pending, are cut up by Split and, apart from raw move blocks, pass
 * through Handle before Take hands them out. Nothing is read unless the test calls Pump, so the
 * answer to a synchronisation also goes out from within Pump. Send and Handle share m_nSequence,
 * m_nComm and m_bSynced, which decide the numbers on outgoing messages.
 */
#include "tests/support/TableClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/Digests.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTrailer.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ProtocolConstants.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"

namespace {

// The longest message a client takes.
constexpr std::size_t kMaxLength = 32767;

}  // namespace

TableClient::TableClient(int port)
    : m_reader(FramedReader::Sender::Server, kMaxLength),
      m_nSequence(SEQ_CLIENT_START),
      m_nComm(SEQ_COMM_START) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without TCP_NODELAY the kernel may hold a small message back until earlier data is
    // acknowledged, which would delay tests that send several in a row.
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is recorded but does not stop the constructor; later sends then end in the
    // quiet return of SendBytes.
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ADD_FAILURE() << "cannot connect to port " << port << ": " << std::strerror(errno);
    }
}

TableClient::~TableClient() {
    ::close(m_fd);
}

std::vector<BYTE> TableClient::Frame(short type, const std::vector<BYTE>& body, std::int32_t nSequence,
                                     std::int32_t nComm, bool bGoodTrailer) {
    MessageTrailer trailer;
    // The digest covers the body and both numbers, so the same body framed with another sequence
    // value gets another trailer.
    trailer.m_digest = TrailerDigest(body.data(), body.size(), nSequence, nComm);
    if (!bGoodTrailer) {
        // Flipping all eight bits of one byte guarantees a digest that differs from the right one,
        // whatever it was.
        trailer.m_digest[0] ^= 0xFF;
    }
    MessageHeader header;
    header.m_nType = type;
    // The length counts body and trailer but not the header; Split relies on the same rule when it
    // adds the header size to the length it reads.
    header.m_nLength = static_cast<std::int32_t>(body.size() + sizeof(trailer));
    header.Finish(nSequence);
    std::vector<BYTE> bytes(sizeof(header) + body.size() + sizeof(trailer));
    std::memcpy(bytes.data(), &header, sizeof(header));
    std::copy(body.begin(), body.end(), bytes.begin() + sizeof(header));
    std::memcpy(bytes.data() + sizeof(header) + body.size(), &trailer, sizeof(trailer));
    return bytes;
}

void TableClient::Send(short type, const std::vector<BYTE>& body) {
    // The number is raised before framing. After a synchronisation to 500 the first message
    // therefore carries 501.
    if (m_bSynced) {
        ++m_nSequence;
    }
    SendBytes(Frame(type, body, m_nSequence, m_nComm));
}

void TableClient::Login(std::int32_t nUserId, short nDesk, short nSeat, short nWatch, short nSubType,
                        short nGameType) {
    LoginBody login;
    login.m_nUserId = nUserId;
    login.m_nDeskNo = nDesk;
    login.m_nSeatNo = nSeat;
    login.m_nWatchNo = nWatch;
    login.m_nGameType = nGameType;
    login.m_nSubType = nSubType;
    SendRecord(MSG_LOGIN, login);
}

void TableClient::SendBytes(const std::vector<BYTE>& bytes) {
    std::size_t sent = 0;
    // The kernel may take only part of the bytes, so each round goes on from what has been sent.
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A closed connection is what some tests expect; the test sees it through IsClosed.
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::size_t TableClient::Pump() {
    std::size_t total = 0;
    BYTE buffer[16384];
    while (!m_bClosed) {
        // MSG_DONTWAIT makes an empty socket return at once with EAGAIN, which ends the pump
        // without marking the connection closed.
        const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        // Zero is the server's orderly close and a remaining negative value is an error such as a
        // reset; both count as closed. Messages already collected can still be taken.
        if (n <= 0) {
            m_bClosed = true;
            break;
        }
        total += static_cast<std::size_t>(n);
        m_pending.insert(m_pending.end(), buffer, buffer + n);
        Split();
    }
    return total;
}

void TableClient::Split() {
    constexpr std::size_t header = sizeof(MessageHeader);
    std::size_t used = 0;
    while (!m_bClosed) {
        const BYTE* p = m_pending.data() + used;
        const std::size_t left = m_pending.size() - used;
        // A move block has no header to measure it by, so it must be handled before any header is
        // looked for. It is delivered only when complete.
        if (m_nBlock > 0) {
            if (left < m_nBlock) {
                break;
            }
            FramedMessage block;
            block.nType = MSG_RECOVER_MOVES;
            block.body.assign(p, p + m_nBlock);
            m_received.push_back(std::move(block));
            // The exchange adds the block's size and clears m_nBlock in one step, so the next
            // round expects a header again.
            used += std::exchange(m_nBlock, 0);
            continue;
        }
        if (left < header) {
            break;
        }
        // The length is in network order at bytes 4 to 7: 00 00 01 02 gives 258.
        const std::size_t length =
            (std::size_t{p[4]} << 24) | (std::size_t{p[5]} << 16) | (std::size_t{p[6]} << 8) | p[7];
        // A length out of bounds breaks the reader with the header alone.
        const std::size_t size = length > kMaxLength ? header : header + length;
        if (left < size) {
            break;
        }
        // One message at a time, so that a move block behind it never reaches the reader.
        if (!m_reader.Feed(p, size)) {
            ADD_FAILURE() << "the server announced a length out of bounds";
            m_bClosed = true;
        }
        used += size;
        while (auto message = m_reader.Next()) {
            // The block size has to be set before the next round of the outer loop, because the
            // bytes right after this message are moves. A count of zero or less gives no block and
            // so no MSG_RECOVER_MOVES message.
            if (message->nType == MSG_RECOVER_GAME && message->body.size() == sizeof(RecoverGameBody)) {
                const auto game = ReadBody<RecoverGameBody>(static_cast<std::int64_t>(message->body.size()),
                                                            message->body.data());
                m_nBlock =
                    static_cast<std::size_t>(std::max(0, int{game->m_nMoveCount}) * MoveRecord::GetSize());
            }
            Handle(std::move(*message));
        }
    }
    // The consumed bytes are dropped in one go; a message still incomplete moves to the front and
    // waits for the next read.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(used));
}

void TableClient::Handle(FramedMessage message) {
    EXPECT_TRUE(message.header.CheckDigest()) << "bad header digest on type " << message.nType;
    if (message.nType == MSG_KEEPALIVE) {
        EXPECT_TRUE(message.body.empty());
        ++m_nKeepAliveAnswers;
        return;
    }
    if (message.nType == MSG_SEQUENCE_SYNC) {
        const auto sync =
            ReadBody<SequenceSyncBody>(static_cast<std::int64_t>(message.body.size()), message.body.data());
        EXPECT_TRUE(sync.has_value());
        // EXPECT_TRUE does not leave the function, so the optional is tested again before it is
        // read.
        if (sync) {
            m_nSequence = sync->m_nSequenceClient;
            m_nComm = sync->m_nSequenceComm;
            // Set before the answer is sent, so that the keep-alive already counts one up from the
            // number just received. The synchronisation itself is still queued for the test below.
            m_bSynced = true;
            Send(MSG_KEEPALIVE, {});
        }
    }
    m_received.push_back(std::move(message));
}

std::vector<FramedMessage> TableClient::Take() {
    std::vector<FramedMessage> messages(std::make_move_iterator(m_received.begin()),
                                        std::make_move_iterator(m_received.end()));
    m_received.clear();
    return messages;
}
