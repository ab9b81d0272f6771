/*
 * Plays mouse and keyboard input on the headless screen against a window's caption and boxes, and
 * checks the default handling: dragging, minimising, maximising, restoring and closing. The
 * fixture builds a new window for each test, pumps, and clears the log, so tests start from the
 * same rectangle. Whole gestures are queued first and carried out by a single Pump; commands sent
 * with SendMessage take effect without one.
 */
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/WindowTest.h"

namespace {

CHeadlessScreen& Screen() {
    return CHeadlessScreen::Instance();
}

// A captioned window at (100, 100) with a close and a minimise box.
class NonClientTest : public WindowTest {
protected:
    // The base set-up has to come first, since creating and logging windows belongs to it.
    void SetUp() override {
        WindowTest::SetUp();
        m_w = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE,
                         CRect(100, 100, 400, 300));
        Pump();
        ClearLog();
    }
    CRect Where() const {
        CRect rc;
        GetWindowRect(m_w, &rc);
        return rc;
    }
    // A point on the caption, and the centre of a caption box (0 the close box, 1 the one before it).
    static POINT Caption() { return POINT{150, 100 + GetSystemMetrics(SM_CYDLGFRAME) + 10}; }
    static POINT Box(int indexFromRight) {
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        const int frame = GetSystemMetrics(SM_CXDLGFRAME);
        return POINT{400 - frame - 2 - caption / 2 - indexFromRight * caption, 100 + frame + caption / 2};
    }

    HWND m_w = nullptr;
};

TEST_F(NonClientTest, ACaptionDragMovesTheWindowWithThePointerUntilTheRelease) {
    Screen().Press(Caption());
    Screen().MoveMouse(POINT{Caption().x + 50, Caption().y + 30});
    // The window follows the distance from the press point, not from the previous move: the last
    // move is 80 right and 40 up, so (100, 100) becomes (180, 60) with the size unchanged.
    Screen().MoveMouse(POINT{Caption().x + 80, Caption().y - 40});
    Screen().Release(POINT{Caption().x + 80, Caption().y - 40});
    Pump();
    EXPECT_EQ(Where(), CRect(180, 60, 480, 260));
    // The drag holds the capture while it lasts and has to give it back at the release.
    EXPECT_EQ(GetCapture(), nullptr);
    // The moves went to the move, not to the window.
    EXPECT_TRUE(Log(m_w, {WM_MOUSEMOVE}).empty());
    EXPECT_EQ(Log(m_w, {WM_NCLBUTTONDOWN}).size(), 1u);
}

TEST_F(NonClientTest, EscapePutsADraggedWindowBack) {
    Screen().Press(Caption());
    Screen().MoveMouse(POINT{Caption().x + 50, Caption().y + 30});
    Screen().PressKey(VK_ESCAPE);
    // The button comes up away from the start, after Escape has ended the drag; it must not put
    // the window down there.
    Screen().Release(POINT{Caption().x + 50, Caption().y + 30});
    Pump();
    EXPECT_EQ(Where(), CRect(100, 100, 400, 300));
}

TEST_F(NonClientTest, ACaptionMessageWithoutTheButtonDownMovesNothing) {
    // The message claims a caption press while no button is held. No drag may start from it, since
    // no release would come to end it.
    SendMessage(m_w, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(150, 110));
    PostMessage(m_w, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(150, 110));
    Pump();
    EXPECT_EQ(Where(), CRect(100, 100, 400, 300));
    EXPECT_TRUE(IsWindow(m_w));
}

TEST_F(NonClientTest, ABoxActsWhenTheButtonIsReleasedOverIt) {
    struct Case {
        const char* name;
        int box;
        POINT releasedAt;
        bool closed;
        bool minimised;
    } cases[] = {
        {"released elsewhere: nothing", 0, POINT{150, 200}, false, false},
        {"the minimise box", 1, Box(1), false, true},
        {"the close box", 0, Box(0), true, false},
    };
    for (const Case& c : cases) {
        // Brings the window back after a case that minimised it, so the box positions hold again.
        ShowWindow(m_w, SW_RESTORE);
        Pump();
        ClearLog();
        Screen().Press(Box(c.box));
        Screen().Release(c.releasedAt);
        Pump();
        EXPECT_EQ(IsWindow(m_w) == FALSE, c.closed) << c.name;
        EXPECT_EQ(IsIconic(m_w) != FALSE, c.minimised) << c.name;
    }
    // The log is cleared for each case, so this single WM_CLOSE belongs to the last one.
    EXPECT_EQ(Log(m_w, {WM_CLOSE}).size(), 1u);
}

TEST_F(NonClientTest, ADoubleClickOnTheCaptionTogglesMaximised) {
    Screen().Press(Caption());
    Screen().Release(Caption());
    // Same point and no clock advance, so this press counts as the second half of a double click.
    Screen().Press(Caption());
    Screen().Release(Caption());
    Pump();
    EXPECT_TRUE(IsZoomed(m_w));
    CClock::Advance(1000);
    // Sent directly, the message toggles the state back, and the rectangle from before maximising
    // has to return exactly.
    SendMessage(m_w, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(m_w));
    EXPECT_EQ(Where(), CRect(100, 100, 400, 300));
}

TEST_F(NonClientTest, SystemCommandsMinimiseRestoreAndClose) {
    SendMessage(m_w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(m_w));
    SendMessage(m_w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(m_w));
    SendMessage(m_w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(m_w));
    // The command leads to WM_CLOSE, whose default handling destroys the window before this call
    // returns.
    SendMessage(m_w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Log(m_w, {WM_CLOSE}).size(), 1u);
    EXPECT_FALSE(IsWindow(m_w));
}

}  // namespace
