/*
 * Talks to the StartGame class's local server over its socket in the line protocol a lobby uses,
 * and checks the answers, the lifetime of objects and sinks, and the address recorded in the
 * registry. The Transport fixture offers the class before each test and keeps the server's
 * address, to which CTransportPeer connects. The module's lock count shows which objects are still
 * alive. A separate suite checks which runtime folders are accepted and that the server starts
 * only in those.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/RuntimeFolder.h"
#include "platform/com/LocalServer.h"
#include "platform/com/LocalServerClient.h"
#include "platform/registry/Registry.h"
#include "tests/app/StartGameFixture.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/TransportPeer.h"

namespace {

class Transport : public StartGameTest {
protected:
    void SetUp() override {
        StartGameTest::SetUp();
        // REGCLS_MULTIPLEUSE lets one offered class object serve any number of clients. The ASSERT
        // stops here when the offer fails, before the server list is indexed.
        ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE),
                  S_OK);
        address = CServerModule::Instance().GetLocalServers()[0]->GetAddress();
    }
    std::string address;
};

// A line the server must refuse, with its exact answer. The digits are an HRESULT: 80070057 is an
// invalid argument, here a malformed line or unknown object; 80020003 an unknown member; 8002000E
// a wrong number of arguments; 80020005 a wrong type; 80040200 an unknown connection cookie.
struct BadLine {
    const char* name;
    std::string line;
    std::string answer;
};

class RefusedLine : public Transport, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RefusedLine, IsAnsweredWithAnErrorAndChangesNothing) {
    CTransportPeer peer(address);
    // The first object of a connection gets id 1, the one most of the lines address. It also makes
    // "call 2" a call on an unknown object.
    ASSERT_EQ(peer.Request("create"), "ok 1");
    const LobbyState before = LobbyState::Now(app);
    // Counted after the create, so the lock of object 1 is included and a refused line must
    // neither add nor drop one.
    const LONG locks = CServerModule::Instance().GetLockCount();
    EXPECT_EQ(peer.Request(GetParam().line), GetParam().answer);
    EXPECT_EQ(LobbyState::Now(app), before);
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), locks);
    // The connection still serves.
    EXPECT_EQ(peer.Request("call 1 4 i2:2"), "ok");
    // The call passed the short 2 to member 4. The refused calls to that member carry other
    // values, so a seat number of 2 can only come from the accepted line.
    EXPECT_EQ(CSingletonGameParas::m_nSeatNum, 2);
}

// Several lines miss by one detail only. 40000 is above 32767, the largest short. "414" ends in
// half a byte. The NotHex text is 198 zeros and "ZZ", 200 digits for 100 bytes, so its length fits
// and only the last two characters are wrong, while the 101-byte record is one too long. The 5000
// zeros get the malformed-line answer, not the wrong-type one.
INSTANTIATE_TEST_SUITE_P(
    Transport, RefusedLine,
    ::testing::Values(BadLine{"UnknownVerb", "destroy 1", "error 80070057"},
                      BadLine{"EmptyLine", "", "error 80070057"},
                      BadLine{"DoubleBlank", "call 1  4 i2:3", "error 80070057"},
                      BadLine{"UnknownObject", "call 2 4 i2:3", "error 80070057"},
                      BadLine{"ObjectNotANumber", "call one 4 i2:3", "error 80070057"},
                      BadLine{"CreateWithArguments", "create 1", "error 80070057"},
                      BadLine{"UnknownDispid", "call 1 28", "error 80020003"},
                      BadLine{"DispidZero", "call 1 0", "error 80020003"},
                      BadLine{"TooFewArguments", "call 1 4", "error 8002000E"},
                      BadLine{"TooManyArguments", "call 1 4 i2:3 i2:4", "error 8002000E"},
                      BadLine{"WrongKind", "call 1 4 i4:3", "error 80020005"},
                      BadLine{"UnknownTag", "call 1 4 x:3", "error 80020005"},
                      BadLine{"ShortOutOfRange", "call 1 4 i2:40000", "error 80020005"},
                      BadLine{"RecordTooShort", "call 1 3 rec:414243", "error 80020005"},
                      BadLine{"RecordTooLong", "call 1 3 " + Rec("alice", 101), "error 80020005"},
                      BadLine{"OddHex", "call 1 3 rec:414", "error 80020005"},
                      BadLine{"NotHex", "call 1 3 rec:" + std::string(198, '0') + "ZZ", "error 80020005"},
                      BadLine{"UnknownCookie", "unadvise 1 5", "error 80040200"},
                      BadLine{"OverLongLine", "call 1 3 rec:" + std::string(5000, '0'), "error 80070057"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transport, ALobbyThatGoesLosesItsObjectsAndSinks) {
    const LONG locks = CServerModule::Instance().GetLockCount();
    {
        CTransportPeer peer(address);
        EXPECT_EQ(peer.Request("create"), "ok 1");
        EXPECT_EQ(peer.Request("create"), "ok 2");
        EXPECT_EQ(peer.Request("advise 2"), "ok 1");
        // Two objects hold one lock each; the sink advised on object 2 adds none.
        EXPECT_EQ(CServerModule::Instance().GetLockCount(), locks + 2);
    }
    // The peer has closed its end, but the server learns of it only while the message loop runs,
    // so the count is awaited instead of read at once.
    ASSERT_TRUE(RunLoopUntil([&] { return CServerModule::Instance().GetLockCount() == locks; }));
    EXPECT_EQ(CServerModule::Instance().GetLocalServers()[0]->GetConnectionCount(), 0u);
}

TEST_F(Transport, ReleasingAndUnadvisingEndTheirObjects) {
    CTransportPeer peer(address);
    // Taken before the create, so equality at the end proves that releasing gave the object's lock
    // back.
    const LONG locks = CServerModule::Instance().GetLockCount();
    EXPECT_EQ(peer.Request("create"), "ok 1");
    EXPECT_EQ(peer.Request("advise 1"), "ok 1");
    EXPECT_EQ(peer.Request("unadvise 1 1"), "ok");
    // A cookie is good for one unadvise; the second gets the answer for an unknown one.
    EXPECT_EQ(peer.Request("unadvise 1 1"), "error 80040200");
    EXPECT_EQ(peer.Request("release 1"), "ok");
    // A released id is answered like one that was never created.
    EXPECT_EQ(peer.Request("call 1 4 i2:2"), "error 80070057");
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), locks);
}

// The id of a process that has ended and been reaped.
DWORD EndedProcess() {
    // The child leaves through _exit, so it runs none of the test program's exit handlers and
    // flushes none of its copied buffers. Waiting for it matters: until it is reaped, its id still
    // counts as an existing process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<DWORD>(child);
}

TEST_F(Transport, TheAddressIsRecordedWhileOfferedAndRemovedOnlyByItsProcess) {
    EXPECT_EQ(CLocalServerClient::FindAddress(CLSID_StartGame), address);
    struct stat info {};
    ASSERT_EQ(::stat(address.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Another process has since offered the class: its address stays.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0,
                           KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // The number only has to differ from this process's own id, so that the entry no longer reads
    // as this process's when the class is withdrawn.
    const DWORD other = static_cast<DWORD>(::getpid()) + 1;
    RegSetValueEx(key, "Process", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&other), sizeof other);
    RegCloseKey(key);
    CServerModule::Instance().RevokeClassObjects();
    EXPECT_EQ(CLocalServerClient::FindAddress(CLSID_StartGame), address);
    EXPECT_NE(::stat(address.c_str(), &info), 0) << "the socket itself goes";
    // Offered again over that address: withdrawn, this process puts back the address of a
    // process that still lives, and leaves none for one that has ended.
    const struct {
        const char* what;
        DWORD process;
        std::string left;
    } earlier[] = {
        {"living", static_cast<DWORD>(::getppid()), address},
        {"ended", EndedProcess(), ""},
    };
    // Each turn changes only the recorded process; the address is the one already there. The
    // living case has to come first, because it leaves the address in place for the second turn,
    // while the ended case leaves none.
    for (const auto& e : earlier) {
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0,
                               KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        RegSetValueEx(key, "Process", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&e.process), sizeof e.process);
        RegCloseKey(key);
        ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
        CServerModule::Instance().RevokeClassObjects();
        EXPECT_EQ(CLocalServerClient::FindAddress(CLSID_StartGame), e.left) << e.what;
    }
}

// ---- the runtime folder ----

struct FolderCase {
    const char* name;
    // Prepares the path, which does not exist yet, before it is checked. The Missing case
    // therefore does nothing.
    std::function<void(const std::string& path)> make;
    bool bSafe;
};

class RuntimeFolderCheck : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RuntimeFolderCheck, UsesOnlyAPrivateFolderOfThisUser) {
    CScratchFolder scratch;
    // The folder has the name the server uses below XDG_RUNTIME_DIR, so pointing that variable at
    // the scratch folder later makes the server meet this very folder.
    const std::string path = scratch.Native("tarvik");
    GetParam().make(path);
    std::string problem;
    EXPECT_EQ(RuntimeFolder::Ensure(path, &problem), GetParam().bSafe) << problem;
    // A refusal must come with a reason; for an accepted folder the text is not checked.
    if (!GetParam().bSafe) {
        EXPECT_FALSE(problem.empty());
    }
    setenv("XDG_RUNTIME_DIR", scratch.Native().c_str(), 1);
    CLocalServer server(CLSID_StartGame, &CStartGame::CreateObject, DIID__IStartGameEvents);
    // The server must reach the same verdict as the direct check and refuse to start in an
    // unsuitable folder.
    EXPECT_EQ(server.Start(), GetParam().bSafe ? S_OK : E_ACCESSDENIED);
    unsetenv("XDG_RUNTIME_DIR");
}

// OpenToOthers sets its mode with chmod because mkdir's mode is cut down by the umask. ALink
// points at a folder that is itself private, so the link alone is the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Transport, RuntimeFolderCheck,
    ::testing::Values(
        FolderCase{"Missing", [](const std::string&) {}, true},
        FolderCase{"Private", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, true},
        FolderCase{"OpenToOthers",
                   [](const std::string& p) { ::mkdir(p.c_str(), 0700), ::chmod(p.c_str(), 0755); }, false},
        FolderCase{"ALink",
                   [](const std::string& p) {
                       ::mkdir((p + "-real").c_str(), 0700);
                       ::symlink((p + "-real").c_str(), p.c_str());
                   },
                   false},
        FolderCase{"AFile", [](const std::string& p) { std::ofstream(p) << "x"; }, false},
        FolderCase{"AnotherUsers",
                   [](const std::string& p) {
                       ::mkdir(p.c_str(), 0700);
                       if (::chown(p.c_str(), 65534, 65534) != 0) {
                           ::chmod(p.c_str(), 0701);  // not root: a folder unsafe all the same
                       }
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
