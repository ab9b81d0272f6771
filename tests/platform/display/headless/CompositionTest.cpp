/*
 * Checks the picture the headless screen composes from the top-level windows: stacking order,
 * alpha, regions and the PNG files saved from it. The tests fill windows through ordinary device
 * contexts, ask the shared screen instance for a composed surface and compare pixels with the
 * expected colours. A surface shows the windows as they stood at the call, so one taken while a
 * modal box is up can still be examined after the box has gone.
 */
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/MessageBox.h"
#include "platform/wm/WindowDc.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class CompositionTest : public WindowTest {
public:
    CHeadlessScreen& screen = CHeadlessScreen::Instance();

    // A shown popup filled with one colour through its DC.
    HWND Painted(const CRect& rect, COLORREF colour, DWORD exStyle = 0) {
        HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, rect, nullptr, 0, exStyle);
        // Messages left over from showing the window are handled before the fill, so that a late
        // erase or paint cannot cover the colour.
        Pump();
        HDC dc = GetDC(w);
        RECT all{0, 0, rect.Width(), rect.Height()};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(w, dc);
        return w;
    }
    COLORREF At(const CSurface& s, POINT p) const { return CSurface::ToColorRef(s.At(p.x, p.y)); }
    // The background is read from the bottom right pixel, so this has to run before a window
    // covers that corner.
    COLORREF Desktop() {
        std::shared_ptr<CSurface> empty = screen.Compose();
        return At(*empty, POINT{empty->Width() - 1, empty->Height() - 1});
    }
};

TEST_F(CompositionTest, WindowsShowBottomToTopWithTheTopmostBandLast) {
    const COLORREF desktop = Desktop();
    Painted(CRect(50, 30, 70, 60), kBlue, WS_EX_TOPMOST);  // made first, still on top
    Painted(CRect(10, 10, 60, 40), kRed);
    Painted(CRect(30, 20, 80, 50), kGreen);
    std::shared_ptr<CSurface> shown = screen.Compose();
    ASSERT_NE(shown, nullptr);
    // The points tell the layers apart: (35, 25) lies in red and green only, (55, 35) in all three
    // rectangles, and (65, 55) below the end of green at y 50, so in blue alone.
    struct Case {
        const char* where;
        POINT point;
        COLORREF colour;
    } cases[] = {
        {"the desktop", {5, 5}, desktop},
        {"the lowest window", {15, 15}, kRed},
        {"the later window over it", {35, 25}, kGreen},
        {"the topmost window over both", {55, 35}, kBlue},
        {"the topmost window alone", {65, 55}, kBlue},
        {"right of everything", {85, 45}, desktop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(*shown, c.point), c.colour) << c.where;
    }
}

struct ShapeCase {
    const char* name;
    DWORD exStyle;
    bool setAlpha;
    bool round;
    COLORREF middle;
    // Expected at (21, 21), one pixel inside the upper left corner of the red window.
    COLORREF corner;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public CompositionTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, AWindowShowsThroughItsRegionAndAlpha) {
    const ShapeCase& c = GetParam();
    Painted(CRect(0, 0, 100, 100), kBlue);
    HWND top = Painted(CRect(20, 20, 80, 80), kRed, c.exStyle);
    if (c.setAlpha) {
        ASSERT_TRUE(SetLayeredWindowAttributes(top, 0, 150, LWA_ALPHA));
    }
    if (c.round) {
        // The 40 by 40 corner ellipse has a radius of 20. Screen point (21, 21) is (1, 1) in the
        // window, about 27 from the ellipse's centre at (20, 20), so it is cut away and blue
        // shows. The window owns the region after this call, so it is not deleted here.
        SetWindowRgn(top, CreateRoundRectRgn(0, 0, 60, 60, 40, 40), TRUE);
    }
    std::shared_ptr<CSurface> shown = screen.Compose();
    EXPECT_EQ(At(*shown, POINT{50, 50}), c.middle);
    EXPECT_EQ(At(*shown, POINT{21, 21}), c.corner);
}

INSTANTIATE_TEST_SUITE_P(Composition, ShapeTest,
                         ::testing::Values(ShapeCase{"opaque", 0, false, false, kRed, kRed},
                                           // 255 * 150 / 255 of red over 255 * 105 / 255 of blue
                                           ShapeCase{"blended by its alpha", WS_EX_LAYERED, true, false,
                                                     RGB(150, 0, 105), RGB(150, 0, 105)},
                                           ShapeCase{"layered without attributes stays opaque", WS_EX_LAYERED,
                                                     false, false, kRed, kRed},
                                           ShapeCase{"cut to its region", 0, false, true, kRed, kBlue}));

