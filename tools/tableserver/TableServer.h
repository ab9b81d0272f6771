// The table server: one thread, one poll loop, many tables. It accepts connections, checks the
// framing, digests and sequence of every message, answers keep-alives, logs users in and hands
// everything else to their table. Time comes from CClock, so a test on manual time steps it turn by
// turn and fires its deadlines by advancing the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "net/wire/FramedReader.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/SealedGames.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/ServerLog.h"

struct LoginBody;

namespace tableserver {

class Connection;
class Table;

class TableServer {
public:
    static constexpr std::size_t kMaxConnections = 1024;
    // Read from one connection in one turn, so that a flood cannot starve the other tables.
    static constexpr std::size_t kReadPerTurn = 64 * 1024;

    TableServer(ServerConfig config, Roster roster, ServerLog::Sink sink);
    ~TableServer();
    TableServer(const TableServer&) = delete;
    TableServer& operator=(const TableServer&) = delete;

    // Binds and listens; returns the port, which the system picks when the configuration says 0.
    // Throws std::runtime_error when it cannot.
    int Listen();
    // One turn of the loop: waits at most timeoutMs (-1: until the next deadline) and handles what
    // happened. True when anything did.
    bool RunOnce(int timeoutMs);
    // Turns until stopFd (a signal descriptor) becomes readable, then stops.
    void Run(int stopFd);
    // Stops listening, sends what is queued for at most a second, closes every connection without
    // telling any table.
    void Stop();

    // The switches and requests of the control commands; an error text when the table cannot.
    std::optional<std::string> Seal(short desk, short seat, short leave);
    std::optional<std::string> Resume(short desk, short seat);
    // Closes the user's connection without telling it, as a line lost on the way: its table treats
    // it as a disconnect. An error text when the user has no connection.
    std::optional<std::string> DropUser(std::uint32_t uid);
    // Every table's state on one line of JSON, by desk.
    std::string State() const;
    // The descriptor is watched with the connections; readable, the handler runs, and it is watched
    // no more once the handler returns false (its end).
    void WatchControl(int fd, std::function<bool()> onReadable);
    // While set, every magic action is refused with the code.
    void FailActions(std::optional<std::int32_t> code) { m_actionFailure = code; }

    const ServerCounters& GetCounters() const { return m_log.Counters(); }
    std::string CountersText() const { return m_log.CountersText(); }

private:
    void Accept(std::uint64_t now);
    void HandleInput(Connection& conn, std::uint64_t now);
    void HandleMessage(Connection& conn, const FramedMessage& message);
    void Login(Connection& conn, const FramedMessage& message);
    void Refuse(Connection& conn, std::int32_t nUserId, const std::string& reason);
    // Another connection of the login's user is told so and closed.
    void ReplaceOld(const Connection& conn, const LoginBody& login);
    void Drop(Connection& conn, short type, DropReason reason);
    void CheckDeadlines(std::uint64_t now);
    // Hands dead members to their tables and closes dead and finished connections; true when any.
    bool Sweep();
    Table& TableOf(short desk);
    int NextTimeout(std::uint64_t now) const;

    ServerConfig m_config;
    Roster m_roster;
    ServerLog m_log;
    int m_listenFd = -1;
    int m_stopFd = -1;
    int m_controlFd = -1;
    std::function<bool()> m_onControl;
    bool m_bStopRequested = false;
    int m_nextId = 1;
    std::mt19937 m_random;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    std::map<short, std::unique_ptr<Table>> m_tables;
    SealedGames m_sealed;
    std::optional<std::int32_t> m_actionFailure;
};

}  // namespace tableserver
