// Two clients at one table through the real table server on loopback, each a table_player program on
// the real clock (the client as the lobby starts it, on the headless screen).
//
// A click on one client until the stone shows on the other's screen (the other's frame surface,
// which its board paints, differs on the point from before the move; its own monotonic clock stamps
// that moment), move after move through a whole game, against a bare framed chat line sent by one
// raw connection through the server to another and back, one after each move in the same run.
//
// An open table with a game of 100 moves in progress (the mover's clocks and the marker timer
// running): the CPU time both clients take over 30 s of nobody doing anything, from /proc, and their
// resident memory then.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/SingletonGameParas.h"
#include "net/wire/ChatBody.h"
#include "net/wire/MessageTypes.h"
#include "tests/integration/TablePlayerProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TableClient.h"
#include "tests/support/TableServerProcess.h"
#include "ui/ButtonBoard.h"

namespace {

using State = std::map<std::string, std::string>;

constexpr short kFree = 1;
constexpr std::int32_t kRawUsers[2] = {1003, 1004};

std::int64_t NowUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

bool Enabled(const State& state, int nId) {
    std::istringstream bar(state.at("bar"));
    for (std::string id; std::getline(bar, id, ',');) {
        if (id == std::to_string(nId)) {
            return true;
        }
    }
    return false;
}

// Black's points and White's, in the order they are played: Black takes the points with
// (x + 2y) mod 4 below 2, White the others, so that no line holds more than two stones of one
// colour in a row and the game never ends.
std::vector<std::pair<short, short>> Moves() {
    std::vector<std::pair<short, short>> sides[2];
    for (short y = 0; y < 15; ++y) {
        for (short x = 0; x < 15; ++x) {
            sides[(x + 2 * y) % 4 / 2].emplace_back(x, y);
        }
    }
    std::vector<std::pair<short, short>> moves;
    for (std::size_t i = 0; i < sides[1].size(); ++i) {
        moves.push_back(sides[0][i]);
        moves.push_back(sides[1][i]);
    }
    return moves;
}

double Mean(const std::vector<double>& values) {
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The server, both players seated at desk 3 with the game started (seat 0, Black, to move), and two
// raw connections seated at desk 4.
class Table {
public:
    Table() {
        m_folder.Put("roster.ini",
                     "[1001]\nusername = black\nnickname = Black\nscore = 100\n"
                     "[1002]\nusername = white\nnickname = White\nscore = 100\n"
                     "[1003]\nusername = one\n[1004]\nusername = other\n");
        m_folder.Put("server.ini",
                     "[server]\nbind = 127.0.0.1\nroster = roster.ini\nidle_seconds = 3600\n"
                     "grace_seconds = 20\n[table]\ntotal = 3600\nextra = 0\ncountdown = 600\n"
                     "min_moves = 1\n");
        m_server = std::make_unique<CTableServerProcess>(std::vector<std::string>{
            "--config", m_folder.Native("server.ini"), "--port", "0", "--seed", "11", "--control", "stdin"});
        m_port = m_server->ReadListeningPort();
        for (short seat : {0, 1}) {
            m_records[seat] = std::make_unique<CScratchFolder>();
            m_players[seat] = std::make_unique<CTablePlayerProcess>(std::vector<std::string>{
                std::to_string(m_port), m_folder.Native("roster.ini"), seat == 0 ? "1001" : "1002",
                seat == 0 ? "1002" : "1001", "3", std::to_string(seat), std::to_string(kFree),
                m_records[seat]->Native(), "real"});
        }
    }

    // False when the game did not start.
    bool Start() {
        if (m_port <= 0) {
            return false;
        }
        for (short seat : {0, 1}) {
            if (!Player(seat).WaitFor(
                    [](const State& s) { return std::stoi(s.at("game")) == GAMESTATE_READY; }) ||
                !Player(seat).WaitFor([](const State& s) { return Enabled(s, CButtonBoard::ID_START); }) ||
                Player(seat).Command("press " + std::to_string(CButtonBoard::ID_START)) != "ok") {
                return false;
            }
        }
        for (short seat : {0, 1}) {
            if (!Player(seat).WaitFor(
                    [](const State& s) { return std::stoi(s.at("game")) == GAMESTATE_PLAYING; })) {
                return false;
            }
        }
        return true;
    }

    // Microseconds from the click of the seat on the point until the other side's screen shows
    // something else there; -1 when it did not come.
    double Play(short seat, std::pair<short, short> point) {
        const std::string at = std::to_string(point.first) + " " + std::to_string(point.second);
        // The mouse is on the point before the click, as the user's is.
        if (Player(seat).Command("hover " + at) != "ok" || Player(1 - seat).Command("watch " + at) != "ok") {
            return -1;
        }
        const std::int64_t start = NowUs();
        if (Player(seat).Command("click " + at) != "ok") {
            return -1;
        }
        const std::string notice = Player(1 - seat).Notice();
        if (notice.rfind("painted ", 0) != 0) {
            return -1;
        }
        return static_cast<double>(std::stoll(notice.substr(8)) - start);
    }

    // Both raw connections logged in and synchronised; false when they were not.
    bool OpenRaw() {
        for (short seat : {0, 1}) {
            m_raw[seat] = std::make_unique<TableClient>(m_port);
            m_raw[seat]->Login(kRawUsers[seat], 4, seat);
        }
        const std::int64_t end = NowUs() + 10000000;
        while (!(m_raw[0]->IsSynchronised() && m_raw[1]->IsSynchronised())) {
            if (NowUs() > end || !Wait(0) || !Wait(1)) {
                return false;
            }
        }
        for (short seat : {0, 1}) {
            m_raw[seat]->Take();
        }
        return true;
    }

    // A chat line from raw connection 0 to connection 1 and one back, both through the server:
    // microseconds for the way there and for the whole round trip; -1 when a line did not come.
    std::pair<double, double> RoundTrip() {
        const std::int64_t start = NowUs();
        m_raw[0]->Send(MSG_CHAT, Line(kRawUsers[0]));
        if (!Receive(1, kRawUsers[0])) {
            return {-1, -1};
        }
        const std::int64_t there = NowUs();
        m_raw[1]->Send(MSG_CHAT, Line(kRawUsers[1]));
        if (!Receive(0, kRawUsers[1])) {
            return {-1, -1};
        }
        return {static_cast<double>(there - start), static_cast<double>(NowUs() - start)};
    }

    CTablePlayerProcess& Player(int seat) { return *m_players[seat]; }

private:
    static std::vector<BYTE> Line(std::int32_t uid) {
        ChatBody chat;
        chat.m_head.m_nUserId = uid;
        chat.m_head.m_nWatchNo = -1;
        chat.m_strText = "0123456789";
        return BodyOf(chat);
    }

    // Reads what came on the raw connection, waiting up to a second for it.
    bool Wait(short seat) {
        pollfd in{m_raw[seat]->GetFd(), POLLIN, 0};
        if (poll(&in, 1, 1000) < 0) {
            return false;
        }
        m_raw[seat]->Pump();
        return !m_raw[seat]->IsClosed();
    }

    // Until the raw connection has the line of the user; what else came is passed over.
    bool Receive(short seat, std::int32_t uid) {
        for (int turns = 0; turns < 10; ++turns) {
            if (!Wait(seat)) {
                return false;
            }
            for (const FramedMessage& message : m_raw[seat]->Take()) {
                const auto chat =
                    ReadBody<ChatBody>(static_cast<std::int64_t>(message.body.size()), message.body.data());
                if (message.nType == MSG_CHAT && chat && chat->m_head.m_nUserId == uid) {
                    return true;
                }
            }
        }
        return false;
    }

    CScratchFolder m_folder;
    std::unique_ptr<CTableServerProcess> m_server;
    int m_port = 0;
    std::unique_ptr<CScratchFolder> m_records[2];
    std::unique_ptr<CTablePlayerProcess> m_players[2];
    std::unique_ptr<TableClient> m_raw[2];
};

void BM_ClickToPaintedStoneAgainstBareRoundTrip(benchmark::State& state) {
    const std::vector<std::pair<short, short>> moves = Moves();
    std::vector<double> clicks;
    std::vector<double> oneWay;
    std::vector<double> roundTrips;
    for (auto _ : state) {
        Table table;
        if (!table.Start() || !table.OpenRaw()) {
            state.SkipWithError("the table did not open");
            return;
        }
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const double click = table.Play(static_cast<short>(i % 2), moves[i]);
            const auto [there, back] = table.RoundTrip();
            if (click < 0 || there < 0) {
                state.SkipWithError("a move or a line did not come");
                return;
            }
            clicks.push_back(click);
            oneWay.push_back(there);
            roundTrips.push_back(back);
        }
    }
    state.counters["moves"] = static_cast<double>(clicks.size());
    state.counters["click_to_paint_us"] = Mean(clicks);
    state.counters["click_to_paint_median_us"] = Median(clicks);
    state.counters["bare_round_trip_us"] = Mean(roundTrips);
    state.counters["bare_round_trip_median_us"] = Median(roundTrips);
    state.counters["bare_one_way_median_us"] = Median(oneWay);
    state.counters["ratio"] = Mean(clicks) / Mean(roundTrips);
    state.counters["ratio_median"] = Median(clicks) / Median(roundTrips);
}
BENCHMARK(BM_ClickToPaintedStoneAgainstBareRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Clock ticks of user and system time the process has taken.
long long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos) {
        return -1;
    }
    // After the name: state (field 3) ... utime (14), stime (15).
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) {
            utime = std::stoll(field);
        } else if (n == 15) {
            stime = std::stoll(field);
        }
    }
    return utime + stime;
}

