/*
 * Reads the server's settings from an ini document, refusing unknown sections and keys as well as
 * values outside their range. FromDocument makes two passes: the first fills the [server] and
 * [table] values and notes the desk sections, the second builds the settings of those desks on top
 * of the finished [table]. Periods are stored as the file gives them or left unset; the methods
 * that return milliseconds work them out when called, so the place of time_scale in the file makes
 * no difference.
 */
#include "tools/tableserver/ServerConfig.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace tableserver {

namespace {

// Default periods, used when the file gives none and then multiplied by the time scale.
constexpr double kIdleSeconds = 75;
constexpr double kLoginSeconds = 30;
constexpr double kGraceSeconds = 120;
constexpr double kRecoverDoneDelaySeconds = 0.5;

template <typename Number>
Number ParseNumber(const std::string& where, const std::string& text, Number low, Number high) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both bounds are allowed values. The range test is negated as a whole because from_chars also
    // reads nan as a double: its comparisons are false, so it is refused.
    if (ec != std::errc() || ptr != end || !(value >= low && value <= high)) {
        throw IniError(where + ": '" + text + "' is not a number from " + std::to_string(low) + " to " +
                       std::to_string(high));
    }
    return value;
}

short ParseShort(const std::string& where, const std::string& text) {
    return ParseNumber<short>(where, text, 0, std::numeric_limits<short>::max());
}

double ParseSeconds(const std::string& where, const std::string& text) {
    return ParseNumber<double>(where, text, 0, 1e7);
}

void SetTableValue(TableSettings& settings, const std::string& where, const std::string& key,
                   const std::string& value) {
    const std::map<std::string, short TableSettings::*> fields = {
        {"total", &TableSettings::totalTime},
        {"extra", &TableSettings::extraTime},
        {"countdown", &TableSettings::countdown},
        {"min_moves", &TableSettings::minMoves},
        {"takeback_limit", &TableSettings::takeBackLimit},
        {"takeback_steps", &TableSettings::takeBackSteps},
    };
    const auto field = fields.find(key);
    if (field == fields.end()) {
        throw IniError(where + ": unknown key");
    }
    settings.*(field->second) = ParseShort(where, value);
}

void SetServerValue(ServerConfig& config, const std::string& where, const std::string& key,
                    const std::string& value) {
    if (key == "bind") {
        config.bind = value;
    } else if (key == "port") {
        config.port = ParseNumber<int>(where, value, 0, 65535);
    } else if (key == "roster") {
        config.rosterPath = value;
    } else if (key == "time_scale") {
        config.timeScale = ParseNumber<double>(where, value, 1e-6, 1e6);
    } else if (key == "grace_seconds") {
        config.graceSeconds = ParseSeconds(where, value);
    } else if (key == "idle_seconds") {
        config.idleSeconds = ParseSeconds(where, value);
    } else if (key == "login_seconds") {
        config.loginSeconds = ParseSeconds(where, value);
    } else if (key == "recover_done_delay_ms") {
        config.recoverDoneDelayMs = ParseNumber<double>(where, value, 0, 1e7);
    } else {
        throw IniError(where + ": unknown key");
    }
}

// "table 12" names desk 12; nothing for any other section name. where names file and section.
std::optional<int> DeskOfSection(const std::string& name, const std::string& where) {
    // The space belongs to the prefix, so plain table does not match. With table 12 the text 12 is
    // parsed as the desk; table x does match and throws rather than counting as an unknown
    // section.
    const std::string prefix = "table ";
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return ParseNumber<int>(where, name.substr(prefix.size()), 0, std::numeric_limits<short>::max());
}

ServerConfig FromDocument(const IniDocument& document, const std::string& name) {
    ServerConfig config;
    // Desk sections apply over [table] wherever it stands in the file.
    std::vector<std::pair<int, const IniDocument::Section*>> deskSections;
    std::vector<std::string> seen;
    for (const IniDocument::Section& section : document.GetSections()) {
        const std::string where = name + ": [" + section.name + "] ";
        for (const std::string& other : seen) {
            if (other == section.name) {
                throw IniError(where + "appears twice");
            }
        }
        seen.push_back(section.name);
        if (section.name == "server") {
            for (const auto& [key, value] : section.values) {
                SetServerValue(config, where + key, key, value);
            }
        } else if (section.name == "table") {
            for (const auto& [key, value] : section.values) {
                SetTableValue(config.table, where + key, key, value);
            }
        } else if (const auto desk = DeskOfSection(section.name, name + ": [" + section.name + "]")) {
            // The pointer goes into the document, which outlives this function, so the section
            // need not be copied.
            deskSections.emplace_back(*desk, &section);
        } else {
            throw IniError(where + "is not a known section");
        }
    }
    for (const auto& [desk, section] : deskSections) {
        // Starts as a copy of [table]: with total = 900 there and only countdown = 20 in the desk
        // section, the desk gets 900 and 20.
        TableSettings settings = config.table;
        for (const auto& [key, value] : section->values) {
            SetTableValue(settings, name + ": [" + section->name + "] " + key, key, value);
        }
        config.desks[desk] = settings;
    }
    return config;
}

// Takes given and seconds in seconds and returns milliseconds. With scale 0.1 a default of 120
// becomes 12000, while a given 5 stays 5000.
std::uint64_t Period(std::optional<double> given, double seconds, double scale) {
    return static_cast<std::uint64_t>(std::llround(given ? *given * 1000 : seconds * scale * 1000));
}

}  // namespace

ServerConfig ServerConfig::Read(const std::string& path) {
    ServerConfig config = FromDocument(IniDocument::Read(path), path);
    const std::size_t slash = path.rfind('/');
    // For the path conf/server.ini a roster named users.ini becomes conf/users.ini. A path without
    // a slash leaves it unchanged, as the file then lies in the working directory.
    if (!config.rosterPath.empty() && config.rosterPath.front() != '/' && slash != std::string::npos) {
        config.rosterPath = path.substr(0, slash + 1) + config.rosterPath;
    }
    return config;
}

ServerConfig ServerConfig::Parse(const std::string& text, const std::string& name) {
    return FromDocument(IniDocument::Parse(text, name), name);
}

const TableSettings& ServerConfig::ForDesk(int desk) const {
    const auto found = desks.find(desk);
    return found != desks.end() ? found->second : table;
}

std::uint64_t ServerConfig::IdleMs() const {
    return Period(idleSeconds, kIdleSeconds, timeScale);
}

std::uint64_t ServerConfig::LoginMs() const {
    return Period(loginSeconds, kLoginSeconds, timeScale);
}

std::uint64_t ServerConfig::GraceMs() const {
    return Period(graceSeconds, kGraceSeconds, timeScale);
}

std::uint64_t ServerConfig::RecoverDoneDelayMs() const {
    // This setting is in milliseconds while Period expects seconds, hence the division: a given
    // 250 goes in as 0.25 and comes out as 250.
    return Period(recoverDoneDelayMs ? std::optional<double>(*recoverDoneDelayMs / 1000) : std::nullopt,
                  kRecoverDoneDelaySeconds, timeScale);
}

}  // namespace tableserver
