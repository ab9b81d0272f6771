/*
 * Sends clicks, double clicks and keys into the headless screen and checks which window receives
 * them, and where. A window class that records its input stands at the end of the path: the screen
 * picks the target and posts the input, and the recorder sees it when the message queue is pumped.
 * Expectations on received input therefore come after a Pump.
 */
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/WindowTest.h"

namespace {

// Writes down the presses and keys it receives.
class CPressLog : public CWnd {
public:
    // In the coordinates of the window that was hit, not of the screen.
    std::vector<CPoint> presses;
    std::vector<UINT> keys;
    int doubleClicks = 0;

protected:
    void OnLButtonDown(UINT, CPoint p) override { presses.push_back(p); }
    void OnLButtonDblClk(UINT, CPoint) override { ++doubleClicks; }
    void OnChar(UINT ch, UINT, UINT) override { keys.push_back(ch); }
};

class HeadlessScreenTest : public WindowTest {
public:
    CHeadlessScreen& screen = CHeadlessScreen::Instance();

    // Returns nothing because ASSERT_TRUE needs a void function. A parent makes the window a
    // child, and without one it is a popup.
    static void Make(CPressLog& w, DWORD exStyle, const CRect& r, CWnd* parent = nullptr, UINT id = 0) {
        DWORD style = WS_VISIBLE | (parent != nullptr ? WS_CHILD : WS_POPUP);
        ASSERT_TRUE(w.CreateEx(exStyle, nullptr, nullptr, style, r, parent, id));
    }
};

TEST_F(HeadlessScreenTest, ClicksReachTheWindowOnTopAtThatPoint) {
    CPressLog board;
    CPressLog dialog;
    CPressLog tip;
    Make(board, 0, CRect(0, 0, 600, 500));
    CPressLog button;
    Make(button, 0, CRect(500, 400, 580, 430), &board, 101);
    Make(dialog, 0, CRect(100, 100, 320, 215));
    Make(tip, WS_EX_TOPMOST, CRect(300, 200, 400, 220));
    Pump();
    // Bottom to top, top-level windows only: the button is missing because it is part of the
    // board.
    EXPECT_EQ(screen.Windows(),
              (std::vector<HWND>{board.GetSafeHwnd(), dialog.GetSafeHwnd(), tip.GetSafeHwnd()}));

    screen.Click(POINT{150, 150});  // the dialog over the board
    screen.Click(POINT{310, 205});  // the topmost tip over the dialog
    screen.Click(POINT{510, 410});  // the board's button
    screen.Click(POINT{50, 50});    // the board
    Pump();
    // Screen point less window corner: (150,150) - (100,100) is (50,50), and (310,205) - (300,200)
    // is (10,5).
    EXPECT_EQ(dialog.presses, (std::vector<CPoint>{CPoint(50, 50)}));
    EXPECT_EQ(tip.presses, (std::vector<CPoint>{CPoint(10, 5)}));
    EXPECT_EQ(button.presses, (std::vector<CPoint>{CPoint(10, 10)}));
    EXPECT_EQ(board.presses, (std::vector<CPoint>{CPoint(50, 50)}));
    // The last click raised the board over the dialog.
    EXPECT_EQ(screen.Windows().back(), tip.GetSafeHwnd());
    EXPECT_EQ(screen.Windows()[1], board.GetSafeHwnd());
}

TEST_F(HeadlessScreenTest, CapturedMouseGoesToTheCaptureWherePressed) {
    CPressLog dialog;
    CPressLog other;
    Make(dialog, 0, CRect(100, 100, 320, 215));
    Make(other, 0, CRect(400, 100, 500, 200));
    Pump();
    // From here on, presses go to the dialog wherever they fall, even over another window.
    dialog.SetCapture();
    screen.Click(POINT{450, 150});
    screen.Click(POINT{50, 60});
    Pump();
    EXPECT_TRUE(other.presses.empty());
    // Points outside the window are not clamped: (50,60) - (100,100) gives (-50,-40).
    EXPECT_EQ(dialog.presses, (std::vector<CPoint>{CPoint(350, 50), CPoint(-50, -40)}));
}

TEST_F(HeadlessScreenTest, DoubleClicksAndKeysGoThroughTheSameDispatch) {
    CPressLog view;
    Make(view, 0, CRect(0, 0, 200, 200));
    Pump();
    screen.DoubleClick(POINT{20, 20});
    // Typed keys go to the window with the focus.
    view.SetFocus();
    screen.TypeText("ab五");
    screen.PressKey(VK_RETURN);
    Pump();
    // The first press counts as an ordinary one and the second arrives as the double click, so
    // there is one of each.
    EXPECT_EQ(view.presses.size(), 1u);
    EXPECT_EQ(view.doubleClicks, 1);
    const char* five = "五";
    // A GBK character arrives as two messages, one per byte. The cast to BYTE keeps bytes above
    // 0x7F from turning negative.
    EXPECT_EQ(view.keys,
              (std::vector<UINT>{'a', 'b', static_cast<BYTE>(five[0]), static_cast<BYTE>(five[1]), '\r'}));
}

TEST_F(HeadlessScreenTest, ScreenSizeIsWhatTheSystemMetricsReport) {
    screen.SetSize(800, 600);
    EXPECT_EQ(screen.Size(), CSize(800, 600));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    // The screen object outlives the test, so the size is set back for the others.
    screen.SetSize(1024, 768);
}

TEST_F(HeadlessScreenTest, HiddenAndMinimisedWindowsAreNotOnTheScreen) {
    CPressLog a;
    CPressLog b;
    Make(a, 0, CRect(0, 0, 10, 10));
    Make(b, WS_EX_TOOLWINDOW, CRect(0, 0, 10, 10));
    // Minimising drops the window from the list although it still exists, and so does hiding.
    a.ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(screen.Windows(), (std::vector<HWND>{b.GetSafeHwnd()}));
    b.ShowWindow(SW_HIDE);
    EXPECT_TRUE(screen.Windows().empty());
}

}  // namespace
