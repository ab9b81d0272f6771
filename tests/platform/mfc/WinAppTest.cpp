/*
 * Runs AfxWinMain over a small application object and checks the exit code, the command line
 * handed on and the order of start and exit. CTestApp writes each step into g_steps, which SetUp
 * empties before each test. The last two tests check the module file name, from which a nameless
 * CWinApp takes its own name.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/WindowTest.h"

namespace {

std::vector<std::string> g_steps;

class CTestApp : public CWinApp {
public:
    explicit CTestApp(bool start) : CWinApp("Test"), m_start(start) {}
    CString commandLine;

    BOOL InitInstance() override {
        g_steps.push_back("init");
        commandLine = m_lpCmdLine;
        if (!m_start) {
            return FALSE;
        }
        auto* main = new CMainWindow;
        main->CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
        m_pMainWnd = main;
        // Posted, not sent, so the close waits in the queue until InitInstance has returned and
        // the message loop runs.
        main->PostMessage(WM_CLOSE);
        return TRUE;
    }
    int ExitInstance() override {
        g_steps.push_back("exit");
        // The added 40 marks this override's value: AfxWinMain returning 40 shows that the result
        // came through here and that the base gave 0.
        return CWinApp::ExitInstance() + 40;
    }

private:
    class CMainWindow : public CWnd {
    protected:
        void PostNcDestroy() override { delete this; }
    };
    bool m_start;
};

class WinAppTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_steps.clear();
    }
};

TEST_F(WinAppTest, RefusedStartStillRunsExitInstance) {
    CTestApp app(false);
    char program[] = "tarvik";
    std::string path(reinterpret_cast<const char*>(u8"C:/棋谱/my game.wzr"));  // argv is UTF-8
    char* argv[] = {program, path.data()};
    EXPECT_EQ(AfxWinMain(2, argv), 40);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"init", "exit"}));
    // The path holds a space, so it arrives quoted; "-Embedding" in the next test has none and
    // stays bare.
    EXPECT_EQ(app.commandLine, "\"C:/棋谱/my game.wzr\"");
}

TEST_F(WinAppTest, RunEndsWhenTheMainWindowIsDestroyed) {
    CTestApp app(true);
    char program[] = "tarvik";
    char option[] = "-Embedding";
    char* argv[] = {program, option};
    EXPECT_EQ(AfxWinMain(2, argv), 40);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"init", "exit"}));
    EXPECT_EQ(app.commandLine, "-Embedding");
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetApp(), &app);
}

TEST_F(WinAppTest, ModuleFileNameIsTheProgramInWindowsForm) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, path, sizeof path);
    std::string text(path, length);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(text.front(), '\\');
    EXPECT_EQ(text.find('/'), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\\') + 1), "test_platform_mfc");
    CWinApp app;
    EXPECT_STREQ(app.m_pszAppName, "test_platform_mfc");
}

TEST_F(WinAppTest, ModuleFileNameCanBePointedElsewhereAndIsCutWhole) {
    SetModuleFileNameOverride("\\opt\\五子棋\\tarvik");
    struct Case {
        // The size includes the closing zero, and a Chinese character takes two bytes here: 12
        // holds 5 + 6 + 1, while 11 has no room for the third character's second byte and drops it
        // whole.
        DWORD n;
        const char* expected;
    } cases[] = {{64, "\\opt\\五子棋\\tarvik"}, {12, "\\opt\\五子棋"}, {11, "\\opt\\五子"},
                 {10, "\\opt\\五子"},           {9, "\\opt\\五"},      {1, ""}};
    for (const Case& c : cases) {
        char buffer[64];
        DWORD length = GetModuleFileName(nullptr, buffer, c.n);
        EXPECT_STREQ(buffer, c.expected) << c.n;
        EXPECT_EQ(length, std::strlen(c.expected));
    }
    // The override outlasts a test, so it must be lifted here or later tests would read the false
    // path.
    SetModuleFileNameOverride(nullptr);
    char buffer[MAX_PATH];
    GetModuleFileName(nullptr, buffer, sizeof buffer);
    EXPECT_STRNE(buffer, "\\opt\\五子棋\\tarvik");
}

}  // namespace