long long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

void BM_IdleOpenTableOf100Moves(benchmark::State& state) {
    const std::vector<std::pair<short, short>> moves = Moves();
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    constexpr int kIdleSeconds = 30;
    for (auto _ : state) {
        Table table;
        if (!table.Start()) {
            state.SkipWithError("the table did not open");
            return;
        }
        for (std::size_t i = 0; i < 100; ++i) {
            if (table.Play(static_cast<short>(i % 2), moves[i]) < 0) {
                state.SkipWithError("a move did not come");
                return;
            }
        }
        // Black to move: its clocks run, the marker shows the last stone.
        long long before[2];
        for (short seat : {0, 1}) {
            before[seat] = CpuTicks(table.Player(seat).GetPid());
        }
        const std::int64_t start = NowUs();
        timespec idle{kIdleSeconds, 0};
        while (nanosleep(&idle, &idle) != 0) {
        }
        const double seconds = static_cast<double>(NowUs() - start) / 1e6;
        const char* names[2] = {"mover", "waiting"};
        for (short seat : {0, 1}) {
            const pid_t pid = table.Player(seat).GetPid();
            const double used = static_cast<double>(CpuTicks(pid) - before[seat]) / ticksPerSecond;
            state.counters[std::string("cpu_percent_") + names[seat]] = 100 * used / seconds;
            state.counters[std::string("rss_kb_") + names[seat]] = static_cast<double>(ResidentKb(pid));
        }
        if (std::stoi(table.Player(0).State().at("game")) != GAMESTATE_PLAYING) {
            state.SkipWithError("the game did not go on");
            return;
        }
    }
}
BENCHMARK(BM_IdleOpenTableOf100Moves)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
