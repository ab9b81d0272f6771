/*
 * Each turn of the loop gathers the descriptors, polls them, accepts, reads and dispatches
 * messages, runs the deadlines, flushes what was queued and sweeps out what ended. The order
 * matters: handlers and deadlines only mark a connection dead or closing, and the sweep at the end
 * of the turn erases it, so that loops over the connections stay valid. A message passes the
 * digest and sequence checks before it reaches the login, the keep-alive reply or the table of the
 * sender's desk. Tables are created on first use and erased once empty. All state belongs to the
 * one thread that calls RunOnce, so there are no locks.
 */
#include "tools/tableserver/TableServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/ProtocolConstants.h"
#include "platform/base/Clock.h"
#include "tools/tableserver/Connection.h"
#include "tools/tableserver/Table.h"

namespace tableserver {

namespace {

// Login refuses any other game type.
constexpr short kGameTypeGobang = 102;
// How long Stop may spend on writing out the queues.
constexpr std::uint64_t kStopFlushMs = 1000;
// Longest wait of an idle loop; deadlines come sooner.
constexpr int kMaxWaitMs = 60000;

// Numeric flags keep getnameinfo from asking a name server, which would block the only thread. An
// address that cannot be printed becomes "?", since the text is only a label.
std::string PeerName(const sockaddr_storage& address) {
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof(address), host, sizeof(host), port,
                    sizeof(port), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return "?";
    }
    return std::string(host) + ":" + port;
}

// A configured seed makes the sequence values of the connections repeatable from run to run.
std::uint32_t Seed(const ServerConfig& config) {
    return config.seed ? *config.seed : std::random_device{}();
}

}  // namespace

// Seed reads the member m_config, because the parameter has been moved from by then. This relies
// on m_config being declared before m_random in the class, as members are initialised in that
// order.
TableServer::TableServer(ServerConfig config, Roster roster, ServerLog::Sink sink)
    : m_config(std::move(config)),
      m_roster(std::move(roster)),
      m_log(std::move(sink)),
      m_random(Seed(m_config)) {}

TableServer::~TableServer() {
    // Tables hold plain pointers to connections, so they go before what they point to.
    m_tables.clear();
    m_connections.clear();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
    }
}

// Tries the resolved addresses in turn and keeps the first that can be bound and listened on. If
// none can, the error text carries the failure of the last one tried.
int TableServer::Listen() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(m_config.port);
    if (const int error = getaddrinfo(m_config.bind.c_str(), port.c_str(), &hints, &found); error != 0) {
        throw std::runtime_error("cannot resolve " + m_config.bind + ": " + gai_strerror(error));
    }
    std::string failure = "no address";
    for (addrinfo* a = found; a != nullptr && m_listenFd < 0; a = a->ai_next) {
        // The listener must not block: Accept calls accept4 until it fails, and a blocking call
        // would hang the loop there.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        const int on = 1;
        if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0 &&
            ::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 64) == 0) {
            m_listenFd = fd;
        } else {
            // The error text is taken before close, which may change errno.
            failure = std::strerror(errno);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    freeaddrinfo(found);
    if (m_listenFd < 0) {
        throw std::runtime_error("cannot listen on " + m_config.bind + " port " + port + ": " + failure);
    }
    // With port 0 in the configuration the system has picked one, so the real number is read back
    // from the socket.
    sockaddr_storage bound{};
    socklen_t size = sizeof(bound);
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&bound), &size);
    const int actual = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                   : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_log.Line("listening on " + m_config.bind + " port " + std::to_string(actual));
    return actual;
}

