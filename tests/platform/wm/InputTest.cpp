/*
 * Queues mouse and keyboard input and checks which window receives which message, along with the
 * activation, focus, capture and cursor state that follows. The fixture's helpers hand raw events
 * in screen coordinates to CInputManager; Pump then runs the loop, and the fixture's log is read
 * back. Tests clear that log once their windows are up, so that messages from the setup are not
 * counted. Where timing matters, the clock is moved by hand through CClock.
 */
#include <vector>

#include "platform/base/Clock.h"
#include "platform/wm/InputManager.h"
#include "tests/support/WindowTest.h"

namespace {

class InputTest : public WindowTest {
public:
    static void MoveTo(int x, int y) { CInputManager::Instance().QueueMouseMove(POINT{x, y}); }
    static void Press(int x, int y, MouseButton b = MouseButton::Left) {
        CInputManager::Instance().QueueMouseButton(b, true, POINT{x, y});
    }
    static void Release(int x, int y, MouseButton b = MouseButton::Left) {
        CInputManager::Instance().QueueMouseButton(b, false, POINT{x, y});
    }
    // Both halves are queued with no clock advance between them, so two clicks in a row are as
    // close in time as they can be.
    static void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    // A parent turns the window into a child, with its rectangle relative to that parent; without
    // one it is a popup. Pumping here settles what showing the window set off before the test goes
    // on.
    HWND Shown(const CRect& r, HWND parent = nullptr, UINT id = 0, const char* cls = kClass) {
        HWND w = MakeWindow((parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE, r, parent, id, 0, cls);
        Pump();
        return w;
    }
    // The windows come in delivery order with one entry per message, so a window hit twice is
    // listed twice.
    std::vector<HWND> Receivers(UINT message) const {
        std::vector<HWND> out;
        for (auto [hwnd, m] : Sequence({message})) {
            out.push_back(hwnd);
        }
        return out;
    }
};

TEST_F(InputTest, PressesGoToTheTopWindowUnderThePointer) {
    HWND low = Shown(CRect(0, 0, 100, 100));
    HWND high = Shown(CRect(50, 50, 150, 150));
    // Overlaps the corner of the second window, so (145, 145) lies in both. It has to win there
    // even though the other two are put at HWND_TOP after it was made.
    HWND topmost = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(140, 140, 200, 200), nullptr, 0, WS_EX_TOPMOST);
    HWND child = Shown(CRect(10, 10, 30, 30), low, 1);
    Pump();
    // Raising the low window first and the high one second leaves the high one in front at (60,
    // 60), which both cover. Neither call activates anything.
    SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(high, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ClearLog();

    struct Case {
        POINT at;
        HWND expected;
        LPARAM clientPoint;
    } cases[] = {
        {{60, 60}, high, MAKELPARAM(10, 10)},
        {{20, 20}, child, MAKELPARAM(10, 10)},
        {{145, 145}, topmost, MAKELPARAM(5, 5)},
        {{5, 95}, low, MAKELPARAM(5, 95)},
        {{300, 300}, nullptr, 0},
    };
    // The order of the cases matters: a press raises the window it lands in. (60, 60) has to be
    // tried before (20, 20), because the press on the child brings the low window to the front and
    // would then cover that point.
    for (const Case& c : cases) {
        ClearLog();
        Press(c.at.x, c.at.y);
        Release(c.at.x, c.at.y);
        Pump();
        auto downs = Sequence({WM_LBUTTONDOWN});
        if (c.expected == nullptr) {
            EXPECT_TRUE(downs.empty());
            continue;
        }
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].first, c.expected);
        // Positions arrive in the receiver's client coordinates: 60 - 50 = 10 for the high window,
        // 145 - 140 = 5 for the topmost one.
        EXPECT_EQ(Log(c.expected, {WM_LBUTTONDOWN})[0].lParam, c.clientPoint);
        EXPECT_EQ(Log(c.expected, {WM_LBUTTONDOWN})[0].wParam, MK_LBUTTON);
        // The button flags describe the state after the event, so the release no longer carries
        // MK_LBUTTON.
        EXPECT_EQ(Log(c.expected, {WM_LBUTTONUP})[0].wParam, 0u);
    }
    // The press on its child activated and raised the lower window.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), low);
}

