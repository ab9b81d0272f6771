/*
 * Runs the program's start inside the test's process and checks what it leaves behind: registry
 * entries, offered class objects, the single-instance mutex and the table window. Start hands the
 * arguments to InitInstance, and the fixture's TearDown ends whatever was started. One
 * parameterized suite compares command lines by their outcome, and further tests look at the
 * registry contents, at unregistering and at a start that finds the mutex taken. A test that
 * starts the same app object twice calls ExitInstance in between.
 */
#include <gtest/gtest.h>

#include "app/StartGameInterface.h"
#include "platform/base/Gbk.h"
#include "platform/base/LastError.h"
#include "platform/base/Mutex.h"
#include "platform/com/LocalServer.h"
#include "platform/com/ServerModule.h"
#include "platform/mfc/OleInit.h"
#include "tests/app/StartUpFixture.h"

namespace {

const std::string kClsid = "CLSID\\{4652B49A-C640-431F-A6B8-EC584D5B3968}";
// Paths below HKEY_CLASSES_ROOT. The type library's path includes its version, so the
// unregistering test spells out the parent key to see the whole library gone.
const std::string kTypeLib = "TypeLib\\{AAF9B874-A4A3-417A-905C-05EDFEF47359}\\1.5";

// Looks only for the LocalServer32 subkey; the command stored in it is checked elsewhere.
bool Registered() {
    return StartUpTest::HasKey(HKEY_CLASSES_ROOT, kClsid + "\\LocalServer32");
}

// Another handle of the single-instance mutex tells whether a start holds it.
bool MutexHeld() {
    // CreateMutex returns a usable handle whether or not the name exists, so only the last error
    // tells the two apart. It has to be read before CloseHandle, which may change it. The probe
    // never asks for ownership, and closing it leaves no extra handle to keep the name alive.
    HANDLE probe = CreateMutex(nullptr, FALSE, "tarvik");
    const bool held = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(probe);
    return held;
}

// One command line with its expected outcome. A registering or unregistering start has neither
// runs nor plain, a serving start has runs alone, and a plain start has both.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    // The start goes on (InitInstance TRUE) and offers its class object.
    bool runs;
    // The script's keys are there afterwards.
    bool registered;
    // A plain start: it holds the mutex.
    bool plain;
};

// StartUpTest already brings the gtest fixture base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class CommandLine : public StartUpTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, ChoosesBetweenRegisteringServingAndAPlainStart) {
    const CommandLineCase& c = GetParam();
    // Registered before, so that unregistering has something to take away.
    CServerModule::Instance().Init(ObjectMap, nullptr);
    ASSERT_EQ(CServerModule::Instance().RegisterServer(TRUE, Program()), S_OK);
    CServerModule::Instance().Term();

    EXPECT_EQ(Start(c.args), c.runs ? TRUE : FALSE);
    EXPECT_EQ(Registered(), c.registered);
    // Serving and plain starts both offer the class object, so this follows runs and not plain.
    EXPECT_EQ(!CServerModule::Instance().GetLocalServers().empty(), c.runs);
    EXPECT_EQ(MutexHeld(), c.plain);
    // User control is expected off only for a start made to serve. "-Embedding" has runs without
    // plain and gives FALSE; "-RegServer" does not run and an empty line is plain, so both give
    // TRUE.
    EXPECT_EQ(AfxOleGetUserCtrl(), c.runs && !c.plain ? FALSE : TRUE);
    AfxOleSetUserCtrl(TRUE);
    // Only a plain start with something on its command line opens the table.
    const bool opens = c.plain && !c.args.empty();
    // An empty line is plain yet opens nothing, while "/tmp/Embedding" is plain with an argument
    // and so opens the table.
    EXPECT_EQ(app.m_pMainWnd != nullptr, opens);
    // Each recorded message box becomes a failure carrying its own text, so a case passes only
    // when the start raised none.
    for (const MessageBoxRecord& box : boxes.Shown()) {
        ADD_FAILURE() << box.text.GetString();
    }
}

