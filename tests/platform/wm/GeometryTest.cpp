/*
 * Creates real windows and checks where they and their client areas lie, how they stack, and how
 * they relate to parents and owners. Expected sizes are mostly built from GetSystemMetrics, so the
 * metrics and the default frame are held to each other. Handlers installed on a window answer the
 * sizing messages in place of the default, and the fixture's message log shows which messages a
 * call sent. Tests that read the log clear it first, so that creating the windows does not count.
 */
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"

namespace {

int M(int index) {
    return GetSystemMetrics(index);
}

class GeometryTest : public WindowTest {
public:
    static CSize ClientSize(HWND w) {
        RECT r;
        GetClientRect(w, &r);
        return CRect(r).Size();
    }
    static CRect ScreenRect(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return CRect(r);
    }
    // Top-level windows from the top of the z-order down.
    static std::vector<HWND> ZOrder() {
        // Hidden windows are listed too, which the stacking tests rely on, as they never show
        // theirs.
        std::vector<HWND> order;
        for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            order.push_back(h);
        }
        return order;
    }
    // As the main frame does: the client widened over the frame on the left, right and bottom.
    void WidenClientOverFrame(HWND w) {
        // The default handler first takes the frame off all sides and the caption off the top;
        // left, right and bottom are then given back, leaving only the top inset. lParam points to
        // NCCALCSIZE_PARAMS only when wParam is nonzero, hence the test before the cast.
        // Installing the handler recalculates nothing, so callers resize or maximise the window
        // afterwards.
        Handle(w, WM_NCCALCSIZE, [](HWND h, UINT m, WPARAM calcValid, LPARAM l) {
            LRESULT r = DefWindowProc(h, m, calcValid, l);
            if (calcValid) {
                RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0];
                client.left -= M(SM_CXFRAME);
                client.right += M(SM_CXFRAME);
                client.bottom += M(SM_CYFRAME);
            }
            return r;
        });
    }
};

// expected is a function rather than a size so that the metrics are read while the test runs, not
// when the static table is built.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    CSize window;
    // Expected client size from the metrics, so the metrics and the default frame must agree.
    CSize (*expected)(CSize window);
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameTest : public GeometryTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, DefaultClientAreaAgreesWithTheMetrics) {
    const FrameCase& c = GetParam();
    HWND w = MakeWindow(c.style, CRect(CPoint(10, 10), c.window), nullptr, 0, c.exStyle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ClientSize(w), c.expected(c.window)) << c.name;
}

// The thin border uses plain numbers, 220 - 2 = 218 and 115 - 2 = 113, and so fixes that border at
// one pixel a side; a static edge takes one more. Frames count twice in each direction, a caption
// once and only in height. WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so clearing WS_BORDER
// removes the caption though the other bit stays.
const FrameCase kFrames[] = {
    {"no frame", WS_POPUP, 0, CSize(220, 115), [](CSize s) { return s; }},
    {"thin border", WS_POPUP | WS_BORDER, 0, CSize(220, 115), [](CSize) { return CSize(218, 113); }},
    {"thin border with static edge", WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, CSize(220, 115),
     [](CSize s) { return CSize(s.cx - 2 * M(SM_CXBORDER) - 2, s.cy - 2 * M(SM_CYBORDER) - 2); }},
    {"caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, CSize(300, 200),
     [](CSize s) {
         return CSize(s.cx - 2 * M(SM_CXDLGFRAME), s.cy - 2 * M(SM_CYDLGFRAME) - M(SM_CYCAPTION));
     }},
    {"overlapped window", WS_OVERLAPPEDWINDOW, 0, CSize(400, 300),
     [](CSize s) { return CSize(s.cx - 2 * M(SM_CXFRAME), s.cy - 2 * M(SM_CYFRAME) - M(SM_CYCAPTION)); }},
    {"thick frame without the border bit has no caption", WS_OVERLAPPEDWINDOW & ~WS_BORDER, 0,
     CSize(400, 300), [](CSize s) { return CSize(s.cx - 2 * M(SM_CXFRAME), s.cy - 2 * M(SM_CYFRAME)); }},
    {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, CSize(100, 100),
     [](CSize s) { return CSize(s.cx - 2 * M(SM_CXEDGE), s.cy - 2 * M(SM_CYEDGE)); }},
};

INSTANTIATE_TEST_SUITE_P(Geometry, FrameTest, ::testing::ValuesIn(kFrames));

