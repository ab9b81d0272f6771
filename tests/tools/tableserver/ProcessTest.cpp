/*
 * Runs the table server as a separate program and checks it from outside: its arguments, its
 * files, what it prints, its exit status and its answers to signals and control commands. The
 * fixture writes the files into a temporary folder, CTableServerProcess starts the program on
 * them, and a TableClient connects to the port it prints. Nothing steps this server or its clock,
 * so a test must wait for an effect before it checks it.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LoopRunner.h"
#include "tests/support/TableClient.h"
#include "tests/support/TableServerProcess.h"

namespace {

// Gives each test a folder of its own, so that tests running side by side do not share files.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the final name in place of the X characters.
        char folder[] = "/tmp/tableserver-test-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }

    void TearDown() override {
        for (const std::string& file : m_files) {
            std::remove(file.c_str());
        }
        // rmdir takes only an empty folder, so the files go first. A file not made through Write
        // would keep the folder in place.
        rmdir(m_folder.c_str());
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = m_folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the program starts.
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
    // Port 0 on the command line stands against 7300 in the file and asks the system for a free
    // port.
    CTableServerProcess program({"--config", config, "--port", "0", "--seed", "5"});
    const std::string first = program.ReadLine();
    ASSERT_EQ(first.rfind("listening ", 0), 0u) << first;
    // "listening " has 10 characters, so the number starts at index 10: "listening 40123" gives
    // 40123.
    const int port = std::stoi(first.substr(10));
    ASSERT_GT(port, 0);
    TableClient client(port);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0);
    const std::string counters = program.ReadLine();
    EXPECT_NE(counters.find("accepted 1"), std::string::npos) << counters;
    EXPECT_NE(program.ReadErrors().find("stopped"), std::string::npos);
    // The client learns of the closed connection only by reading.
    client.Pump();
    EXPECT_TRUE(client.IsClosed());
}

// Reads the client as its bytes arrive until done; false once the real-time guard has run out.
bool WaitFor(TableClient& client, const std::function<bool()>& done) {
    const std::int64_t end = RealMs() + 20000;
    while (!done()) {
        pollfd fd{client.GetFd(), POLLIN, 0};
        // Each turn waits up to a second for bytes, so done is asked again even when none arrive.
        // A closed client is not polled, and a failed poll ends the wait like the guard does.
        if (RealMs() > end || (!client.IsClosed() && ::poll(&fd, 1, 1000) < 0)) {
            return false;
        }
        client.Pump();
    }
    return true;
}

// One start that must fail: the text of both files and a part of the error output to look for.
struct BadStart {
    const char* name;
    const char* config;
    const char* roster;
    const char* message;
};

class BadStartTest : public ProcessTest, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, EndsWithExitTwoAndSaysWhy) {
    const BadStart& c = GetParam();
    // Written for each row, even where the configuration does not name it. MissingRoster asks for
    // none.ini, which nobody writes.
    Write("roster.ini", c.roster);
    const std::string config = Write("server.ini", c.config);
    CTableServerProcess program({"--config", config});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_NE(program.ReadErrors().find(c.message), std::string::npos);
    // An empty line here means that the program never announced a port.
    EXPECT_EQ(program.ReadLine(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, BadStartTest,
    ::testing::Values(BadStart{"UnknownKey", "[server]\nport = 0\nlisten = yes\n", "", "unknown key"},
                      BadStart{"BadRoster", "[server]\nport = 0\nroster = roster.ini\n",
                               "[1]\nusername = a/b\nfoo = 1\n", "foo: unknown key"},
                      BadStart{"MissingRoster", "[server]\nport = 0\nroster = none.ini\n", "",
                               "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, ControlCommandsOnStandardInputAreAnsweredOnStandardOutput) {
    Write("roster.ini", "[1001]\nusername = black\n");
    const std::string config = Write("server.ini", "[server]\nbind = 127.0.0.1\nroster = roster.ini\n");
    CTableServerProcess program({"--config", config, "--port", "0", "--control", "stdin"});
    const int port = program.ReadListeningPort();
    ASSERT_GT(port, 0);
    TableClient client(port);
    client.Login(1001, 4, 0);
    // Once the login's answers are in, the server knows the user.
    ASSERT_TRUE(WaitFor(client, [&] { return !client.Take().empty(); }));
    // Only one player sits at desk 4, so there is no game to seal.
    EXPECT_EQ(program.Command("seal 4 0 0"), "error no game with both players present");
    EXPECT_EQ(program.Command("drop 1001"), "ok");
    // The "ok" can arrive before the client has seen its connection close, hence the wait.
    ASSERT_TRUE(WaitFor(client, [&] { return client.IsClosed(); }));
    EXPECT_EQ(program.Command("drop 1001"), "error no connection of user 1001");
    EXPECT_NE(program.ReadErrors().find("dropped by the control channel"), std::string::npos);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0);
}

TEST(ProcessArgumentsTest, WithoutAConfigurationItShowsTheUsage) {
    CTableServerProcess program({"--port", "0"});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_NE(program.ReadErrors().find("usage:"), std::string::npos);
}

// This test writes no server.ini; it looks for the usage text, so the refusal has to be about the
// arguments.
TEST(ProcessArgumentsTest, AControlChannelOtherThanStandardInputIsRefused) {
    CTableServerProcess program({"--config", "server.ini", "--control", "/tmp/control"});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_NE(program.ReadErrors().find("usage:"), std::string::npos);
}

}  // namespace
