/*
 * Starts an Xvfb child process and learns from it over a pipe which display number it took. Start
 * gives the child the write end of the pipe, reads digits from the other end until a newline and
 * keeps them as the display name. The process id outlives Start, even when the wait for the number
 * fails, and the destructor uses it to end the child.
 */
#include "tests/platform/display/x11/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "tests/support/LoopRunner.h"

extern char** environ;

namespace {

// Only a failure bound: the server says when it is ready.
constexpr std::int64_t kStartGuardMs = 30000;

// The descriptor the server writes its display number to.
constexpr int kDisplayFd = 3;

}  // namespace

bool CXvfbServer::Start(int width, int height, std::string* failure) {
    int ready[2];
    // Close-on-exec keeps both ends out of the spawned program; the copy made by dup2 below does
    // not inherit that flag.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        *failure = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(kDisplayFd);
    std::vector<char*> argv{const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), fd.data(),
                            const_cast<char*>("-screen"),   const_cast<char*>("0"),          screen.data(),
                            const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds the write end alone, so its early exit ends the read below instead of
    // using up the guard.
    close(ready[1]);
    if (spawned != 0) {
        // A failed spawn leaves the id unspecified, and the destructor must not signal a stray
        // process.
        m_pid = -1;
        close(ready[0]);
        *failure = "Xvfb is not installed";
        return false;
    }
    std::string number;
    const std::int64_t guard = RealMs() + kStartGuardMs;
    for (;;) {
        // Recomputed for each byte, so all of them share one time limit.
        std::int64_t left = guard - RealMs();
        pollfd p{ready[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            *failure = "Xvfb did not become ready";
            break;
        }
        char c;
        if (read(ready[0], &c, 1) != 1) {
            *failure = "Xvfb ended before it was ready";
            break;
        }
        if (c == '\n') {
            m_name = ":" + number;
            break;
        }
        number += c;
    }
    close(ready[0]);
    return !m_name.empty();
}

CXvfbServer::~CXvfbServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Collects the exit status, so no zombie stays behind.
        waitpid(m_pid, nullptr, 0);
    }
}