TEST_F(InputTest, ClickActivatesAndRaisesItsTopLevelWindow) {
    HWND a = Shown(CRect(0, 0, 100, 100));
    HWND b = Shown(CRect(50, 50, 150, 150));
    ASSERT_EQ(GetActiveWindow(), b);
    Click(10, 10);
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetTopWindow(nullptr), a);
    // Both windows cover (60, 60), so this shows the new stacking order as hit testing sees it.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), a);
    EXPECT_EQ(Log(b, {WM_KILLFOCUS}).size(), 1u);
}

TEST_F(InputTest, TransparentAndDisabledWindowsLetPressesThrough) {
    HWND dialog = Shown(CRect(0, 0, 200, 200));
    HWND button = Shown(CRect(10, 10, 60, 40), dialog, 1);
    HWND label = Shown(CRect(0, 0, 100, 50), dialog, 2);  // above the button, like a static
    HWND disabled = Shown(CRect(100, 100, 150, 150), dialog, 3);
    Handle(label, WM_NCHITTEST, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{HTTRANSPARENT}; });
    EnableWindow(disabled, FALSE);
    // With the label in front, (20, 20) meets it before the button, and its HTTRANSPARENT answer
    // has to send the search on to the sibling below. (80, 20) is right of the button, so there
    // the search ends at the dialog.
    SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ClearLog();
    Click(20, 20);    // through the label to the button beneath
    Click(80, 20);    // through the label to the dialog
    Click(120, 120);  // past the disabled control to the dialog
    Pump();
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), (std::vector<HWND>{button, dialog, dialog}));
    EXPECT_TRUE(Log(label, {WM_LBUTTONDOWN}).empty());
}

TEST_F(InputTest, DisabledTopLevelWindowSwallowsPresses) {
    HWND owner = Shown(CRect(0, 0, 200, 200));
    HWND beneath = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300));
    // A new popup would otherwise lie in front. It also covers (10, 10), so a press that fell
    // through the disabled window would land here and be logged; unlike a disabled child, a
    // disabled top-level window must stop it.
    SetWindowPos(beneath, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump();
    EnableWindow(owner, FALSE);
    ClearLog();
    Click(10, 10);
    Pump();
    EXPECT_TRUE(Sequence({WM_LBUTTONDOWN}).empty());
}