// The case names become test names, for which gtest accepts only letters, digits and underscores,
// without duplicates. That is why the switches are spelled out in words.
INSTANTIATE_TEST_SUITE_P(
    StartUp, CommandLine,
    ::testing::Values(
        CommandLineCase{"RegServerAfterAMinus", {"-RegServer"}, false, true, false},
        CommandLineCase{"RegServerAfterASlashInAnyCase", {"/regserver"}, false, true, false},
        // The rest of the line is compared whole: this is a plain start on a record of that name.
        CommandLineCase{"RegServerWithAFurtherWord", {"-RegServer", "x"}, true, true, true},
        CommandLineCase{"UnregServer", {"-UnregServer"}, false, false, false},
        CommandLineCase{"UnregServerAfterASlash", {"/UNREGSERVER"}, false, false, false},
        CommandLineCase{"Embedding", {"-Embedding"}, true, true, false},
        CommandLineCase{"AutomationAfterASlash", {"/Automation"}, true, true, false},
        CommandLineCase{"Empty", {}, true, true, true},
        CommandLineCase{"AnAbsolutePathIsNoSwitch", {"/tmp/Embedding"}, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks outside the quotes go first, then one quote from each end, and only when both are there:
// two pairs around x.wzr leave one pair, a lone quote at either end stays, and a bare pair gives
// an empty path.
TEST(RecordPath, LosesOnePairOfSurroundingQuotesAndBlanksOnly) {
    const struct {
        const char* line;
        const char* path;
    } cases[] = {
        {"\"/home/u/my game.wzr\"", "/home/u/my game.wzr"},
        {"/home/u/1.wzr", "/home/u/1.wzr"},
        {"1.wzr", "1.wzr"},
        {"  \"a.wzr\"  ", "a.wzr"},
        {" a.wzr ", "a.wzr"},
        {"\"\"x.wzr\"\"", "\"x.wzr\""},
        {"\"a.wzr", "\"a.wzr"},
        {"a.wzr\"", "a.wzr\""},
        {"\"\"", ""},
        {"~/a.wzr~", "~/a.wzr~"},
        {"{a}.wzr", "{a}.wzr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLorvaneApp::RecordPathOf(c.line).str(), c.path) << c.line;
    }
    // A name in GBK keeps its first and last bytes, which lie above "z".
    const std::string gbk = Gbk::FromUtf8("对局一");
    // Quoted and bare forms must give the same bytes, so neither the quote nor the blank handling
    // may cut into a two-byte character.
    EXPECT_EQ(CLorvaneApp::RecordPathOf(CString(("\"" + gbk + "\"").c_str())).str(), gbk);
    EXPECT_EQ(CLorvaneApp::RecordPathOf(CString(gbk.c_str())).str(), gbk);
}

TEST_F(StartUpTest, EveryStartRecordsTheProgramAndTheRecordAssociation) {
    // A serving start is enough here: it opens no table window and still has to write all the
    // entries below.
    ASSERT_TRUE(Start({"-Embedding"}));
    // The two commands, Open and LocalServer32, hold the path in quotes, which keeps a path with
    // blanks in one piece. GamePath, DefaultIcon and the type library's win32 key hold it bare.
    const std::string quoted = "\"" + Program() + "\"";
    const struct {
        HKEY root;
        std::string key;
        const char* value;
        std::string data;
    } texts[] = {
        {HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame", "GamePath", Program()},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame.1\\DefaultIcon", nullptr, Program() + ",1"},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame.1\\Shell\\Open\\Command", nullptr, quoted + " \"%1\""},
        {HKEY_CLASSES_ROOT, ".wzr", nullptr, "Tarvik.StartGame.1"},
        // The class, from the registry script.
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame.1", nullptr, "StartGame Class"},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame.1\\CLSID", nullptr, "{4652B49A-C640-431F-A6B8-EC584D5B3968}"},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame", nullptr, "StartGame Class"},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame\\CLSID", nullptr, "{4652B49A-C640-431F-A6B8-EC584D5B3968}"},
        {HKEY_CLASSES_ROOT, "Tarvik.StartGame\\CurVer", nullptr, "Tarvik.StartGame.1"},
        {HKEY_CLASSES_ROOT, kClsid, nullptr, "StartGame Class"},
        {HKEY_CLASSES_ROOT, kClsid, "AppID", "{984714E8-EF41-4CE6-A7D1-5B362A3DA542}"},
        {HKEY_CLASSES_ROOT, kClsid + "\\ProgID", nullptr, "Tarvik.StartGame.1"},
        {HKEY_CLASSES_ROOT, kClsid + "\\VersionIndependentProgID", nullptr, "Tarvik.StartGame"},
        {HKEY_CLASSES_ROOT, kClsid + "\\LocalServer32", nullptr, quoted},
        {HKEY_CLASSES_ROOT, kClsid + "\\TypeLib", nullptr, "{AAF9B874-A4A3-417A-905C-05EDFEF47359}"},
        // The type library.
        {HKEY_CLASSES_ROOT, kTypeLib, nullptr, "Tarvik 1.5 Type Library"},
        {HKEY_CLASSES_ROOT, kTypeLib + "\\0\\win32", nullptr, Program()},
        {HKEY_CLASSES_ROOT, kTypeLib + "\\FLAGS", nullptr, "0"},
        {HKEY_CLASSES_ROOT, "Interface\\{9BE38309-C804-4AF0-913C-D24CB96C952A}", nullptr, "IStartGame"},
        {HKEY_CLASSES_ROOT, "Interface\\{9BE38309-C804-4AF0-913C-D24CB96C952A}\\TypeLib", "Version", "1.5"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(Text(t.root, t.key, t.value), t.data) << t.key << " " << (t.value ? t.value : "(default)");
    }
    // Only the key's presence is asked for, with no value compared.
    EXPECT_TRUE(HasKey(HKEY_CLASSES_ROOT, kClsid + "\\Programmable"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    for (const auto& [name, expected] : {std::pair{"MajorVersion", 1u}, std::pair{"MinorVersion", 3u}}) {
        DWORD value = 0;
        DWORD size = sizeof value;
        DWORD type = REG_NONE;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD) << name;
        EXPECT_EQ(value, expected) << name;
    }
    RegCloseKey(key);
}

TEST_F(StartUpTest, UnregisteringTakesAwayTheClassAndTheTypeLibraryAndKeepsTheRest) {
    // A registering start does its work and returns FALSE. Without it the checks for missing keys
    // further down would pass on an empty registry.
    ASSERT_FALSE(Start({"-RegServer"}));
    ASSERT_TRUE(Registered());
    // Ends the first start before the same app object starts again; TearDown then ends the second.
    app.ExitInstance();
    ASSERT_FALSE(Start({"-UnregServer"}));
    // Both program names, the class, the whole type library and two interfaces have to be gone.
    for (const std::string& gone : {std::string("Tarvik.StartGame.1"), std::string("Tarvik.StartGame"),
                                    kClsid, std::string("TypeLib\\{AAF9B874-A4A3-417A-905C-05EDFEF47359}"),
                                    std::string("Interface\\{9BE38309-C804-4AF0-913C-D24CB96C952A}"),
                                    std::string("Interface\\{F702D386-F62A-4438-8DDE-117820F00FAE}")}) {
        EXPECT_FALSE(HasKey(HKEY_CLASSES_ROOT, gone)) << gone;
    }
    // The CLSID key holds other programs' classes: it stays.
    EXPECT_TRUE(HasKey(HKEY_CLASSES_ROOT, "CLSID"));
    // The file association and the recorded program path outlive the unregistering.
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, ".wzr"), "Tarvik.StartGame.1");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame", "GamePath"), Program());
}

TEST_F(StartUpTest, ASecondStartFindsTheMutexEndsAndLeavesTheFirstsAddress) {
    // The first instance, as another process would hold the mutex and the address.
    HANDLE first = CreateMutex(nullptr, TRUE, "tarvik");
    // Shows that the name was free. A mutex left over from an earlier test would otherwise be
    // taken for the first instance.
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    HKEY key = nullptr;
    const std::string name = CLocalServer::RegistryKey(CLSID_StartGame);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string address = "/run/first.sock";
    // The parent is a process that certainly differs from this one and is normally alive, so the
    // entry reads as another running instance's.
    const DWORD parent = static_cast<DWORD>(getppid());
    // The size of a REG_SZ value counts the terminating null, hence the one added.
    RegSetValueEx(key, "Address", 0, REG_SZ, reinterpret_cast<const BYTE*>(address.c_str()),
                  static_cast<DWORD>(address.size() + 1));
    RegSetValueEx(key, "Process", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&parent), sizeof parent);
    RegCloseKey(key);

    EXPECT_FALSE(Start({}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The address has to survive both the refused start and its ExitInstance, so it is compared
    // only after this call.
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(Text(HKEY_CURRENT_USER, name, "Address"), address);
    // Closing the handle frees the name. The same empty command line that was refused above now
    // starts and takes the mutex itself.
    CloseHandle(first);
    EXPECT_TRUE(Start({}));
    EXPECT_TRUE(MutexHeld());
}

}  // namespace