bool TableServer::RunOnce(int timeoutMs) {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    if (m_listenFd >= 0) {
        fds.push_back({m_listenFd, POLLIN, 0});
    }
    if (m_stopFd >= 0) {
        fds.push_back({m_stopFd, POLLIN, 0});
    }
    if (m_controlFd >= 0) {
        fds.push_back({m_controlFd, POLLIN, 0});
    }
    // Service descriptors come first, connections after them, so fds[i] belongs to ids[i - first].
    // With a listener and a stop descriptor, first is 2 and fds[3] goes with ids[1].
    const std::size_t first = fds.size();
    for (const auto& [id, conn] : m_connections) {
        // A closing connection is no longer read. Even with no events asked for, poll still
        // reports a hang-up or an error on it.
        short events = conn->IsClosing() ? 0 : POLLIN;
        if (conn->HasOutput()) {
            events |= POLLOUT;
        }
        fds.push_back({conn->GetFd(), events, 0});
        ids.push_back(id);
    }
    if (timeoutMs < 0) {
        timeoutMs = NextTimeout(CClock::Now());
    }
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    // An interrupted wait is no failure: ready is -1, both loops below are skipped, and the
    // deadlines, flush and sweep still run.
    if (ready < 0 && errno != EINTR) {
        throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
    }
    // Read again after the wait, which may have lasted up to a minute.
    const std::uint64_t now = CClock::Now();
    // Writing alone does not count as activity: a client that never reads would keep the loop busy.
    bool busy = false;
    for (std::size_t i = 0; ready > 0 && i < first; ++i) {
        if (fds[i].revents == 0) {
            continue;
        }
        busy = true;
        if (fds[i].fd == m_listenFd) {
            Accept(now);
        } else if (fds[i].fd == m_controlFd) {
            // A false return means the end of the channel. Without clearing the descriptor, poll
            // would go on reporting it and the loop would spin.
            if (!m_onControl()) {
                m_controlFd = -1;
                m_onControl = nullptr;
            }
        } else {
            signalfd_siginfo info{};
            if (::read(m_stopFd, &info, sizeof(info)) > 0) {
                m_log.Line("signal " + std::to_string(info.ssi_signo) + ": stopping");
            }
            m_bStopRequested = true;
        }
    }
    for (std::size_t i = first; ready > 0 && i < fds.size(); ++i) {
        // Looked up by id, so that an entry which left the map since the poll is passed over.
        // Connections accepted in this turn are not in fds and get their first read in the next.
        const auto found = m_connections.find(ids[i - first]);
        if (fds[i].revents == 0 || found == m_connections.end()) {
            continue;
        }
        Connection& conn = *found->second;
        if (fds[i].revents & POLLOUT) {
            conn.Flush();
        }
        if (conn.IsClosing()) {
            if (fds[i].revents & (POLLHUP | POLLERR)) {
                conn.Kill("closed by the peer");
            }
        } else if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
            // A hang-up also goes through the reading path, so messages that arrived before it are
            // still handled.
            HandleInput(conn, now);
            busy = true;
        }
    }
    // Comes before the flush and the sweep, so what a deadline queues leaves in this turn and what
    // it kills is removed in it.
    CheckDeadlines(now);
    // What this turn queued goes out at once.
    for (const auto& [id, conn] : m_connections) {
        if (conn->HasOutput()) {
            conn->Flush();
        }
    }
    // Sweep stands on the left because || would skip it when busy is already true.
    busy = Sweep() || busy;
    return busy;
}

void TableServer::Run(int stopFd) {
    m_stopFd = stopFd;
    while (!m_bStopRequested) {
        RunOnce(-1);
    }
    Stop();
}

// Each round polls only live connections with output left, until none remain or the deadline
// passes. Tables are not told, so no game is counted as lost by a shutdown.
void TableServer::Stop() {
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        // Keeps the destructor from closing the same descriptor again.
        m_listenFd = -1;
    }
    const std::uint64_t deadline = CClock::Now() + kStopFlushMs;
    for (;;) {
        std::vector<pollfd> fds;
        for (const auto& [id, conn] : m_connections) {
            if (conn->HasOutput() && !conn->IsDead()) {
                fds.push_back({conn->GetFd(), POLLOUT, 0});
            }
        }
        const std::uint64_t now = CClock::Now();
        if (fds.empty() || now >= deadline) {
            break;
        }
        // The difference is between 1 and kStopFlushMs here. A timeout or an error, an interrupted
        // wait included, ends the flushing.
        if (::poll(fds.data(), fds.size(), static_cast<int>(deadline - now)) <= 0) {
            break;
        }
        for (const auto& [id, conn] : m_connections) {
            conn->Flush();
        }
    }
    m_tables.clear();
    m_connections.clear();
    m_log.Line("stopped");
}

