/*
 * Drives a tooltip control with a simulated mouse and a clock that moves only when told, so the
 * delays can be checked to the millisecond. MoveTo moves the pointer and pumps, the tool window
 * under it relays the move to the tip, and Wait advances the clock and pumps again so that due
 * timers run. The tests then look at the tip's visibility, place and width.
 */
#include <functional>

#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/controls/ToolTipControl.h"
#include "tests/support/WindowTest.h"

namespace {

// Two tools in a window; each relays its mouse moves to the tooltip, as the image buttons do.
class ToolTipTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        m_frame = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400));
        m_tools[0] = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(10, 10, 65, 35), m_frame, 1);
        m_tools[1] = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(100, 10, 155, 35), m_frame, 2);
        ASSERT_TRUE(m_tip.Create(nullptr, TTS_ALWAYSTIP));
        m_tip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const char* texts[] = {"时间", "交换"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m_tip.AddTool(CWnd::FromHandle(m_tools[i]), texts[i]));
            // The tooltip learns of the mouse only through RelayEvent, so each tool rebuilds a MSG
            // from its handler's arguments and passes it on.
            Handle(m_tools[i], WM_MOUSEMOVE, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
                MSG msg{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
                m_tip.RelayEvent(&msg);
                return 0;
            });
        }
        Pump();
        ClearLog();
    }

    void MoveTo(POINT screen) {
        CHeadlessScreen::Instance().MoveMouse(screen);
        Pump();
    }
    void Wait(UINT ms) {
        CClock::Advance(ms);
        Pump();
    }
    // A screen point 10 pixels in from the tool's top left corner; the tools are 55 wide, so small
    // values of dx stay on the same tool.
    POINT Over(int tool, int dx = 0) const {
        CRect rc;
        GetWindowRect(m_tools[tool], &rc);
        return POINT{rc.left + 10 + dx, rc.top + 10};
    }
    bool Shown() const { return m_tip.IsWindowVisible() != FALSE; }
    CRect TipRect() const {
        CRect rc;
        m_tip.GetWindowRect(&rc);
        return rc;
    }

    HWND m_frame = nullptr;
    HWND m_tools[2] = {};
    CToolTipCtrl m_tip;
};

TEST_F(ToolTipTest, TheTipShowsOnceThePointerHasRestedForTheDelay) {
    MoveTo(Over(0));
    Wait(CToolTipControl::kInitialDelay - 1);
    EXPECT_FALSE(Shown());
    Wait(1);
    ASSERT_TRUE(Shown());
    // Below the pointer, above every ordinary window, and the activation stays where it was.
    EXPECT_EQ(TipRect().left, Over(0).x);
    EXPECT_EQ(TipRect().top, Over(0).y + 20);
    EXPECT_NE(m_tip.GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(GetActiveWindow(), m_frame);
    EXPECT_EQ(CHeadlessScreen::Instance().Windows().back(), m_tip.GetSafeHwnd());
}

TEST_F(ToolTipTest, EveryMoveStartsTheWaitAgain) {
    MoveTo(Over(0));
    Wait(400);
    MoveTo(Over(0, 5));
    // Had the first 400 ms counted, the total of 400 + delay - 1 would have brought the tip up by
    // now.
    Wait(CToolTipControl::kInitialDelay - 1);
    EXPECT_FALSE(Shown());
    Wait(1);
    EXPECT_TRUE(Shown());
}

TEST_F(ToolTipTest, TheTipGoesWhenThePointerLeavesOnPopAndAfterItsTime) {
    struct Case {
        const char* name;
        std::function<void(ToolTipTest&)> end;
    } cases[] = {
        {"the pointer leaves the tool",
         [](ToolTipTest& t) {
             // Inside the frame but on neither tool, so no move is relayed from here and the clock
             // must run on for the tip to go.
             t.MoveTo(POINT{300, 300});
             t.Wait(100);
         }},
        {"TTM_POP", [](ToolTipTest& t) { t.m_tip.Pop(); }},
        {"a press",
         [](ToolTipTest& t) {
             MSG msg{t.m_tools[0], WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, POINT{0, 0}};
             t.m_tip.RelayEvent(&msg);
         }},
        {"the automatic pop", [](ToolTipTest& t) { t.Wait(CToolTipControl::kAutoPopDelay); }},
    };
    // The automatic pop has to stay the last case, because the checks after the loop start from a
    // tip that went away by itself.
    for (const Case& c : cases) {
        MoveTo(Over(1));  // elsewhere first, so the tip starts afresh
        MoveTo(Over(0));
        Wait(CToolTipControl::kInitialDelay);
        ASSERT_TRUE(Shown()) << c.name;
        c.end(*this);
        EXPECT_FALSE(Shown()) << c.name;
    }
    // Gone by itself, it stays away while the pointer rests on the same tool.
    MoveTo(Over(0, 3));
    Wait(2 * CToolTipControl::kInitialDelay);
    EXPECT_FALSE(Shown());
    MoveTo(Over(1));
    Wait(CToolTipControl::kInitialDelay);
    EXPECT_TRUE(Shown());
}

TEST_F(ToolTipTest, ANewTextIsShownAtOnce) {
    MoveTo(Over(1));
    Wait(CToolTipControl::kInitialDelay);
    ASSERT_TRUE(Shown());
    const int width = TipRect().Width();
    EXPECT_EQ(width, 2 * 12 + 2 * 3 + 2);  // the text, its padding and the border
    // Nothing is pumped between this call and the checks, so the tip must resize within the call:
    // from 24 + 6 + 2 = 32 pixels to 56.
    m_tip.UpdateTipText("交换先手", CWnd::FromHandle(m_tools[1]));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TipRect().Width(), width + 24);  // two more double-byte characters of 12 pixels
}

}  // namespace
