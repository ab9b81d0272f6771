// tableserver --config FILE [--port N] [--time-scale F] [--seed N] [--strict] [--avatars]
//             [--control stdin]
//
// Prints "listening <port>" as its first line on stdout, logs one line per event on stderr and
// stops cleanly on SIGINT or SIGTERM. With --control stdin it takes the control channel's commands
// from standard input and writes their answers on standard output. Exit 2: bad arguments,
// configuration or roster.
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/tableserver/ControlChannel.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/TableServer.h"

using namespace tableserver;

namespace {

// Kept apart from the 1 that main returns when listening or running fails, so a caller can tell a
// bad start from a broken run.
constexpr int kBadStart = 2;

// The optionals stay empty when their option is absent, so main can tell "not given" from a given
// zero: --port 0 replaces the configured port, no --port leaves it alone.
struct Arguments {
    std::string config;
    std::optional<int> port;
    std::optional<double> timeScale;
    std::optional<std::uint32_t> seed;
    bool strict = false;
    bool avatars = false;
    bool control = false;
};

// True only if the whole text is one number that fits the type. from_chars stops at the first
// character it cannot use, so "80x" parses as 80 but leaves ptr before the end and is refused.
// Empty text and out-of-range numbers come back as an error code, and a minus sign is refused for
// the unsigned seed.
template <typename Number>
bool ParseNumber(const char* text, Number& value) {
    const std::string s = text;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A look ahead, not yet a step: the two flags below continue without using it, so
        // "--strict" may stand last.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (arg == "--strict") {
            args.strict = true;
            continue;
        }
        if (arg == "--avatars") {
            args.avatars = true;
            continue;
        }
        if (value == nullptr) {
            return std::nullopt;
        }
        // Steps over the value, so the next turn starts at the next option. When an option is
        // repeated, the later value replaces the earlier one.
        ++i;
        if (arg == "--config") {
            args.config = value;
        } else if (arg == "--port") {
            int port = 0;
            ok = ParseNumber(value, port) && port >= 0 && port <= 65535;
            args.port = port;
        } else if (arg == "--time-scale") {
            double scale = 0;
            // The comparison also refuses zero, negative numbers and nan, which from_chars can
            // parse.
            ok = ParseNumber(value, scale) && scale > 0;
            args.timeScale = scale;
        } else if (arg == "--control") {
            // The one channel there is; a socket of its own is not needed by anyone yet.
            ok = std::string(value) == "stdin";
            args.control = true;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            ok = ParseNumber(value, seed);
            args.seed = seed;
        } else {
            ok = false;
        }
        // Values are stored before this test, but a bad one discards the whole result, so no
        // half-checked Arguments gets out.
        if (!ok) {
            return std::nullopt;
        }
    }
    // The one required option; an empty file name counts as missing.
    if (args.config.empty()) {
        return std::nullopt;
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = ParseArguments(argc, argv);
    if (!args) {
        std::cerr << "usage: tableserver --config FILE [--port N] [--time-scale F] [--seed N] [--strict] "
                     "[--avatars] [--control stdin]\n";
        return kBadStart;
    }
    ServerConfig config;
    Roster roster;
    try {
        config = ServerConfig::Read(args->config);
        // Without a roster path the roster stays default-constructed, which is no error.
        if (!config.rosterPath.empty()) {
            roster = Roster::Read(config.rosterPath);
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "tableserver: " << e.what() << "\n";
        return kBadStart;
    }
    // The command line is applied after the file is read, so it wins over the file.
    if (args->port) {
        config.port = *args->port;
    }
    if (args->timeScale) {
        config.timeScale = *args->timeScale;
    }
    if (args->seed) {
        config.seed = args->seed;
    }
    // The flags can switch these on but not off: a true in the configuration stays true whatever
    // the command line says.
    config.strict = config.strict || args->strict;
    config.avatars = config.avatars || args->avatars;

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The signals must be blocked for signalfd to deliver them. Left unblocked, SIGINT or SIGTERM
    // would take its default action and end the process before the descriptor was read.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    // A write to a connection the peer has closed then fails with EPIPE instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    TableServer server(config, std::move(roster), [](const std::string& line) { std::cerr << line << "\n"; });
    ControlChannel control(server);
    if (args->control) {
        server.WatchControl(STDIN_FILENO, [&control] {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
            if (n <= 0) {
                // Its end leaves the server running; only a signal stops it.
                return n < 0 && errno == EINTR;
            }
            for (const std::string& answer : control.Feed(buffer, static_cast<std::size_t>(n))) {
                // endl flushes each answer, so a program reading through a pipe gets it at once
                // and not when a buffer fills.
                std::cout << answer << std::endl;
            }
            return true;
        });
    }
    try {
        std::cout << "listening " << server.Listen() << std::endl;
        server.Run(stopFd);
    } catch (const std::runtime_error& e) {
        std::cerr << "tableserver: " << e.what() << "\n";
        return 1;
    }
    // Reached when Run returns normally; an exception has already left with 1 and prints no
    // counters.
    std::cout << server.CountersText() << std::endl;
    return 0;
}