// Takes everything that waits in the backlog in one turn. It ends when accept4 fails, normally
// because nothing is left; poll reports the listener again if something is.
void TableServer::Accept(std::uint64_t now) {
    for (;;) {
        sockaddr_storage address{};
        socklen_t size = sizeof(address);
        const int fd =
            ::accept4(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        // Messages are small and each should leave at once, not wait for the last one's acknowledgement.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        // Beyond the limit a connection is accepted and closed at once. Left in the backlog it
        // would keep the listener readable and wake every poll.
        if (m_connections.size() >= kMaxConnections) {
            m_log.Line("refused a connection from " + PeerName(address) + ": " +
                       std::to_string(kMaxConnections) + " are open");
            ::close(fd);
            continue;
        }
        // K far from the start value and C unlike the start value, so that the old and the new form
        // of a message never look alike.
        std::uniform_int_distribution<std::int32_t> client(1 << 24, (1 << 30) - 1);
        std::uniform_int_distribution<std::int32_t> any(1, (1 << 30) - 1);
        std::int32_t comm = any(m_random);
        // Draws again until the value differs from the start value.
        while (comm == SEQ_COMM_START) {
            comm = any(m_random);
        }
        const std::int32_t k = client(m_random);
        // Ids count up and are not handed out again after a connection closes, so an old id cannot
        // name a newer connection.
        const int id = m_nextId++;
        auto conn = std::make_unique<Connection>(fd, id, PeerName(address),
                                                 PeerSequence(k, comm, any(m_random)), now);
        ++m_log.Counters().accepted;
        // Logged before the move below, which leaves conn empty.
        m_log.Line(conn->Describe() + " accepted from " + conn->GetPeer());
        m_connections.emplace(id, std::move(conn));
    }
}

// Reads at most kReadPerTurn bytes; what stays in the socket makes the next poll report it again.
// The result of the read is acted on only after the messages are handled.
void TableServer::HandleInput(Connection& conn, std::uint64_t now) {
    const Connection::ReadResult result = conn.Read(kReadPerTurn, now);
    // Whole messages that came before an end or a broken header still count.
    while (!conn.IsDead() && !conn.IsClosing()) {
        const auto message = conn.NextMessage();
        if (!message) {
            break;
        }
        HandleMessage(conn, *message);
    }
    if (result == Connection::ReadResult::Broken) {
        conn.Kill("a header announces a length outside 17 to " + std::to_string(Connection::kMaxLength));
    } else if (result == Connection::ReadResult::Ended) {
        conn.Kill("closed by the peer");
    }
}

// A bad header digest ends the connection, while a sequence or trailer failure only drops the
// message, unless strict mode says otherwise. Login and keep-alive come before the role check
// because a connection has no role until it has joined a table.
void TableServer::HandleMessage(Connection& conn, const FramedMessage& message) {
    const short type = message.nType;
    if (!message.header.CheckDigest()) {
        ++m_log.Counters().badHeaderDigests;
        conn.Kill("bad header digest on type " + std::to_string(type));
        return;
    }
    switch (conn.Sequence().Check(message.nSequence, message.body, *message.trailer)) {
        case PeerSequence::Verdict::Accepted:
            break;
        // A gap is counted and logged, but the message is still acted on.
        case PeerSequence::Verdict::AcceptedAfterGap:
            ++m_log.Counters().sequenceGaps;
            m_log.Line(conn.Describe() + " sequence jumps to " + std::to_string(message.nSequence));
            break;
        case PeerSequence::Verdict::Replay:
            return Drop(conn, type, DropReason::Replay);
        case PeerSequence::Verdict::Unexpected:
            return Drop(conn, type, DropReason::Sequence);
        case PeerSequence::Verdict::BadTrailer:
            return Drop(conn, type, DropReason::BadTrailer);
    }
    if (type == MSG_LOGIN) {
        return Login(conn, message);
    }
    if (type == MSG_KEEPALIVE) {
        if (!message.body.empty()) {
            return Drop(conn, type, DropReason::BodySize);
        }
        // Without a body: it only re-arms the client's watchdog.
        return conn.Send(MSG_KEEPALIVE, {});
    }
    if (conn.GetRole() == Role::None) {
        return Drop(conn, type, DropReason::NotLoggedIn);
    }
    // The table only returns the reason; logging it and applying strict mode happen here, as for
    // the server's own drops.
    if (const auto drop = TableOf(conn.GetDesk()).Receive(conn, message)) {
        Drop(conn, type, *drop);
    }
}

// A repeated login or a body of the wrong size is dropped without a reply. Values out of range, or
// a table that says no, get a failed login result and a close.
void TableServer::Login(Connection& conn, const FramedMessage& message) {
    if (conn.GetUserId() != 0) {
        return Drop(conn, message.nType, DropReason::Repeat);
    }
    const auto login = ClientRecord<LoginBody>(message);
    if (!login) {
        return Drop(conn, message.nType, DropReason::BodySize);
    }
    if (login->m_nGameType != kGameTypeGobang) {
        return Refuse(conn, login->m_nUserId, "game type " + std::to_string(login->m_nGameType));
    }
    // Seats are 0 and 1, and -1 is the lowest watch number let through. User id 0 must be ruled
    // out, because it marks a connection that has not logged in.
    if (login->m_nUserId == 0 || login->m_nDeskNo < 0 || login->m_nSeatNo < 0 || login->m_nSeatNo > 1 ||
        login->m_nWatchNo < -1) {
        return Refuse(conn, login->m_nUserId,
                      "uid " + std::to_string(login->m_nUserId) + ", desk " +
                          std::to_string(login->m_nDeskNo) + ", seat " + std::to_string(login->m_nSeatNo) +
                          ", watch " + std::to_string(login->m_nWatchNo));
    }
    const auto uid = static_cast<std::uint32_t>(login->m_nUserId);
    // Has to come before the table is asked, so that the user's older connection has already given
    // way when the table judges the new login.
    ReplaceOld(conn, *login);
    // May create the table. If the login is then refused, the sweep of the same turn erases it if
    // it is empty.
    Table& table = TableOf(login->m_nDeskNo);
    if (const auto refusal = table.Refusal(*login)) {
        return Refuse(conn, login->m_nUserId, *refusal);
    }
    ++m_log.Counters().logins;
    m_log.Line(conn.Describe() + " logs in as uid " + std::to_string(uid) + " (service " +
               std::to_string(login->m_nServiceType) + ", rule variant " + std::to_string(login->m_nSubType) +
               ")");
    table.Join(conn, *login);
}

void TableServer::Refuse(Connection& conn, std::int32_t nUserId, const std::string& reason) {
    ++m_log.Counters().refusals;
    m_log.Line(conn.Describe() + " login of uid " + std::to_string(nUserId) + " refused: " + reason);
    LoginResultBody result;
    result.m_nResult = 0;
    result.m_nUserId = nUserId;
    conn.SendRecord(MSG_LOGIN_RESULT, result);
    // The reply still has to go out, so the connection stays until its queue is empty, or until
    // this deadline if the peer does not read.
    conn.CloseAfterFlush(CClock::Now() + m_config.IdleMs());
}

// Relies on Login having refused user id 0: that id would match every connection still waiting to
// log in.
void TableServer::ReplaceOld(const Connection& conn, const LoginBody& login) {
    for (const auto& [id, old] : m_connections) {
        if (old.get() == &conn || old->GetUserId() != static_cast<std::uint32_t>(login.m_nUserId) ||
            old->IsClosing()) {
            continue;
        }
        m_log.Line(old->Describe() + " replaced by a new login on " + conn.Describe());
        // Its body is not read, but a message without one would skip the client's handling.
        old->Send(MSG_LOGGED_IN_ELSEWHERE, std::vector<BYTE>(4, 0));
        // The notice is queued first, so it precedes whatever the table may send to the old
        // connection.
        if (old->GetRole() != Role::None) {
            TableOf(old->GetDesk()).Replace(*old, login);
        }
        old->CloseAfterFlush(CClock::Now() + m_config.IdleMs());
    }
}

// The message is ignored and the connection lives on, except in strict mode when the reason counts
// as malformed.
void TableServer::Drop(Connection& conn, short type, DropReason reason) {
    m_log.Drop(conn.Describe(), type, reason);
    if (m_config.strict && IsMalformed(reason)) {
        conn.Kill(std::string("strict: ") + DropReasonName(reason));
    }
}

std::optional<std::string> TableServer::Seal(short desk, short seat, short leave) {
    // Uses find, not TableOf, so that a command for an unused desk does not create a table there.
    const auto found = m_tables.find(desk);
    if (found == m_tables.end()) {
        return "no table at desk " + std::to_string(desk);
    }
    return found->second->Seal(seat, leave);
}

std::optional<std::string> TableServer::Resume(short desk, short seat) {
    const auto found = m_tables.find(desk);
    if (found == m_tables.end()) {
        return "no table at desk " + std::to_string(desk);
    }
    return found->second->OfferResume(seat);
}

// Connections that are dead or closing do not count: a user whose only connection was already
// replaced and is still flushing gets the error text.
std::optional<std::string> TableServer::DropUser(std::uint32_t uid) {
    bool found = false;
    for (const auto& [id, conn] : m_connections) {
        if (conn->GetUserId() == uid && !conn->IsDead() && !conn->IsClosing()) {
            conn->Kill("dropped by the control channel");
            found = true;
        }
    }
    if (!found) {
        return "no connection of user " + std::to_string(uid);
    }
    // The turn's sweep hands it to its table.
    return std::nullopt;
}

std::string TableServer::State() const {
    // Created as an array explicitly, so that without tables the output is {"tables":[]} and not
    // null.
    nlohmann::json tables = nlohmann::json::array();
    for (const auto& [desk, table] : m_tables) {
        tables.push_back(table->State());
    }
    return nlohmann::json{{"tables", tables}}.dump();
}

// Takes effect when the next turn builds its descriptor list. The descriptor remains the caller's
// to close; the server only forgets it.
void TableServer::WatchControl(int fd, std::function<bool()> onReadable) {
    m_controlFd = fd;
    m_onControl = std::move(onReadable);
}

// Exactly one of three limits applies to a connection: the close deadline while closing, the login
// limit before it has a user, the idle limit after that. A hold runs beside them. NextTimeout
// lists the same deadlines, so a change here needs the same change there.
void TableServer::CheckDeadlines(std::uint64_t now) {
    for (const auto& [desk, table] : m_tables) {
        table->CheckDeadlines(now);
    }
    for (const auto& [id, conn] : m_connections) {
        if (conn->IsHolding() && now >= conn->GetHoldDeadline()) {
            conn->Release(MSG_RECOVER_DONE, now);
        }
        if (conn->IsClosing()) {
            if (now >= conn->GetCloseDeadline()) {
                conn->Kill("its last messages were not read in time");
            }
        } else if (conn->GetUserId() == 0) {
            if (now - conn->GetAcceptTime() >= m_config.LoginMs()) {
                conn->Kill("no login in time");
            }
        } else if (now - conn->GetLastReceive() >= m_config.IdleMs()) {
            conn->Kill("silent for too long");
        }
    }
}

// Repeats until a whole pass loses no member. If losing connection 5 kills connection 3, which
// this pass has already visited, the next pass finds it, tells its table and erases it.
bool TableServer::Sweep() {
    bool any = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            Connection& conn = *it->second;
            // The table must let go of the member before the erase below destroys the connection
            // it points to.
            if (conn.IsDead() && conn.GetRole() != Role::None) {
                // Losing a member may kill others whose queues overflow: go round again.
                TableOf(conn.GetDesk()).Lose(conn);
                changed = true;
            }
            if (conn.IsDead() || (conn.IsClosing() && !conn.HasOutput())) {
                // Written before the erase, which ends the life of conn.
                m_log.Line(conn.Describe() + " closed" + (conn.IsDead() ? ": " + conn.GetDeathReason() : ""));
                it = m_connections.erase(it);
                any = true;
            } else {
                ++it;
            }
        }
    }
    // Comes last, because TableOf above may still need these tables. Sealed games are kept by the
    // server and outlive the table; a later login at the desk starts with a new one.
    std::erase_if(m_tables, [](const auto& entry) { return entry.second->IsEmpty(); });
    return any;
}

