// The server's settings: where it listens, its periods, and the time and take-back settings of each
// table. Read from a key = value file; the command line changes some and sets the switches.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/tableserver/IniDocument.h"

namespace tableserver {

// What a table announces in every game configuration; all values go out as int16.
struct TableSettings {
    short totalTime = 600;
    short extraTime = 0;
    short countdown = 30;
    short minMoves = 1;
    short takeBackLimit = 3;
    short takeBackSteps = 3;
};

struct ServerConfig {
    std::string bind = "localhost";
    int port = 7300;
    // Empty: every user is unknown. A relative path is taken from the configuration file's folder.
    std::string rosterPath;
    // Scales the default periods; a period given in the file is taken as it stands.
    double timeScale = 1;
    std::optional<double> graceSeconds;
    std::optional<double> idleSeconds;
    std::optional<double> loginSeconds;
    std::optional<double> recoverDoneDelayMs;
    // Closes a connection on a malformed message instead of dropping the message.
    bool strict = false;
    // Sends the seated players' avatar records at login.
    bool avatars = false;
    // Makes the sequence values of the connections reproducible.
    std::optional<std::uint32_t> seed;
    TableSettings table;
    std::map<int, TableSettings> desks;

    // Throws IniError on an unreadable file, an unknown section or key, or a bad value.
    static ServerConfig Read(const std::string& path);
    static ServerConfig Parse(const std::string& text, const std::string& name);

    const TableSettings& ForDesk(int desk) const;
    // Silence after which a logged-in connection counts as dead.
    std::uint64_t IdleMs() const;
    // Time from accepting a connection to its login.
    std::uint64_t LoginMs() const;
    // How long a dropped player's seat and game wait for its return.
    std::uint64_t GraceMs() const;
    // From the last recovery message to the one that ends the recovery.
    std::uint64_t RecoverDoneDelayMs() const;
};

}  // namespace tableserver
