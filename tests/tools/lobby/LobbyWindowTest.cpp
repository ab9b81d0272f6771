/*
 * Checks the lobby's main window on an Xvfb server of the test's own: that the table finds it by
 * its title, raises it over another client's window and maximises it. Two connections go to that
 * server: the one CX11Display opens for the code under test, and a probe that looks at the windows
 * as a separate client. The server has to run before either is opened, and both are closed before
 * it goes.
 */
#include <string>

#include "app/LobbyInstall.h"
#include "platform/base/Gbk.h"
#include "platform/display/x11/X11Display.h"
#include "tests/app/StartGameFixture.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/tools/lobby/LobbyProcess.h"

// Xlib last: its macros clash with the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The lobby's main window on a private X display, raised by the table as its first tool button does.
class LobbyWindow : public StartGameTest {
protected:
    // Without Xvfb the tests are skipped. The test framework still calls TearDown after a skip or
    // a failed assertion here, so TearDown must cope with a probe that was never opened.
    void SetUp() override {
        StartGameTest::SetUp();
        std::string failure;
        if (!m_server.Start(1024, 768, &failure)) {
            GTEST_SKIP() << "Xvfb cannot start: " << failure;
        }
        ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE),
                  S_OK);
        ASSERT_TRUE(CX11Display::Instance().Open(m_server.Name().c_str()));
        m_probe = XOpenDisplay(m_server.Name().c_str());
        ASSERT_NE(m_probe, nullptr);
    }

    // m_server is a member and goes after this has run, so both connections close while their
    // server is still there.
    void TearDown() override {
        if (m_probe != nullptr) {
            XCloseDisplay(m_probe);
        }
        CX11Display::Instance().Close();
        SetScreenSize(1024, 768);
        StartGameTest::TearDown();
    }

    // The window on top of the screen, as another client sees the stacking.
    Window TopWindow() const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(m_probe, DefaultRootWindow(m_probe), &root, &parent, &children, &count);
        // XQueryTree lists the children from bottom to top, so the last one is on top; 0 when
        // there are none. Unmapped windows are listed too, which is why the test also checks
        // map_state.
        const Window top = count > 0 ? children[count - 1] : 0;
        if (children != nullptr) {
            XFree(children);
        }
        return top;
    }

    std::string Title(Window xid) const {
        const Atom utf8 = XInternAtom(m_probe, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The 256 counts 32-bit units, so up to 1024 bytes are read. A missing property, or one of
        // another type, leaves count at 0 and the title empty.
        XGetWindowProperty(m_probe, xid, XInternAtom(m_probe, "_NET_WM_NAME", False), 0, 256, False, utf8,
                           &type, &format, &count, &after, &data);
        std::string title = data != nullptr ? std::string(reinterpret_cast<char*>(data), count) : "";
        if (data != nullptr) {
            XFree(data);
        }
        return title;
    }

    CXvfbServer m_server;
    Display* m_probe = nullptr;
    CScratchFolder m_files;
};

TEST_F(LobbyWindow, IsFoundByItsTitleMaximisedAndRaised) {
    // Another client's window stands over the lobby's.
    const Window other = XCreateSimpleWindow(m_probe, DefaultRootWindow(m_probe), 0, 0, 300, 200, 0, 0, 0);
    m_files.Put("launch.txt", "# shows the window only\n");
    CLobbyProcess lobby({"--stay", "--title", Gbk::ToUtf8("五子棋大厅"), m_files.Native("launch.txt")},
                        m_server.Name());
    ASSERT_TRUE(RunLoopUntil([] { return FindWindow(nullptr, "五子棋大厅") != nullptr; }));
    XMapRaised(m_probe, other);
    XSync(m_probe, False);
    // Makes sure that the lobby's window is covered first; otherwise the checks below could pass
    // without any raise.
    ASSERT_EQ(TopWindow(), other);

    ASSERT_TRUE(RaiseLobbyWindow());
    XSync(m_probe, False);
    const Window top = TopWindow();
    ASSERT_NE(top, other);
    EXPECT_EQ(Gbk::FromUtf8(Title(top)), "五子棋大厅");
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(m_probe, top, &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsViewable);
    // The full size of the screen started in SetUp.
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 768);
    EXPECT_EQ(lobby.Finish(), 0);
}

// 0x100 is a handle made up for the test, with no window behind it: ShowWindow must answer false.
TEST_F(LobbyWindow, AnUnknownTitleFindsNothing) {
    EXPECT_EQ(FindWindow(nullptr, "没有这个窗口"), nullptr);
    EXPECT_FALSE(ShowWindow(reinterpret_cast<HWND>(0x100), SW_SHOWMAXIMIZED));
}

}  // namespace