struct ClickCase {
    const char* name;
    const char* className;
    std::uint64_t pause;  // between the two clicks
    int shift;            // how far the second click lands from the first
    std::vector<UINT> expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

// The third press tells the cases apart. After a double click it counts as a first press again;
// when the second press came too late or too far away, that press opened a new pair, so the third,
// at the same spot and moment, completes a double click.
TEST_P(DoubleClickTest, SecondPressIsADoubleClickOnlyWhenQuickCloseAndWanted) {
    const ClickCase& c = GetParam();
    HWND w = Shown(CRect(0, 0, 100, 100), nullptr, 0, c.className);
    ClearLog();
    Click(50, 50);
    Pump();
    // Only the gap between the first and second click varies; the last two follow each other with
    // no time passing.
    CClock::Advance(c.pause);
    Click(50 + c.shift, 50);
    Click(50 + c.shift, 50);  // a third press starts over
    Pump();
    EXPECT_EQ(Kinds(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Input, DoubleClickTest,
    ::testing::Values(
        ClickCase{"quick", WindowTest::kClass, 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
        ClickCase{"class without double clicks",
                  WindowTest::kPlainClass,
                  100,
                  0,
                  {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        ClickCase{"too slow", WindowTest::kClass, 600, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        ClickCase{
            "too far", WindowTest::kClass, 100, 5, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}}));

TEST_F(InputTest, CaptureTakesEveryMouseMessageInItsClientCoordinates) {
    HWND a = Shown(CRect(100, 100, 200, 200));
    HWND b = Shown(CRect(300, 100, 400, 200));
    // From here on the window at (100, 100) gets the mouse wherever the pointer is, although two
    // of the three events below lie over the other window.
    SetCapture(a);
    ClearLog();
    MoveTo(350, 150);
    MoveTo(50, 20);
    Press(320, 110);
    Pump();
    EXPECT_TRUE(Log(b, {WM_MOUSEMOVE, WM_LBUTTONDOWN}).empty());
    auto moves = Log(a, {WM_MOUSEMOVE, WM_LBUTTONDOWN});
    ASSERT_EQ(moves.size(), 3u);
    // 350 - 100 = 250 and 150 - 100 = 50, relative to the capturing window and not to the one
    // under the pointer.
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(250, 50));
    // Left of and above the window the coordinates turn negative: 50 - 100 = -50 and 20 - 100 =
    // -80. They have to be read as signed 16-bit halves.
    EXPECT_EQ(GET_X_LPARAM(moves[1].lParam), -50);
    EXPECT_EQ(GET_Y_LPARAM(moves[1].lParam), -80);
    EXPECT_EQ(moves[2].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(GetCapture(), a);
}

TEST_F(InputTest, LosingCaptureIsAnnounced) {
    HWND a = Shown(CRect(0, 0, 10, 10));
    HWND b = Shown(CRect(0, 0, 10, 10));
    SetCapture(a);
    ClearLog();
    // The former holder is returned and is told who took over through lParam; the plain release
    // afterwards names no successor, so lParam is 0. The log is read without pumping because these
    // messages are sent, not posted.
    EXPECT_EQ(SetCapture(b), a);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    auto toA = Log(a, {WM_CAPTURECHANGED});
    auto toB = Log(b, {WM_CAPTURECHANGED});
    ASSERT_EQ(toA.size(), 1u);
    EXPECT_EQ(toA[0].lParam, reinterpret_cast<LPARAM>(b));
    ASSERT_EQ(toB.size(), 1u);
    EXPECT_EQ(toB[0].lParam, 0);
}

struct LeaveCase {
    const char* name;
    std::vector<POINT> before;  // moves before the request
    std::vector<POINT> after;   // moves after it
    int leaves;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseLeaveTest : public InputTest, public ::testing::WithParamInterface<LeaveCase> {};

// A leave request is good for one message. In the case that comes back, the pointer leaves at
// (150, 10), returns, and leaves again at (250, 10), yet only the first exit is reported, since
// nobody asked a second time.
TEST_P(MouseLeaveTest, TrackedWindowHearsOnceWhenThePointerLeaves) {
    const LeaveCase& c = GetParam();
    HWND w = Shown(CRect(0, 0, 100, 100));
    // Covers (70, 70). Moving onto a child counts as leaving the parent, because the child is then
    // the window under the pointer.
    Shown(CRect(60, 60, 90, 90), w, 1);
    Shown(CRect(200, 0, 300, 100));
    for (POINT p : c.before) {
        MoveTo(p.x, p.y);
    }
    // The earlier moves have to be processed before the request, so that it is judged against the
    // position they end at. At (150, 150) the pointer is already outside, and the leave is
    // reported with no further move.
    Pump();
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, w, 0};
    EXPECT_TRUE(TrackMouseEvent(&track));
    for (POINT p : c.after) {
        MoveTo(p.x, p.y);
    }
    Pump();
    EXPECT_EQ(Log(w, {WM_MOUSELEAVE}).size(), static_cast<std::size_t>(c.leaves)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Input, MouseLeaveTest,
    ::testing::Values(LeaveCase{"stays inside", {{10, 10}}, {{20, 20}, {30, 30}}, 0},
                      LeaveCase{
                          "leaves once and comes back", {{10, 10}}, {{150, 10}, {20, 20}, {250, 10}}, 1},
                      LeaveCase{"onto another window", {{10, 10}}, {{250, 50}}, 1},
                      LeaveCase{"onto its own child", {{10, 10}}, {{70, 70}}, 1},
                      LeaveCase{"already outside", {{150, 150}}, {}, 1}));

TEST_F(InputTest, TrackingAWindowThatIsGoneFails) {
    HWND w = Shown(CRect(0, 0, 10, 10));
    DestroyWindow(w);
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, w, 0};
    EXPECT_FALSE(TrackMouseEvent(&track));
}

TEST_F(InputTest, NonClientPressesCarryTheHitAndTheScreenPoint) {
    HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                        CRect(100, 100, 400, 300));
    // Only the messages matter here: the window's default would start moving or pressing a box.
    Handle(w, WM_NCLBUTTONDOWN, [](HWND, UINT, WPARAM, LPARAM) { return 0; });
    Pump();
    RECT box;
    GetWindowRect(w, &box);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    struct Case {
        POINT at;
        WPARAM hit;
    } cases[] = {
        {{150, 100 + frame + caption / 2}, HTCAPTION},
        {{400 - frame - 2 - caption / 2, 100 + frame + caption / 2}, HTCLOSE},
        {{400 - frame - 2 - caption - caption / 2, 100 + frame + caption / 2}, HTMINBUTTON},
        {{101, 200}, HTBORDER},
    };
    for (const Case& c : cases) {
        ClearLog();
        Press(c.at.x, c.at.y);
        Pump();
        auto downs = Log(w, {WM_NCLBUTTONDOWN});
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].wParam, c.hit);
        // Non-client messages carry screen coordinates, so the queued point comes back unchanged.
        EXPECT_EQ(downs[0].lParam, MAKELPARAM(c.at.x, c.at.y));
        Release(c.at.x, c.at.y);
        // Goes well past the pause of 600 that the double-click cases count as too slow, so each
        // press stands alone.
        CClock::Advance(1000);
        Pump();
    }
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocus) {
    HWND top = Shown(CRect(0, 0, 100, 100));
    HWND a = Shown(CRect(0, 0, 10, 10), top, 1);
    HWND b = Shown(CRect(20, 0, 30, 10), top, 2);
    SetFocus(a);
    ClearLog();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    ASSERT_EQ(Log(a, {WM_KILLFOCUS}).size(), 1u);
    // Each of the two messages names the other window: the loser hears who gains the focus, the
    // gainer who lost it.
    EXPECT_EQ(Log(a, {WM_KILLFOCUS})[0].wParam, reinterpret_cast<WPARAM>(b));
    ASSERT_EQ(Log(b, {WM_SETFOCUS}).size(), 1u);
    EXPECT_EQ(Log(b, {WM_SETFOCUS})[0].wParam, reinterpret_cast<WPARAM>(a));
}

TEST_F(InputTest, HidingTheFocusedWindowGivesActivationBackToItsOwner) {
    HWND owner = Shown(CRect(0, 0, 100, 100));
    HWND popup = MakeWindow(WS_POPUP, CRect(10, 10, 50, 50), owner);
    ShowWindow(popup, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetFocus(), popup);
    ClearLog();
    // Hiding the active popup must not leave activation or focus on an invisible window; both fall
    // to its owner.
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(Log(popup, {WM_KILLFOCUS}).size(), 1u);
    // A window shown without activation leaves the focus where it is.
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateIntoCharacters) {
    HWND top = Shown(CRect(0, 0, 100, 100));
    HWND edit = Shown(CRect(0, 0, 50, 20), top, 1);
    SetFocus(edit);
    ClearLog();
    CInputManager& input = CInputManager::Instance();
    input.QueueKey(VK_RETURN, true);
    input.QueueKey(VK_RETURN, false);
    input.QueueKey(VK_ESCAPE, true);
    input.QueueChar(0xC6);  // a GBK byte goes through as it is
    Pump();
    auto log = Log(edit, {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
    // Six messages come from four events: each of the two key-downs yields a character right
    // behind it, ahead of the key-up that was already queued. The order is Return down, '\r',
    // Return up, Escape down, 0x1B, 0xC6.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(log[1].wParam, static_cast<WPARAM>('\r'));
    EXPECT_EQ(log[2].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(log[4].wParam, 0x1Bu);
    EXPECT_EQ(log[5].wParam, 0xC6u);
    EXPECT_TRUE(Log(top, {WM_KEYDOWN, WM_CHAR}).empty());
}

TEST_F(InputTest, CursorShapeStaysUntilTheNextSetCursor) {
    HWND w = Shown(CRect(0, 0, 100, 100));
    (void)w;
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(cross, nullptr);
    EXPECT_NE(arrow, cross);
    // SetCursor returns the shape it replaces, which shows that the arrow was current at the
    // start.
    EXPECT_EQ(SetCursor(cross), arrow);
    MoveTo(10, 10);
    MoveTo(20, 20);
    Pump();
    EXPECT_EQ(GetCursor(), cross);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(CPoint(p), CPoint(20, 20));
    // Number 1 is no system cursor, so the lookup gives null and not a default shape.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
}

}  // namespace
