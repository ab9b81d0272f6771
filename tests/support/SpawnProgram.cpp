/*
 * Builds the environment and the arguments as strings it owns, then gives posix_spawn
 * null-terminated arrays of pointers into them.
 */
#include "tests/support/SpawnProgram.h"

extern char** environ;

pid_t SpawnProgram(const std::string& binary, const std::vector<std::string>& args,
                   const posix_spawn_file_actions_t* files, const std::string& display,
                   const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // rfind from position 0 matches only at the start of the entry, so TARVIK_DISPLAY= is not
        // caught by the DISPLAY= test and needs its own.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("TARVIK_DISPLAY=", 0) != 0 &&
            entry.rfind("TARVIK_SCREENSHOT=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back(display.empty() ? "TARVIK_DISPLAY=headless" : "TARVIK_DISPLAY=x11");
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    // env must be complete by now: adding to it later could move the strings and leave these
    // pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so binary has to be a path.
    if (posix_spawn(&pid, binary.c_str(), files, nullptr, argp.data(), envp.data()) != 0) {
        return -1;
    }
    return pid;
}
