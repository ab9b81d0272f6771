/*
 * Plays one complete session across separate processes. The table server starts first on a port of
 * its own choosing, and a scripted opponent logs in at the desk. The lobby then runs a launch file
 * that seats its user, shows the table and sends an invitation, which the test answers on the
 * screen. Progress is judged from outside: by the messages that reach the opponent, the window on
 * the X server, the lobby's printed lines and the exit codes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/wire/MessageTypes.h"
#include "platform/base/Gbk.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/app/process/ScreenProbe.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TableClient.h"
#include "tests/support/TableServerProcess.h"
#include "tests/tools/lobby/LobbyProcess.h"
#include "tests/tools/lobby/TableProgram.h"

namespace {

// These ids and the desk are repeated as literals in the roster and the launch file, so a change
// here has to be made there too.
constexpr std::int32_t kMe = 1001;
constexpr std::int32_t kOpponent = 1002;
constexpr short kDesk = 3;

// Every program as the user runs them: the real table server, a scripted opponent at the desk, the
// lobby stand-in, and the table program the lobby starts, on a private X server.
class LobbyAtTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any program is started, since the children inherit the environment and then
        // keep their runtime files in the scratch folder.
        setenv("XDG_RUNTIME_DIR", m_runtime.Native().c_str(), 1);
        std::string failure;
        if (!m_x.Start(1024, 768, &failure)) {
            // Skipping returns from SetUp, so the test body does not run, but TearDown still does.
            // The server pointer stays null in that case.
            GTEST_SKIP() << "Xvfb cannot start: " << failure;
        }
        ASSERT_TRUE(screen.Open(m_x.Name()));
        m_files.Put("roster.ini", Gbk::ToUtf8("[1001]\nusername = black\nnickname = 黑方\n"
                                              "[1002]\nusername = white\nnickname = 白方\n"));
        m_files.Put("server.ini", "[server]\nbind = 127.0.0.1\nroster = roster.ini\n");
        // Port 0 lets the system pick a free port, which is then read back from the server.
        // LaunchFile writes that number into the script, so it can be called only after this.
        server = std::make_unique<CTableServerProcess>(
            std::vector<std::string>{"--config", m_files.Native("server.ini"), "--port", "0"});
        m_nPort = server->ReadListeningPort();
        ASSERT_GT(m_nPort, 0);
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    std::string LaunchFile() {
        m_files.Put("launch.txt", Gbk::ToUtf8(R"(# the lobby seats its user at desk 3 and starts the table
person me id=1001 username="black" nickname="黑方" deskno=3 seatno=0
person bob id=1002 username="white" nickname="白方" deskno=3 seatno=1
create a
advise a
call a SetSubType 0 102 1 0
call a SetSeatNum 2
call a AddPerson me
call a AddPerson bob
call a SetMe "black"
call a SetMyID 1001
call a SetGameSockIp "127.0.0.1" )" + std::to_string(m_nPort) +
                                              R"(
call a AddRoomInfo 3 1 77
call a SetWatchStyle 0
call a ShowWindow
call a Join_Team "老王" 90210
release a
)"));
        return m_files.Native("launch.txt");
    }

    // Runs the loop, reading what reaches the opponent, until done.
    bool RunUntil(const std::function<bool()>& done) {
        // The second function reports whether anything was read. It returns false while there is
        // no opponent yet or nothing has arrived.
        return RunLoopUntil(done, [this] {
            if (opponent == nullptr || opponent->Pump() == 0) {
                return false;
            }
            for (FramedMessage& m : opponent->Take()) {
                received.push_back(std::move(m));
            }
            return true;
        });
    }
    // A person record of the table's people that reached the opponent, by user id.
    bool OpponentSaw(std::int32_t id) const {
        for (const FramedMessage& m : received) {
            // The user id is the first four bytes of the body, highest byte first: 0, 0, 3, 233
            // gives 3 * 256 + 233 = 1001. The size is tested before the bytes are touched.
            if (m.nType == MSG_PLAYER_INFO && m.body.size() >= 4 &&
                static_cast<std::int32_t>((m.body[0] << 24) | (m.body[1] << 16) | (m.body[2] << 8) |
                                          m.body[3]) == id) {
                return true;
            }
        }
        return false;
    }

    CLobbyRegistry registry;
    // Before the probe, which must go first.
    CXvfbServer m_x;
    CScreenProbe screen;
    std::unique_ptr<CTableServerProcess> server;
    std::unique_ptr<TableClient> opponent;
    // Grows over the whole test, so a record that arrived during an earlier wait is still found
    // later.
    std::vector<FramedMessage> received;
    int m_nPort = 0;

private:
    CScratchFolder m_runtime;
    CScratchFolder m_files;
};

TEST_F(LobbyAtTable, TheLobbysTableJoinsTheDeskAnswersTheInvitationAndEndsAfterTheRelease) {
    // The opponent must be in place before the lobby starts, because the arrival of the lobby's
    // user is recognised by what the opponent receives.
    opponent = std::make_unique<TableClient>(m_nPort);
    opponent->Login(kOpponent, kDesk, 1);
    ASSERT_TRUE(RunUntil([&] { return opponent->IsSynchronised(); }));
    CTableProgram table;
    ASSERT_TRUE(table.IsRegistered());

    CLobbyProcess lobby({"--timeout", "20", LaunchFile()}, m_x.Name());
    ASSERT_TRUE(RunUntil([&] { return OpponentSaw(kMe); })) << "the lobby's user arrives at the desk";

    // The invitation waits on the table's screen for its user.
    std::optional<ShownWindow> question;
    // The condition also stores the window it finds, so the position is at hand when the wait
    // succeeds.
    ASSERT_TRUE(RunUntil([&] { return (question = screen.Find("确认窗口")).has_value(); }));
    screen.PressEnterAt(question->rect.CenterPoint());
    ASSERT_TRUE(lobby.WaitForOutput("release a:")) << lobby.Output();
    const pid_t started = StartGameOffering();
    ASSERT_GT(started, 0);
    EXPECT_EQ(table.WaitForEnd(started), 0) << "the table ends once the lobby has released its object";
    EXPECT_EQ(lobby.Finish(), 0) << lobby.Output();
    const std::vector<std::string> lines = lobby.Lines();
    // Guards the subtraction below: size() is unsigned, and with fewer than three lines the index
    // would wrap.
    ASSERT_GE(lines.size(), 4u) << lobby.Output();
    // The 90210 given to Join_Team in the launch file comes back as joined_id, and isagree=1 is
    // the result of pressing Enter. The event is printed before the call's own result line.
    EXPECT_EQ(lines[lines.size() - 3], "event AgreeOrNot roomno=1001 isagree=1 joined_id=90210");
    EXPECT_EQ(lines[lines.size() - 2], "call a Join_Team: ok");
    EXPECT_EQ(lines.back(), "release a: ok");
}

}  // namespace
