// Load on the table server: 100 tables, 200 scripted clients on loopback, each pair playing random
// stones on empty points for a fixed number of moves (a resignation ends a game of 200 moves and the
// next begins). The server runs in a child process, so that its peak memory is its own. Reported:
// relayed moves per second, the 99th percentile of the relay latency (a move sent until the opponent
// has it) and the server's peak resident memory.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "tests/support/TableClient.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/TableServer.h"

using namespace tableserver;

namespace {

constexpr int kTables = 100;
constexpr int kMovesPerTable = 1000;
// Must stay below kPoints: the search for an empty point in Move ends only while one is left. With
// 200 of 225 taken there are still 25.
constexpr int kMovesPerGame = 200;
constexpr int kPoints = 15 * 15;

double NowSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the server until a byte arrives on stopFd; its port goes out on portFd.
[[noreturn]] void ServeInChild(int portFd, int stopFd) {
    ServerConfig config;
    config.bind = "127.0.0.1";
    // Port 0 lets the system choose a free port, so the number has to travel back to the parent
    // through the pipe.
    config.port = 0;
    TableServer server(config, Roster::Parse("", "roster"), [](const std::string&) {});
    const int port = server.Listen();
    if (::write(portFd, &port, sizeof(port)) != sizeof(port)) {
        // _exit ends the child without running the exit handlers and stream flushes it inherited
        // from the parent.
        _exit(1);
    }
    server.Run(stopFd);
    _exit(0);
}

// One table as both its clients see it. taken, ready and movesInGame start again with each game,
// while moves runs on across games. A single sentAt is enough because the players alternate and
// only one move is under way at a time.
struct Pair {
    std::array<std::unique_ptr<TableClient>, 2> seats;
    std::array<bool, kPoints> taken{};
    std::array<bool, 2> ready{};
    int movesInGame = 0;
    int moves = 0;
    double sentAt = 0;
};

// Drives all clients from one thread. The constructor logs everybody in; Run then waits on the
// sockets and passes each message to Handle, whose answers keep the games going.
class Load {
public:
    explicit Load(int port) : m_random(1) {
        for (int t = 0; t < kTables; ++t) {
            auto pair = std::make_unique<Pair>();
            for (short seat = 0; seat < 2; ++seat) {
                pair->seats[seat] = std::make_unique<TableClient>(port);
                // Table index 3, seat 1 logs in as user 100007 at table 4: ids never repeat, and
                // table numbers start at 1.
                pair->seats[seat]->Login(100000 + t * 2 + seat, static_cast<short>(t + 1), seat);
            }
            m_pairs.push_back(std::move(pair));
        }
    }

    // Plays until every table has made its moves.
    void Run() {
        std::vector<pollfd> fds;
        for (const auto& pair : m_pairs) {
            for (const auto& client : pair->seats) {
                // Two descriptors are pushed per pair, in seat order. Run relies on this to find
                // the pair as i / 2 and the seat as i % 2.
                fds.push_back({client->GetFd(), POLLIN, 0});
            }
        }
        int done = 0;
        while (done < kTables) {
            ::poll(fds.data(), fds.size(), 1000);
            for (std::size_t i = 0; i < fds.size(); ++i) {
                // After a timeout no entry has events, so the pass does nothing and the loop polls
                // again.
                if (fds[i].revents == 0) {
                    continue;
                }
                Pair& pair = *m_pairs[i / 2];
                const short seat = static_cast<short>(i % 2);
                // Taken before the messages are handled, so that a table adds to done only in the
                // pass where it crosses the limit. The limit counts moves sent, not moves relayed.
                const bool before = pair.moves >= kMovesPerTable;
                pair.seats[seat]->Pump();
                for (const FramedMessage& message : pair.seats[seat]->Take()) {
                    Handle(pair, seat, message);
                }
                done += !before && pair.moves >= kMovesPerTable ? 1 : 0;
            }
        }
    }