TEST_F(GeometryTest, NonClientHandlerDecidesTheClientArea) {
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    WidenClientOverFrame(w);
    // The window was created before the handler was installed, so this change of size is what
    // brings the handler into play.
    SetWindowPos(w, nullptr, 0, 0, 500, 300, SWP_NOZORDER | SWP_NOMOVE);
    // The full width of 500 is client area; only the top frame and the caption come off the
    // height.
    EXPECT_EQ(ClientSize(w), CSize(500, 300 - M(SM_CYFRAME) - M(SM_CYCAPTION)));
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(CPoint(origin), CPoint(0, M(SM_CYFRAME) + M(SM_CYCAPTION)));
}

TEST_F(GeometryTest, CoordinatesMapThroughNestedChildren) {
    HWND top = MakeWindow(WS_POPUP | WS_BORDER, CRect(100, 50, 400, 350));
    HWND child = MakeWindow(WS_CHILD | WS_BORDER, CRect(10, 20, 110, 120), top, 1);
    HWND inner = MakeWindow(WS_CHILD, CRect(5, 6, 25, 26), child, 2);
    int b = M(SM_CXBORDER);
    // A child's rectangle is relative to its parent's client area, which starts inside the
    // parent's border. With a border of 1 the child's left edge is 100 + 1 + 10 = 111 and its top
    // 50 + 1 + 20 = 71.
    EXPECT_EQ(ScreenRect(child), CRect(100 + b + 10, 50 + b + 20, 100 + b + 110, 50 + b + 120));
    POINT p{3, 4};
    ClientToScreen(inner, &p);
    // Each bordered ancestor adds its border once: with a border of 1, x is 100 + 1 + 10 + 1 + 5 +
    // 3 = 120. Going back to the top window takes off 101 and leaves 19.
    EXPECT_EQ(CPoint(p), CPoint(100 + b + 10 + b + 5 + 3, 50 + b + 20 + b + 6 + 4));
    ScreenToClient(top, &p);
    EXPECT_EQ(CPoint(p), CPoint(10 + b + 5 + 3, 20 + b + 6 + 4));
    POINT outside{0, 0};
    ScreenToClient(inner, &outside);
    // Points outside the client area map to negative coordinates and are not clamped.
    EXPECT_LT(outside.x, 0);
}

TEST_F(GeometryTest, SizeChangesSendWmSizeAndMovesDoNot) {
    HWND parent = MakeWindow(WS_POPUP, CRect(0, 0, 300, 300));
    HWND w = MakeWindow(WS_CHILD, CRect(0, 0, 50, 50), parent, 1);
    ClearLog();
    // Only the position changes here, so no WM_SIZE may follow.
    MoveWindow(w, 10, 10, 50, 50, TRUE);
    EXPECT_TRUE(Log(w, {WM_SIZE}).empty());
    MoveWindow(w, 10, 10, 60, 40, TRUE);
    SetWindowPos(w, nullptr, 0, 0, 70, 30, SWP_NOZORDER | SWP_NOMOVE);
    auto sizes = Log(w, {WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    // WM_SIZE packs the client width in the low word and the height in the high word.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(60, 40));
    EXPECT_EQ(sizes[1].lParam, MAKELPARAM(70, 30));
    // The parent has no border and sits at the origin, so child and screen coordinates agree.
    // SWP_NOMOVE ignored the zeros passed as position: 10 + 70 = 80 and 10 + 30 = 40.
    EXPECT_EQ(ScreenRect(w), CRect(10, 10, 80, 40));
}

TEST_F(GeometryTest, MaximisingAtTheSameSizeAsksTheNonClientHandlerAgain) {
    // As the main frame: made at its only size, maximised to it, its client widened over the frame.
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW & ~WS_BORDER, CRect(0, 0, 400, 300));
    Handle(w, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMaxPosition = POINT{0, 0};
        mmi->ptMaxSize = mmi->ptMinTrackSize = mmi->ptMaxTrackSize = POINT{400, 300};
        return LRESULT{0};
    });
    WidenClientOverFrame(w);
    // The rectangle stays 400 by 300, so a shortcut that skips WM_NCCALCSIZE when the size is
    // unchanged would leave the client area as it was before the handler was installed.
    ShowWindow(w, SW_SHOWMAXIMIZED);
    ASSERT_EQ(ScreenRect(w), CRect(0, 0, 400, 300));
    EXPECT_EQ(ClientSize(w), CSize(400, 300 - M(SM_CYFRAME)));
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(CPoint(origin), CPoint(0, M(SM_CYFRAME)));
}