Table& TableServer::TableOf(short desk) {
    // The index inserts a null pointer for a new desk, which is filled at once. The table gets
    // references to the server's members, so a code set through FailActions reaches tables that
    // already exist.
    auto& table = m_tables[desk];
    if (!table) {
        table = std::make_unique<Table>(desk, m_config, m_roster, m_log, m_sealed, m_actionFailure);
    }
    return *table;
}

// Takes the earliest deadline, at most kMaxWaitMs away. With now at 10000 and the earliest at
// 12500 the wait is 2500; with none sooner it is 60000. A deadline left out here could be served
// up to a minute late.
int TableServer::NextTimeout(std::uint64_t now) const {
    std::uint64_t next = now + kMaxWaitMs;
    for (const auto& [desk, table] : m_tables) {
        next = std::min(next, table->NextDeadline().value_or(next));
    }
    for (const auto& [id, conn] : m_connections) {
        if (conn->IsHolding()) {
            next = std::min(next, conn->GetHoldDeadline());
        }
        if (conn->IsClosing()) {
            next = std::min(next, conn->GetCloseDeadline());
        } else if (conn->GetUserId() == 0) {
            next = std::min(next, conn->GetAcceptTime() + m_config.LoginMs());
        } else {
            next = std::min(next, conn->GetLastReceive() + m_config.IdleMs());
        }
    }
    // A deadline already past gives 0, so poll returns at once; the unsigned difference would
    // otherwise wrap to a huge value.
    return next > now ? static_cast<int>(next - now) : 0;
}

}  // namespace tableserver
