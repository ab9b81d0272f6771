/*
 * Starts the player program with its standard input and output joined to two pipes and talks to it
 * a line at a time. Commands go down one pipe; NextLine reads the other, keeps unused bytes in
 * m_pending between calls and sorts lines by their "> " prefix. State and WaitFor rest on Command,
 * so they too pass over lines that are not answers. A notice that arrives before a later command's
 * answer is thus lost to Notice, which has to be called first.
 */
#include "tests/integration/TablePlayerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/LoopRunner.h"

extern char** environ;

namespace {

// Generous: the sanitizer builds run many tests at once.
constexpr std::int64_t kAnswerMs = 20000;
constexpr std::int64_t kWaitMs = 30000;

}  // namespace

CTablePlayerProcess::CTablePlayerProcess(const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    // Close-on-exec keeps the pipes' original descriptors out of the started program, which gets
    // just the two copies made by dup2 below. A player holding a copy of its own input's write end
    // would never see that input end.
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> all{TABLE_PLAYER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must stay unchanged until the spawn is
    // done.
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&m_pid, TABLE_PLAYER_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; with out[1] still open here, read would not report the
    // end when the player exits.
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
}

CTablePlayerProcess::~CTablePlayerProcess() {
    // The guard matters: kill with -1 would signal every process the caller may signal. The
    // waitpid after it reaps the child, so no zombie stays behind.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    close(m_in);
    close(m_out);
}

std::string CTablePlayerProcess::Command(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(write(m_in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    return NextLine(true, "answer to \"" + line + "\"");
}

std::string CTablePlayerProcess::Notice() {
    return NextLine(false, "notice");
}

std::string CTablePlayerProcess::NextLine(bool answer, const std::string& what) {
    // One deadline covers the whole call, so lines passed over do not lengthen the wait.
    const std::int64_t end = RealMs() + kAnswerMs;
    for (;;) {
        // Buffered lines come first, since one read may bring several. With answer true, "painted
        // 5" is dropped and "> ok" returns "ok"; an unfinished line stays in m_pending for the
        // next read.
        for (std::size_t at = m_pending.find('\n'); at != std::string::npos; at = m_pending.find('\n')) {
            const std::string got = m_pending.substr(0, at);
            m_pending.erase(0, at + 1);
            if ((got.rfind("> ", 0) == 0) == answer) {
                return answer ? got.substr(2) : got;
            }
        }
        const std::int64_t left = end - RealMs();
        pollfd out{m_out, POLLIN, 0};
        if (left <= 0 || poll(&out, 1, static_cast<int>(left)) <= 0) {
            ADD_FAILURE() << "no " << what;
            return "";
        }
        char buffer[4096];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n <= 0) {
            ADD_FAILURE() << "the player ended before its " << what;
            return "";
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::map<std::string, std::string> CTablePlayerProcess::State() {
    const std::string answer = Command("state");
    std::map<std::string, std::string> fields;
    // The texts may hold blanks and '=' themselves, so they are cut off before the fields are
    // split. "game=1 turn=0 texts= | box Hi" gives game, turn and " | box Hi"; the 7 added below
    // is the length of " texts=".
    const std::size_t texts = answer.find(" texts=");
    std::istringstream in(answer.substr(0, texts));
    for (std::string field; in >> field;) {
        const std::size_t eq = field.find('=');
        if (eq != std::string::npos) {
            fields[field.substr(0, eq)] = field.substr(eq + 1);
        }
    }
    fields["texts"] = texts == std::string::npos ? "" : answer.substr(texts + 7);
    return fields;
}

bool CTablePlayerProcess::WaitFor(const std::function<bool(const std::map<std::string, std::string>&)>& done) {
    const std::int64_t end = RealMs() + kWaitMs;
    std::map<std::string, std::string> state;
    while (RealMs() < end) {
        state = State();
        // An answer without this field, such as the empty one after a failed wait, ends the
        // polling at once instead of running into further timeouts.
        if (!state.contains("game")) {
            break;
        }
        if (done(state)) {
            return true;
        }
    }
    std::string last;
    for (const auto& [name, value] : state) {
        last += " " + name + "=" + value;
    }
    ADD_FAILURE() << "the awaited state did not come about; last:" << last;
    return false;
}