TEST_F(CompositionTest, ScreenshotsReadBackAsTheScreenAndTheWindowShow) {
    // On this small screen both windows hang over an edge: one starts at x -10, the other ends at
    // y 100.
    screen.SetSize(120, 90);
    HWND low = Painted(CRect(-10, 10, 60, 70), kRed);
    Painted(CRect(40, 30, 90, 100), kGreen, WS_EX_LAYERED);
    // The green window was shown last and is therefore the top one. Its alpha brings blended
    // colours into the comparison.
    SetLayeredWindowAttributes(GetTopWindow(nullptr), 0, 99, LWA_ALPHA);
    CScratchFolder dir;

    ASSERT_TRUE(screen.Screenshot(dir.Native("screen.png")));
    std::shared_ptr<CSurface> shown = screen.Compose();
    PngPixels png = ReadPng(dir.Native("screen.png"));
    ASSERT_EQ(png.width, 120);
    ASSERT_EQ(png.height, 90);
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            ASSERT_EQ(png.At(x, y), At(*shown, POINT{x, y})) << x << "," << y;
        }
    }

    // One window alone: all of it, also what lies off the screen or under other windows.
    ASSERT_TRUE(screen.Screenshot(low, dir.Native("low.png")));
    png = ReadPng(dir.Native("low.png"));
    ASSERT_EQ(png.width, 70);
    ASSERT_EQ(png.height, 60);
    EXPECT_EQ(png.At(0, 0), kRed);
    // The last pixel of the window is (59, 69) on the screen, where the green window covers it.
    EXPECT_EQ(png.At(69, 59), kRed);

    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), low, 1);
    EXPECT_FALSE(screen.Screenshot(child, dir.Native("child.png")));
    EXPECT_FALSE(screen.Screenshot(dir.Native("missing/screen.png")));
}

TEST_F(CompositionTest, AMessageBoxIsOnTheScreenWhileItIsUp) {
    HWND owner = Painted(CRect(0, 0, 1024, 768), kBlack);
    std::shared_ptr<CSurface> during;
    std::vector<HWND> windowsDuring;
    CRect boxRect;
    // MessageBox does not return while the box is up, so the picture is taken in a handler that
    // the box's own message loop calls.
    Handle(owner, WM_USER, [&](HWND, UINT, WPARAM, LPARAM) {
        during = screen.Compose();
        windowsDuring = screen.Windows();
        GetWindowRect(windowsDuring.back(), &boxRect);
        return LRESULT{0};
    });
    // Posted, not sent: a sent message would run the handler before the box exists.
    PostMessage(owner, WM_USER, 0, 0);
    EXPECT_EQ(MessageBox(owner, "对方断线了，您确定不再等待一会了么？", "五子棋", MB_OKCANCEL), IDOK);

    ASSERT_NE(during, nullptr);
    ASSERT_EQ(windowsDuring.size(), 2u);
    HWND box = windowsDuring.back();
    EXPECT_FALSE(IsWindow(box));  // gone once answered
    EXPECT_EQ(screen.Windows(), std::vector<HWND>{owner});
    // Centred on the screen, in the button face, with dark text and buttons on it.
    EXPECT_NEAR(boxRect.CenterPoint().x, 512, 1);
    EXPECT_NEAR(boxRect.CenterPoint().y, 384, 1);
    int face = 0;
    int dark = 0;
    for (int y = boxRect.top; y < boxRect.bottom; ++y) {
        for (int x = boxRect.left; x < boxRect.right; ++x) {
            COLORREF c = At(*during, POINT{x, y});
            // Each comparison adds 0 or 1. The black owner does not disturb the dark count,
            // because only pixels inside the box's rectangle are visited.
            face += c == GetSysColor(COLOR_BTNFACE);
            dark += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
        }
    }
    EXPECT_GT(face, boxRect.Width() * boxRect.Height() / 2);
    EXPECT_GT(dark, 200);
    // The record of boxes outlasts the boxes themselves, so it is emptied here.
    ClearMessageBoxesOnScreen();
}

}  // namespace
