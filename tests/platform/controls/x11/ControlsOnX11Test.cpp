/*
 * Runs the chat and person list controls on a real X server, with input injected through the XTest
 * extension. Host puts a control into a window and waits until it is exposed; Click and Type then
 * send events over the probe connection. The events return through the server to the display
 * layer, so the tests run the message loop until the control's sink has recorded something.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/controls/Chat.h"
#include "platform/controls/PersonList.h"
#include "platform/display/Display.h"
#include "platform/display/x11/X11Display.h"
#include "platform/mfc/Wnd.h"
#include "tests/platform/controls/PersonRecord.h"
#include "tests/platform/display/x11/X11ScreenTest.h"
#include "tests/support/LoopRunner.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The controls on a private Xvfb, used through the X server as a user would.
class ControlsOnX11 : public X11ScreenTest {
protected:
    void SetUp() override {
        X11ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp just returns from that function, so it has to
        // be checked here before the screen is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        SetScreenSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        // Both classes are unregistered whichever of them the test registered. The window goes
        // first, while its control's class is still known.
        CClassRegistry::Instance().Unregister(CLSID_ChatControl);
        CClassRegistry::Instance().Unregister(CLSID_PersonListControl);
        WindowTest::TearDown();
        CX11Display::Instance().Flush();
    }

    // The control in a shown window at (100, 100), on the screen once this returns.
    IUnknown* Host(REFCLSID clsid, const char* name, REFIID iid) {
        EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE, CRect(100, 100, 420, 340),
                                      nullptr, 0));
        EXPECT_TRUE(
            m_host.CreateControl(clsid, name, WS_VISIBLE | WS_CHILD, CRect(0, 0, 0, 0), &m_parent, 1));
        m_host.SetWindowPos(nullptr, 0, 0, 320, 240, SWP_NOZORDER);
        // Injected clicks go to whatever window lies under the pointer, so the window must be on
        // the screen before a test sends any.
        EXPECT_TRUE(RunLoopUntil([&] { return CX11Display::Instance().IsExposed(m_parent.m_hWnd); }));
        Settle();
        void* object = nullptr;
        EXPECT_EQ(m_host.GetControlUnknown()->QueryInterface(iid, &object), S_OK);
        // The caller owns this reference and casts it down to the interface named by iid. It is
        // null if the query failed, which the tests assert against.
        return static_cast<IUnknown*>(object);
    }
    void Settle() {
        // Each round handles waiting messages and then flushes; the loop stops when Flush reports
        // false, or after 100 rounds so that it cannot hang.
        for (int round = 0; round < 100 && (Pump(), CX11Display::Instance().Flush()); ++round) {
        }
    }
    void Click(POINT p, bool twice = false) const {
        // XTest buttons act at the pointer's present position, so the move comes first.
        XTestFakeMotionEvent(s_probe, DefaultScreen(s_probe), p.x, p.y, CurrentTime);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            XTestFakeButtonEvent(s_probe, Button1, True, CurrentTime);
            XTestFakeButtonEvent(s_probe, Button1, False, CurrentTime);
        }
        // Xlib buffers requests; without the flush the events could stay in this client while the
        // test waits for them.
        XFlush(s_probe);
    }
    void Type(KeySym sym) const {
        // XTest sends key codes, not symbols, so the symbol is looked up in the server's current
        // keyboard mapping.
        KeyCode code = XKeysymToKeycode(s_probe, sym);
        XTestFakeKeyEvent(s_probe, code, True, CurrentTime);
        XTestFakeKeyEvent(s_probe, code, False, CurrentTime);
        XFlush(s_probe);
    }

    CWnd m_parent;
    CWnd m_host;
};

TEST_F(ControlsOnX11, TypingAndEnterInTheChatInputSendTheLine) {
    struct Sink : IChatControlEvents {
        void OnSendLine(const ChatFont*, long, const char* text) override { sent.push_back(text); }
        void OnActionLink(DWORD, HWND) override {}
        std::vector<std::string> sent;
    } sink;
    RegisterChatControl();
    auto* chat = static_cast<IChatControl*>(Host(CLSID_ChatControl, "Murmel.Parley", IID_IChatControl));
    ASSERT_NE(chat, nullptr);
    chat->SetEventSink(&sink);
    // The window spans (100, 100) to (420, 340), so this is 8 pixels above its bottom edge.
    Click(POINT{260, 332});  // the input box along the bottom
    for (KeySym sym : {XK_h, XK_i, XK_Return}) {
        Type(sym);
    }
    EXPECT_TRUE(RunLoopUntil([&] { return !sink.sent.empty(); }));
    EXPECT_EQ(sink.sent, std::vector<std::string>{"hi"});
    chat->Release();
}

TEST_F(ControlsOnX11, DoubleClickOnAPersonReportsTheRecord) {
    struct Sink : IPersonListEvents {
        void OnRowDoubleClick(const PlayerInfo* person) override { clicked.push_back(person); }
        std::vector<const PlayerInfo*> clicked;
    } sink;
    RegisterPersonListControl();
    auto* list = static_cast<IPersonListControl*>(
        Host(CLSID_PersonListControl, "Rostra.RostraList", IID_IPersonListControl));
    ASSERT_NE(list, nullptr);
    list->SetEventSink(&sink);
    ColumnRecord column{"用户名", 0};
    list->AddColumn(&column);
    CPersonRecord person(42, "a", "甲", 0, 4, 0);
    list->AddRow(person);
    // Lets the new row be laid out and painted before the click is aimed at it.
    Settle();
    // The window's top is at 100, the header takes 18 and half a row is 9, so y = 127.
    Click(POINT{160, 100 + 18 + 9}, true);  // the first row, under the header
    EXPECT_TRUE(RunLoopUntil([&] { return !sink.clicked.empty(); }));
    EXPECT_EQ(sink.clicked, std::vector<const PlayerInfo*>{person});
    list->Release();
}

}  // namespace