    const std::vector<double>& Latencies() const { return m_latencies; }

private:
    void Handle(Pair& pair, short seat, const FramedMessage& message) {
        TableClient& me = *pair.seats[seat];
        switch (message.nType) {
            case MSG_NEW_ROUND:
                // Seat 1's ready reaches seat 0 only after seat 0's new round.
                if (seat == 0) {
                    pair.ready = {};
                    pair.taken = {};
                    pair.movesInGame = 0;
                }
                me.SendRecord(MSG_READY, ReadyBody{seat, 1});
                break;
            case MSG_READY:
                // The comma first records the ready just received and then tests both. Only seat 0
                // keeps this tally, so the start pair is sent once per game.
                if (seat == 0 && (pair.ready[ReadyOf(message)] = true, pair.ready[0] && pair.ready[1])) {
                    for (short s = 0; s < 2; ++s) {
                        pair.seats[s]->SendRecord(MSG_START, StartBody{s, 1});
                    }
                }
                break;
            case MSG_GAME_START:
                // Both seats receive the start; only seat 0 may answer it with a move.
                if (seat == 0) {
                    Move(pair, 0);
                }
                break;
            case MSG_MOVE: {
                // The side is the mover's play order, which is its seat: seat 0 moves first.
                if (static_cast<short>(message.body[3]) == seat) {
                    break;
                }
                m_latencies.push_back(NowSeconds() - pair.sentAt);
                if (pair.moves < kMovesPerTable) {
                    Move(pair, seat);
                }
                break;
            }
            default:
                break;
        }
    }

    static short ReadyOf(const FramedMessage& message) { return static_cast<short>(message.body[1]); }

    void Move(Pair& pair, short seat) {
        TableClient& me = *pair.seats[seat];
        // After 200 moves it is seat 0's turn again, so seat 0 gives the game to seat 1. No move
        // is counted here; play resumes after the next new round clears the table.
        if (pair.movesInGame == kMovesPerGame) {
            me.SendRecord(MSG_GAME_RESULT, GameResultBody{seat, 1, static_cast<short>(1 - seat), 8});
            return;
        }
        std::uniform_int_distribution<int> any(0, kPoints - 1);
        int point = any(m_random);
        // Steps to the next empty point, going from 224 back to 0.
        while (pair.taken[point]) {
            point = (point + 1) % kPoints;
        }
        pair.taken[point] = true;
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        // Read before the increment below: even moves are side 0, which matches seat 0 opening
        // each game.
        move.m_nSide = static_cast<short>(pair.movesInGame % 2);
        move.m_nKind = 1;
        // The index is 10000 + row * 100 + column: point 37 is row 2, column 7, hence 10207.
        move.m_nFrom = move.m_nTo = 10000 + (point / 15) * 100 + point % 15;
        move.m_nUsedTime = 1;
        ++pair.movesInGame;
        ++pair.moves;
        // Stamped just before sending, so the latency includes building and writing the packet.
        pair.sentAt = NowSeconds();
        me.SendRecord(MSG_MOVE, move);
    }

    std::mt19937 m_random;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    std::vector<double> m_latencies;
};

void TableServerLoad(benchmark::State& state) {
    for (auto _ : state) {
        int portPipe[2];
        int stopPipe[2];
        if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) {
            state.SkipWithError("no pipes");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never comes back from this call, so everything below runs in the parent
            // alone.
            ServeInChild(portPipe[1], stopPipe[0]);
        }
        int port = 0;
        // This read blocks until the child is listening, so no client connects too early.
        if (::read(portPipe[0], &port, sizeof(port)) != sizeof(port)) {
            state.SkipWithError("the server did not start");
            return;
        }
        Load load(port);
        // The constructor of Load has already logged everybody in; the measured time is play only.
        const double start = NowSeconds();
        load.Run();
        const double seconds = NowSeconds() - start;
        const char stop = 1;
        (void)!::write(stopPipe[1], &stop, 1);
        int status = 0;
        // wait4 fills this for the one child it waits for, which keeps the clients' memory out of
        // the peak.
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        for (const int fd : {portPipe[0], portPipe[1], stopPipe[0], stopPipe[1]}) {
            ::close(fd);
        }

        std::vector<double> latencies = load.Latencies();
        std::sort(latencies.begin(), latencies.end());
        // The index stays inside the vector for any size above zero: 1000 samples give index 990.
        const double p99 = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
        state.counters["relayed_moves_per_s"] = static_cast<double>(latencies.size()) / seconds;
        state.counters["p99_relay_ms"] = p99 * 1000;
        state.counters["server_peak_kb"] = static_cast<double>(usage.ru_maxrss);
    }
}

}  // namespace

// Wall-clock time is used because the server works in another process and the parent spends time
// blocked in poll, neither of which shows in the parent's CPU time.
BENCHMARK(TableServerLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