TEST_F(GeometryTest, MaximiseTakesTheMinMaxAnswerAndRestoreReturns) {
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW & ~WS_BORDER, CRect(50, 60, 450, 360));
    // The part of the window that is pushed above the screen. The top lies at -a and the height is
    // 768 + a, so the bottom edge lands at 768 whatever the metrics are.
    int a = M(SM_CYFRAME) + M(SM_CYBORDER) + M(SM_CYCAPTION);
    Handle(w, WM_GETMINMAXINFO, [a](HWND, UINT, WPARAM, LPARAM l) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMaxPosition = POINT{0, -a};
        mmi->ptMaxSize = mmi->ptMinTrackSize = mmi->ptMaxTrackSize = POINT{1023, 768 + a};
        return LRESULT{0};
    });
    ClearLog();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(ScreenRect(w), CRect(0, -a, 1023, 768));
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_MAXIMIZE, WS_MAXIMIZE);

    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);  // back to maximised, as it was
    EXPECT_TRUE(IsZoomed(w));

    // The first restore only undid the minimising; this one returns to the rectangle held before
    // maximising.
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(ScreenRect(w), CRect(50, 60, 450, 360));
    std::vector<WPARAM> kinds;
    for (const LoggedMessage& m : Log(w, {WM_SIZE})) {
        kinds.push_back(m.wParam);
    }
    // One WM_SIZE for each of the four ShowWindow calls, in order; the restore from minimised
    // reports SIZE_MAXIMIZED.
    EXPECT_EQ(kinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
}

TEST_F(GeometryTest, SizableWindowsKeepToTheirTrackingSizes) {
    HWND sizable = MakeWindow(WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    HWND popup = MakeWindow(WS_POPUP | WS_BORDER, CRect(0, 0, 400, 300));
    for (HWND w : {sizable, popup}) {
        Handle(w, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
            reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = POINT{500, 350};
            reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = POINT{200, 100};
            return LRESULT{0};
        });
        // Asks for 900 by 50 against limits of 200 by 100 and 500 by 350. The sizable window is
        // held to 500 wide and 100 high; the popup lacks the sizing frame and gets exactly what
        // was asked.
        SetWindowPos(w, nullptr, 0, 0, 900, 50, SWP_NOZORDER | SWP_NOMOVE);
    }
    EXPECT_EQ(ScreenRect(sizable).Size(), CSize(500, 100));
    EXPECT_EQ(ScreenRect(popup).Size(), CSize(900, 50));
}

TEST_F(GeometryTest, TopmostBandStaysAboveTheNormalBand) {
    HWND a = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND t = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, WS_EX_TOPMOST);
    HWND b = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    // The newest window goes to the top of its own band, so b lies above a but still below the
    // topmost t.
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{t, b, a}));

    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{a, t, b}));
    EXPECT_EQ(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Leaving the topmost band puts a at the top of the normal one, above b, not back in its old
    // place.
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{t, a, b}));
    EXPECT_EQ(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST, 0u);

    // The bit follows the band, not the other way round.
    SetWindowLong(b, GWL_EXSTYLE, GetWindowLong(b, GWL_EXSTYLE) | WS_EX_TOPMOST | WS_EX_LAYERED);
    // The one SetWindowLong call must take the layered bit and leave out the topmost bit.
    EXPECT_EQ(GetWindowLong(b, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_LAYERED), WS_EX_LAYERED);
    // HWND_TOP raises a window within its band only, so b passes a but not t.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{t, b, a}));
    // HWND_BOTTOM also takes t out of the topmost band; otherwise it could not end up below a.
    SetWindowPos(t, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{b, a, t}));
}

TEST_F(GeometryTest, OwnedWindowsStayAboveTheirOwner) {
    HWND owner = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND owned = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), owner);
    HWND other = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{other, owned, owner}));
    // Raising the owner must carry the owned window along, or the owner would cover it.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{owned, owner, other}));
    // Making the owner topmost draws the owned window into the topmost band as well, with its
    // style bit set.
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindowLong(owned, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{owned, owner, other}));
    // Created without WS_EX_TOPMOST, yet it must come out in front because its owner is topmost.
    HWND late = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), owner);
    EXPECT_EQ(ZOrder().front(), late);  // made above its topmost owner
}

