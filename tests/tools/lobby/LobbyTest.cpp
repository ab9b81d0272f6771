/*
 * Runs the lobby program as a process of its own, mostly against the StartGame object served here,
 * and checks both ends: the lines it prints with its exit status, and the state its calls leave in
 * this process. A launch file in a scratch folder holds the steps. The calls are served on this
 * process's loop, so a test waits through CLobbyProcess, which runs that loop; a blocking wait
 * would leave the calls unanswered. Status 0 means that every step went well, 1 that a call failed
 * or no table was reached, 2 that the file was refused.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "app/LobbyInstall.h"
#include "platform/base/Gbk.h"
#include "platform/com/LocalServer.h"
#include "platform/display/x11/X11Display.h"
#include "tests/app/StartGameFixture.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/tools/lobby/LobbyProcess.h"
#include "tests/tools/lobby/TableProgram.h"

namespace {

using P = CSingletonGameParas;

// The lobby against the StartGame object this test serves.
class Lobby : public StartGameTest {
protected:
    // The class objects are registered before a test body starts its lobby, which could not reach
    // this process otherwise. An assertion that fails here keeps the body from running.
    void SetUp() override {
        StartGameTest::SetUp();
        ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE),
                  S_OK);
    }

    // The file name is fixed, so a test holds one launch file at a time.
    std::string LaunchFile(const std::string& text) {
        m_files.Put("launch.txt", Gbk::ToUtf8(text));  // launch files are UTF-8
        return m_files.Native("launch.txt");
    }

    // Belongs to the fixture, so it outlives the lobby a test body starts from a file in it.
    CScratchFolder m_files;

    CSkinnedDialogQueue dialogs;
};

// One step a line. A bare name such as me passes the person defined above it, and null passes no
// value. The raw string keeps both backslashes of "C:\\lobby"; the lobby's reader makes one of
// them, as the check of m_strCurrentDirectory shows. Printed answers follow the order of these
// lines, so a step added or moved here changes the expected list too.
const char kEveryCall[] = R"(# every call the lobby makes, with a roster of two
person me id=7 username="alice" nickname="爱丽丝" status=4 seatno=0
person bob id=31 username="bob" status=0 seatno=1
create a
advise a
call a SetSubType 3 102 5 0
call a SetSeatNum 2
call a AddPerson me
call a AddPerson bob
call a SetMe "alice"
call a SetMyID 7
call a SetGameSockIp "10.0.0.5" 40000
call a SetChatSockIp "10.0.0.6" 4001
call a AddRoomInfo 12 1 77
call a SetWatchStyle 2
call a SetFontFactor "宋体" 134
call a SetAdvUrl "http://adv" "http://table"
call a SetProxyStyle 0 1 0
call a SetProxy "10.0.0.9" 1080 "user" "pw"
call a SetListHead "head" 4
call a SetComInfo null
call a SetReviewFileName "x.wzr"
call a SetDoubleStyle 1
call a SetDllFileName "room.dll"
call a SetCurrentDirectory "C:\\lobby"
call a SetLevel 250
call a AddLevelInfo "初级"
call a AddRoomInfo1 5 30 88
call a SetPageUrl "http://page" "http://help"
call a ShowWindow
call a SetAdvMessage "font" 44 "link" "chat"
call a ShowInstantMessage 1 2 "你好" 4
call a Join_Team "老王" 90210
release a
)";

TEST_F(Lobby, MakesEveryCallAndPrintsTheAnswersAndTheEvent) {
    // Queued before the lobby starts, because Join_Team brings up the dialog while Finish is
    // running the loop.
    dialogs.Answer(ID_DLG_AGREE);
    CLobbyProcess lobby({LaunchFile(kEveryCall)});
    EXPECT_EQ(lobby.Finish(), 0) << lobby.Output();
    std::vector<std::string> expected{"create a: ok 1", "advise a: ok 1"};
    // In the order of the launch file, AddPerson twice for the two persons. The person lines print
    // nothing. Join_Team is added by hand below, since the event's line comes before its own.
    for (const char* method :
         {"SetSubType",    "SetSeatNum",        "AddPerson",      "AddPerson",      "SetMe",
          "SetMyID",       "SetGameSockIp",     "SetChatSockIp",  "AddRoomInfo",    "SetWatchStyle",
          "SetFontFactor", "SetAdvUrl",         "SetProxyStyle",  "SetProxy",       "SetListHead",
          "SetComInfo",    "SetReviewFileName", "SetDoubleStyle", "SetDllFileName", "SetCurrentDirectory",
          "SetLevel",      "AddLevelInfo",      "AddRoomInfo1",   "SetPageUrl",     "ShowWindow",
          "SetAdvMessage", "ShowInstantMessage"}) {
        expected.push_back(std::string("call a ") + method + ": ok");
    }
    // The event arrives while Join_Team is still under way, so it is printed before the call's
    // answer. The agreeing answer gives isagree=1, and 90210 is the call's second argument.
    expected.push_back("event AgreeOrNot roomno=7 isagree=1 joined_id=90210");
    expected.push_back("call a Join_Team: ok");
    expected.push_back("release a: ok");
    EXPECT_EQ(lobby.Lines(), expected);

    // The second argument of SetSubType 3 102 5 0.
    EXPECT_EQ(P::m_nGameType, 102);
    EXPECT_EQ(P::m_nServerPort, 40000);
    EXPECT_STREQ(P::m_strServerIp, "10.0.0.5");
    // From AddRoomInfo1 5 30 88, which comes after AddRoomInfo with its 77.
    EXPECT_EQ(app.m_nRoomId, 88);
    EXPECT_STREQ(app.m_strCurrentDirectory, "C:\\lobby");
    ASSERT_EQ(app.m_levelInfo.size(), 1u);
    EXPECT_STREQ(app.m_levelInfo[0], "初级");
    ASSERT_NE(CPlayerManager::GetInstance()->GetMe(), nullptr);
    EXPECT_STREQ(CPlayerManager::GetInstance()->GetMe()->nickname, "爱丽丝");
    ASSERT_NE(LobbyState::Chat(), nullptr);
    ASSERT_EQ(LobbyState::Chat()->lines.size(), 1u);
    EXPECT_EQ(LobbyState::Chat()->lines[0].text, "你好");
    ASSERT_EQ(LobbyState::Chat()->advertisements.size(), 1u);
    EXPECT_EQ(LobbyState::Chat()->advertisements[0].text, "chat");
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"老王 邀请你加入他的团队，你同意吗？"});
    // The lobby has ended, but this process may take in the closed connection later, so the loop
    // runs until the count is down to zero.
    ASSERT_TRUE(RunLoopUntil(
        [] { return CServerModule::Instance().GetLocalServers()[0]->GetConnectionCount() == 0; }));
}

// The refused SetMe (80020005 is DISP_E_TYPEMISMATCH) turns the exit status to 1 without stopping
// the run: the two calls after it are answered, and the -1 of the last one arrives. With no
// release step, no release line is printed.
TEST_F(Lobby, AFailedCallIsReportedAndTheRestStillMade) {
    CLobbyProcess lobby(
        {LaunchFile("create a\n"
                    "call a SetMe hex:414243\n"
                    "call a SetDllFileName null\n"
                    "call a SetSeatNum -1\n")});
    EXPECT_EQ(lobby.Finish(), 1);
    EXPECT_EQ(lobby.Lines(),
              (std::vector<std::string>{"create a: ok 1", "call a SetMe: error 80020005",
                                        "call a SetDllFileName: ok", "call a SetSeatNum: ok"}));
    EXPECT_EQ(P::m_nSeatNum, -1);
}

TEST_F(Lobby, ATableAboutToEndRefusesTheObjectAndTheLobbyStartsANewOne) {
    CTableProgram table;
    ASSERT_TRUE(table.IsRegistered());
    // This test's table has decided to end: it refuses new objects until it is gone.
    ASSERT_TRUE(CServerModule::Instance().TryStop());
    // Kept to show at the end that SetSeatNum 4 changed nothing in this process.
    const short seats = P::m_nSeatNum;
    CLobbyProcess lobby({"--timeout", "20", LaunchFile("create a\ncall a SetSeatNum 4\nrelease a\n")});
    // Waits for the line and not for the lobby's end: its input stays open until Finish, so the
    // table's end is seen while the test still holds the lobby.
    ASSERT_TRUE(lobby.WaitForOutput("release a:")) << lobby.Output();
    const pid_t started = StartGameOffering();
    ASSERT_GT(started, 0);
    // Another process must be offering the object now; this one could not wait for its own pid.
    ASSERT_NE(started, ::getpid());
    EXPECT_EQ(table.WaitForEnd(started), 0) << "the new table ends once the lobby has released its object";
    EXPECT_EQ(StartGameOffering(), ::getpid())
        << "and puts back the address of the table still running";
    EXPECT_EQ(lobby.Finish(), 0) << lobby.Output();
    EXPECT_EQ(lobby.Lines(),
              (std::vector<std::string>{"create a: ok 1", "call a SetSeatNum: ok", "release a: ok"}));
    EXPECT_EQ(P::m_nSeatNum, seats) << "the calls went to the new table";
}

// The text is a std::string because one case builds its line at run time; the name becomes part of
// the test's name.
struct BadFile {
    const char* name;
    std::string text;
};

class LobbyBadFile : public Lobby, public ::testing::WithParamInterface<BadFile> {};

// The bad line follows two good ones, create a and SetSeatNum 2. No output, an unchanged state and
// a lock count of 0 show that the whole file is checked before the first step is made.
TEST_P(LobbyBadFile, MakesNoCall) {
    const LobbyState before = LobbyState::Now(app);
    CLobbyProcess lobby({LaunchFile(std::string("create a\ncall a SetSeatNum 2\n") + GetParam().text)});
    EXPECT_EQ(lobby.Finish(), 2);
    EXPECT_EQ(lobby.Output(), "");
    EXPECT_EQ(LobbyState::Now(app), before);
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), 0);
}

// Each line has one fault. The file creates only a, so b is unknown; SetGameSockIp lacks its port;
// 70000 is over the 32767 a short holds; G is no hex digit; p is a person where SetMe takes text.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyBadFile,
    ::testing::Values(BadFile{"UnknownMethod", "call a SetEverything 1\n"},
                      BadFile{"UnknownObject", "call b SetSeatNum 2\n"},
                      BadFile{"MissingArgument", "call a SetGameSockIp \"1.2.3.4\"\n"},
                      BadFile{"NotANumber", "call a SetSeatNum two\n"},
                      BadFile{"ShortOutOfRange", "call a SetSeatNum 70000\n"},
                      BadFile{"TextTooLong", "call a SetMe \"" + std::string(101, 'x') + "\"\n"},
                      BadFile{"UnfinishedText", "call a SetMe \"alice\n"},
                      BadFile{"UnknownPersonField", "person p age=3\n"},
                      BadFile{"PersonForAText", "person p id=1\ncall a SetMe p\n"},
                      BadFile{"BadHex", "call a SetMe hex:4G\n"}, BadFile{"UnknownStep", "wave a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With --record-only no launch file is given. A title goes in as UTF-8 and is read back from the
// registry as GBK.
TEST(LobbyInstall, RecordsItsFolderSiteAndTitles) {
    CLobbyRegistry registry;
    CLobbyProcess lobby({"--record-only", "--site", "https://games.example", "--title", Gbk::ToUtf8("大厅一"),
                         "--title", "Hall 2"});
    EXPECT_EQ(lobby.Finish(), 0);
    char folder[256];
    ASSERT_TRUE(ReadLobbyFolder(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), TARVIK_BUILD_DIR "/lobby");
    char site[256];
    ASSERT_TRUE(ReadLobbySite(site, sizeof site));
    EXPECT_STREQ(site, "https://games.example");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Titles are numbered from 1 in the order of the --title arguments.
    for (const auto& [name, title] :
         {std::pair{"LobbyTitle1", "大厅一"}, std::pair{"LobbyTitle2", "Hall 2"}}) {
        char text[64] = {};
        // Set anew in each round, because RegQueryValueEx replaces the buffer's size with the
        // length of the value.
        DWORD size = sizeof text;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(text, title);
    }
    RegCloseKey(key);
}

// A plain TEST, without the fixture that registers the class objects, so create finds nobody to
// answer. The file itself is good, hence status 1 and not 2.
TEST(LobbyReach, WithoutATableToReachItFails) {
    CLobbyRegistry registry;
    CScratchFolder files;
    files.Put("launch.txt", "create a\n");
    CLobbyProcess lobby({"--timeout", "1", files.Native("launch.txt")});
    EXPECT_EQ(lobby.Finish(), 1);
}

}  // namespace
