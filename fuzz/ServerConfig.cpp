// The table server's configuration file: read, or refused with an error that names the file.
#include "tools/tableserver/ServerConfig.h"

#include <string>

#include "fuzz/Check.h"

using namespace tableserver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only IniError counts as a refusal; another exception escapes and ends the run.
    try {
        const ServerConfig config =
            ServerConfig::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ini");
        // The results are dropped: the calls just run on whatever values were parsed.
        config.IdleMs();
        config.LoginMs();
        config.GraceMs();
        config.RecoverDoneDelayMs();
        for (const auto& [desk, settings] : config.desks) {
            // Compares addresses, so ForDesk must return the map's own entry and not an equal
            // copy.
            Check(&config.ForDesk(desk) == &settings, "a desk of its own has its own settings");
        }
    } catch (const IniError& error) {
        Check(std::string(error.what()).find("fuzz.ini") != std::string::npos, "the error names the file");
    }
    return 0;
}
