/*
 * Starts the server with posix_spawn, its standard input and output joined to two pipes, and keeps
 * the parent's ends in m_in and m_out. Command writes one line and then takes the next line of
 * output as its answer, so the "listening" line has to be read before the first command. Wait
 * collects the exit status and clears m_pid, after which Signal and the destructor leave the
 * process alone.
 */
#include "tests/support/TableServerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "tests/support/LoopRunner.h"

extern char** environ;

namespace {

constexpr const char* kErrors = "stderr.txt";
constexpr std::int64_t kLineWaitMs = 30000;

}  // namespace

CTableServerProcess::CTableServerProcess(const std::vector<std::string>& args) {
    int out[2];
    // Close-on-exec keeps the four pipe descriptors themselves out of the server; the adddup2
    // copies at 0 and 1 do not carry the flag and survive. A server holding the write end of its
    // own input would never see that input end.
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    int in[2];
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    const std::string errors = m_folder.Native(kErrors);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {TABLESERVER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers borrow the strings in all, which must not change before the spawn.
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&m_pid, TABLESERVER_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, ReadLine would not see the end of the output after the
    // server exits.
    close(out[1]);
    m_out = out[0];
    close(in[0]);
    m_in = in[1];
}

CTableServerProcess::~CTableServerProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        Wait();
    }
    close(m_out);
    close(m_in);
}

std::string CTableServerProcess::ReadLine() {
    // A server that stopped answering fails the test instead of holding it.
    const std::int64_t end = RealMs() + kLineWaitMs;
    std::string line;
    char c = 0;
    for (;;) {
        pollfd out{m_out, POLLIN, 0};
        // Worked out anew for each byte, so the limit covers the whole line and not each wait.
        const std::int64_t left = end - RealMs();
        if (left <= 0 || poll(&out, 1, static_cast<int>(left)) <= 0) {
            ADD_FAILURE() << "the server wrote no whole line within " << kLineWaitMs << " ms";
            return line;
        }
        // Reading single bytes leaves whatever follows the newline in the pipe for the next call.
        // At the end of the output the part gathered so far is returned.
        if (read(m_out, &c, 1) != 1 || c == '\n') {
            return line;
        }
        line += c;
    }
}

std::string CTableServerProcess::ReadErrors() const {
    return m_folder.Get(kErrors);
}

int CTableServerProcess::ReadListeningPort() {
    const std::string line = ReadLine();
    if (line.rfind("listening ", 0) != 0) {
        ADD_FAILURE() << "the server did not start: \"" << line << "\"\n" << ReadErrors();
        return 0;
    }
    // "listening " is 10 characters long, so "listening 4711" gives 4711.
    return std::stoi(line.substr(10));
}

std::string CTableServerProcess::Command(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(write(m_in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    return ReadLine();
}

void CTableServerProcess::Signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}

int CTableServerProcess::Wait() {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