TEST_F(GeometryTest, ChildOfAHiddenWindowIsNotVisible) {
    HWND parent = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100));
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 1);
    // IsWindowVisible needs WS_VISIBLE on the window and on all its ancestors; the child has its
    // own bit, but the parent is still hidden.
    EXPECT_FALSE(IsWindowVisible(child));
    // ShowWindow returns whether the window was visible before the call, not whether it worked:
    // false on this first showing, true on the hiding below.
    EXPECT_FALSE(ShowWindow(parent, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    // Hiding the parent leaves the child's own bit alone, so the child reappears with its parent.
    EXPECT_EQ(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
}

TEST_F(GeometryTest, TreeRelationsAndControlIds) {
    HWND top = MakeWindow(WS_OVERLAPPED, CRect(0, 0, 100, 100));
    HWND popup = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100), top);
    HWND overlappedOwned = MakeWindow(WS_OVERLAPPED, CRect(0, 0, 100, 100), top);
    HWND c1 = MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), top, 332);
    HWND c2 = MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), top, 20481);
    EXPECT_EQ(GetParent(c1), top);
    EXPECT_EQ(GetParent(popup), top);
    // GetParent reports an owner only for WS_POPUP windows. An owned overlapped window gives null,
    // and its owner is found through GW_OWNER.
    EXPECT_EQ(GetParent(overlappedOwned), nullptr);
    EXPECT_EQ(GetWindow(overlappedOwned, GW_OWNER), top);
    EXPECT_EQ(GetDlgItem(top, 20481), c2);
    EXPECT_EQ(GetDlgItem(top, 1), nullptr);
    EXPECT_EQ(GetDlgCtrlID(c1), 332);
    // Children keep their creation order from the top.
    EXPECT_EQ(GetWindow(top, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
}

TEST_F(GeometryTest, FindWindowMatchesWholeTitlesOfTopLevelWindows) {
    HWND hall = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, kPlainClass, "游戏大厅");
    MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), hall, 1, 0, kClass, "child title");
    // A null class matches any class, and class names are compared without case. A title must
    // match whole, so a leading part finds nothing, and the titles of child windows are not
    // searched.
    struct Case {
        const char* cls;
        const char* title;
        HWND expected;
    } cases[] = {
        {nullptr, "游戏大厅", hall}, {"testplainwindow", "游戏大厅", hall}, {kClass, "游戏大厅", nullptr},
        {nullptr, "游戏", nullptr},  {nullptr, "child title", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindWindow(c.cls, c.title), c.expected) << c.title;
    }
}

TEST_F(GeometryTest, WindowTextIsCutAtACharacterBoundary) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, kClass, "五子棋");
    EXPECT_EQ(GetWindowTextLength(w), 6);
    // n includes the terminator. With n = 6 five bytes remain, of which two characters use 4; with
    // n = 2 a single byte remains, too little for any character, so the text is empty.
    struct Case {
        int n;
        const char* text;
    } cases[] = {{7, "五子棋"}, {6, "五子"}, {5, "五子"}, {4, "五"}, {2, ""}, {1, ""}};
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with 'x' makes a missing terminator show up in the string comparison.
        std::memset(buffer, 'x', sizeof buffer);
        int length = GetWindowText(w, buffer, c.n);
        EXPECT_STREQ(buffer, c.text) << c.n;
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.text))) << c.n;
    }
}

TEST_F(GeometryTest, ScreenSizeIsSettable) {
    EXPECT_EQ(M(SM_CXSCREEN), 1024);
    EXPECT_EQ(M(SM_CYSCREEN), 768);
    SetScreenSize(800, 600);
    EXPECT_EQ(M(SM_CXSCREEN), 800);
    EXPECT_EQ(M(SM_CYSCREEN), 600);
}

TEST_F(GeometryTest, LayeredAttributesNeedTheLayeredStyle) {
    HWND plain = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND layered = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, WS_EX_LAYERED);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 150, LWA_ALPHA));
    EXPECT_TRUE(SetLayeredWindowAttributes(layered, 0, 150, LWA_ALPHA));
    // Starts at 0 so that the 150 read below must have come from the window. The colour key is not
    // wanted, so null is passed for it.
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 150);
    EXPECT_EQ(flags, LWA_ALPHA);
}

}  // namespace
