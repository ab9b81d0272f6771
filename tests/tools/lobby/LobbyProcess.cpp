/*
 * Runs the lobby program as a child with its standard input and output on pipes. Output is
 * gathered without blocking from inside the message loop, so the test's own windows and sockets
 * keep working during a wait. Closing the input pipe is what Finish does before it waits for the
 * end.
 */
#include "tests/tools/lobby/LobbyProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/LoopRunner.h"
#include "tests/support/SpawnProgram.h"

CLobbyProcess::CLobbyProcess(const std::vector<std::string>& args, const std::string& display) {
    int out[2];
    int in[2];
    // Close-on-exec leaves the child only the two duplicated ends. If it inherited the write end
    // of its own input, it would never see that input close.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    // The lobby shows its window on the X server it is given, whatever the tests' own screen is.
    m_pid = SpawnProgram(LOBBY_BINARY, args, &files, display);
    if (m_pid < 0) {
        ADD_FAILURE() << "cannot start " << LOBBY_BINARY;
    }
    // The parent gives up its copies of the child's ends next; while it held the write end, Read
    // could never meet the end of the output.
    posix_spawn_file_actions_destroy(&files);
    ::close(in[0]);
    ::close(out[1]);
    m_out = out[0];
    m_in = in[1];
    ::fcntl(m_out, F_SETFL, O_NONBLOCK);
}

CLobbyProcess::~CLobbyProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) {
        ::close(m_out);
    }
    if (m_in >= 0) {
        ::close(m_in);
    }
}

// True only when bytes were added. Zero bytes mean the output has ended, while a negative result,
// normal for an empty non-blocking pipe, just means nothing was read.
bool CLobbyProcess::Read() {
    char buffer[4096];
    const ssize_t n = ::read(m_out, buffer, sizeof buffer);
    if (n == 0) {
        m_bEnded = true;
        return false;
    }
    if (n < 0) {
        return false;
    }
    m_output.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool CLobbyProcess::WaitForOutput(const std::string& text) {
    // The wait also stops when the output ends, so the text is looked for once more.
    return RunLoopUntil([&] { return m_output.find(text) != std::string::npos || m_bEnded; },
                        [this] { return Read(); }) &&
           m_output.find(text) != std::string::npos;
}

int CLobbyProcess::Finish() {
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
    if (!RunLoopUntil([this] { return m_bEnded; }, [this] { return Read(); })) {
        return -1;
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // The child has been reaped, so the destructor must not signal that id. After a failed wait
    // the id is kept and the destructor kills the child.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> CLobbyProcess::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
