/*
 * Runs the table server as a separate process and checks what its user sees: exit code, standard
 * output and standard error. A test writes its settings into a temporary folder through
 * ProcessTest, starts a Program on them and then reads the pipes. ReadErrors reads to the end of
 * its stream, so it belongs after Wait, while ReadLine can follow a program that is still running.
 * Signal has to come before Wait, which forgets the process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TableClient.h"

extern char** environ;

namespace {

// The program run with arguments, its standard output and error read through pipes.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int out[2];
        int err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        // These strings own the characters that argv points at, so the vector must stay unchanged
        // until posix_spawn returns. The program path comes first, as argv[0].
        std::vector<std::string> all = {TABLESERVER_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&m_pid, TABLESERVER_BINARY, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write ends. While it held them, read would not report the end of
        // a stream, and ReadErrors would block even after the program has ended.
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }

    ~Program() {
        // After Wait m_pid is -1, and kill takes -1 as every process the caller may signal.
        // Waiting after the kill reaps the child.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        close(m_out);
        close(m_err);
    }

    // One line of standard output, waiting for it; empty at its end.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        // Reading byte by byte leaves what follows the newline in the pipe for the next call.
        while (read(m_out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    std::string ReadErrors() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(m_err, buffer, sizeof(buffer))) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    void Signal(int signal) { kill(m_pid, signal); }

    // Gives the exit code, or -1 when a signal ended the program. Resetting m_pid keeps the
    // destructor from killing and waiting again.
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char folder[] = "/tmp/tableserver-test-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }

    void TearDown() override {
        // rmdir removes only an empty folder, so the files that Write recorded go first.
        for (const std::string& file : m_files) {
            std::remove(file.c_str());
        }
        rmdir(m_folder.c_str());
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path) << text;
        m_files.push_back(path);
        return path;
    }

    std::string m_folder;
    std::vector<std::string> m_files;
};

TEST_F(ProcessTest, ListensOnThePortItPrintsAndStopsCleanlyOnSigterm) {
    Write("roster.ini", "[1001]\nusername = black\n");
    const std::string config =
        Write("server.ini", "[server]\nbind = 127.0.0.1\nport = 7300\nroster = roster.ini\n");
    Program program({"--config", config, "--port", "0", "--seed", "5"});
    const std::string first = program.ReadLine();
    ASSERT_EQ(first.rfind("listening ", 0), 0u) << first;
    // The prefix is 10 characters long: "listening 40123" gives 40123.
    const int port = std::stoi(first.substr(10));
    ASSERT_GT(port, 0);
    TableClient client(port);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0);
    // The process has ended, but what it wrote stays in the pipe until it is read.
    const std::string counters = program.ReadLine();
    EXPECT_NE(counters.find("accepted 1"), std::string::npos) << counters;
    EXPECT_NE(program.ReadErrors().find("stopped"), std::string::npos);
    client.Pump();
    EXPECT_TRUE(client.IsClosed());
}

struct BadStart {
    const char* name;
    const char* config;
    const char* roster;
    const char* message;
};

class BadStartTest : public ProcessTest, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, EndsWithExitTwoAndSaysWhy) {
    const BadStart& c = GetParam();
    Write("roster.ini", c.roster);
    const std::string config = Write("server.ini", c.config);
    Program program({"--config", config});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_NE(program.ReadErrors().find(c.message), std::string::npos);
    // An empty string here means that no listening line was printed before the failure.
    EXPECT_EQ(program.ReadLine(), "");
}

// MissingRoster names none.ini while the test writes roster.ini, so the file asked for is not
// there.
INSTANTIATE_TEST_SUITE_P(
    Starts, BadStartTest,
    ::testing::Values(BadStart{"UnknownKey", "[server]\nport = 0\nlisten = yes\n", "", "unknown key"},
                      BadStart{"BadRoster", "[server]\nport = 0\nroster = roster.ini\n",
                               "[1]\nusername = a/b\nfoo = 1\n", "foo: unknown key"},
                      BadStart{"MissingRoster", "[server]\nport = 0\nroster = none.ini\n", "",
                               "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessArgumentsTest, WithoutAConfigurationItShowsTheUsage) {
    Program program({"--port", "0"});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_NE(program.ReadErrors().find("usage:"), std::string::npos);
}

}  // namespace
