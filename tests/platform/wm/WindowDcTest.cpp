/*
 * Checks which pixels a window's DC may touch, by filling far more than the window and comparing
 * the top-level window's surface with a picture of one letter per pixel. The usual round is to
 * make the windows, pump messages until the layout and first paints are done, whiten the surface,
 * draw, and read the picture. Children draw into the surface of their top-level window, so one
 * picture shows parent, children and siblings together. Drawing happens on the UI thread or on a
 * short-lived second thread, whose view of the layout is brought up to date when the UI thread
 * pumps.
 */
#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"
#include "tests/support/SurfacePicture.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The map is built on the first call and shared by the tests. A colour a test draws with needs its
// letter here before it can appear in an expected picture.
const std::map<COLORREF, char>& Legend() {
    static const std::map<COLORREF, char> legend{
        {kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}};
    return legend;
}

// Far beyond any window here: what is drawn is what the DC's clip lets through.
constexpr RECT kEverywhere{-1000, -1000, 1000, 1000};

// The brush lives for this one call. The rectangle's right and bottom edges are not filled, as is
// usual for FillRect, so {1, 1, 3, 3} covers columns 1 and 2 of rows 1 and 2.
void Fill(HDC dc, COLORREF colour, const RECT& rc = kEverywhere) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

class WindowDcTest : public WindowTest {
public:
    // The handle must belong to a live window, since the result of Find is dereferenced unchecked.
    // The shared pointer keeps the surface alive for the caller even if the window takes a new one
    // meanwhile.
    static std::shared_ptr<CSurface> SurfaceOf(HWND topLevel) {
        return CWindowDc::SurfaceOf(*CWindowManager::Instance().Find(topLevel));
    }
    // Writes the rows directly under the surface lock, not through a DC, so no clip applies and
    // the areas of children and siblings turn white too. Whatever is not '.' afterwards was drawn
    // after this call.
    static void Whiten(HWND topLevel) {
        std::shared_ptr<CSurface> s = SurfaceOf(topLevel);
        CSurfaceLock lock(s.get());
        for (int y = 0; y < s->Height(); ++y) {
            std::fill_n(s->Row(y), s->Width(), CSurface::kWhite);
        }
    }
    static std::vector<std::string> Picture(HWND topLevel) {
        return SurfacePicture(*SurfaceOf(topLevel), Legend());
    }
    // Takes a new DC for each fill, so the clip tested is the one in force at this moment; a DC
    // held across a layout change would test something else.
    static void FillThroughGetDc(HWND hwnd, COLORREF colour) {
        HDC dc = GetDC(hwnd);
        Fill(dc, colour);
        ReleaseDC(hwnd, dc);
    }
    // The top-level window's picture once another thread filled the child red through its DC.
    static std::vector<std::string> FilledRedByAThread(HWND topLevel, HWND child) {
        Whiten(topLevel);
        std::thread([&] { FillThroughGetDc(child, kRed); }).join();
        return Picture(topLevel);
    }
};

// A 10 x 6 top-level window with two children: A at (1, 1, 6, 4) above B at (4, 2, 12, 8), which
// reaches beyond its parent.
struct ClipCase {
    const char* name;
    // Added to WS_POPUP | WS_VISIBLE for the parent; childStyle is likewise added to WS_CHILD |
    // WS_VISIBLE, for both children alike.
    DWORD parentStyle;
    DWORD childStyle;
    char target;    // 'P', 'A' or 'B': the window that fills everything through GetDC
    char regionOn;  // 'P', 'A' or 0: who has the window region (1, 0, 4, 2) or, for P, (0, 0, 5, 6)
    // Six rows of ten letters, counted from the parent's top left corner and not from the
    // screen's.
    std::vector<std::string> picture;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipTest : public WindowDcTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, AWindowDrawsOnlyWhereItIsVisible) {
    const ClipCase& c = GetParam();
    // The parent stands at (50, 50) on the screen, so a mix-up of screen and window coordinates
    // would shift or empty the picture.
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | c.parentStyle, CRect(50, 50, 60, 56));
    HWND a = MakeWindow(WS_CHILD | WS_VISIBLE | c.childStyle, CRect(1, 1, 6, 4), parent, 1);
    HWND b = MakeWindow(WS_CHILD | WS_VISIBLE | c.childStyle, CRect(4, 2, 12, 8), parent, 2);
    if (c.regionOn == 'A') {
        // The window takes over the region handle, so it is not deleted here. Its coordinates
        // count from the window's own corner: (1, 0, 4, 2) on A at (1, 1) leaves columns 2 to 4 of
        // rows 1 and 2 in the picture.
        SetWindowRgn(a, CreateRectRgn(1, 0, 4, 2), FALSE);
    } else if (c.regionOn == 'P') {
        SetWindowRgn(parent, CreateRectRgn(0, 0, 5, 6), FALSE);
    }
    Pump();
    // Must follow Pump, which may still deliver paint messages; whitening earlier would leave
    // their output in the picture.
    Whiten(parent);
    HWND target = c.target == 'P' ? parent : c.target == 'A' ? a : b;
    FillThroughGetDc(target, c.target == 'P' ? kBlue : c.target == 'A' ? kRed : kGreen);
    EXPECT_EQ(Picture(parent), c.picture);
}

// The pictures follow from the rectangles: A covers columns 1 to 5 of rows 1 to 3, and B, cut at
// the parent's edge, columns 4 to 9 of rows 2 to 5. They share columns 4 and 5 of rows 2 and 3,
// which is where the sibling cases differ. In the last case A's region shrinks the hole it makes
// in the parent to columns 2 to 4 of rows 1 and 2, so the parent's blue shows in the rest of A's
// rectangle, except where B lies.
INSTANTIATE_TEST_SUITE_P(
    WindowDc, ClipTest,
    ::testing::Values(
        ClipCase{"parent without clip children covers them",
                 0,
                 0,
                 'P',
                 0,
                 {"bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb"}},
        ClipCase{"parent with clip children leaves them out",
                 WS_CLIPCHILDREN,
                 0,
                 'P',
                 0,
                 {"bbbbbbbbbb", "b.....bbbb", "b.........", "b.........", "bbbb......", "bbbb......"}},
        ClipCase{"child cut to its parent's client area",
                 0,
                 0,
                 'B',
                 0,
                 {"..........", "..........", "....gggggg", "....gggggg", "....gggggg", "....gggggg"}},
        ClipCase{"lower sibling with clip siblings keeps out of the upper one",
                 0,
                 WS_CLIPSIBLINGS,
                 'B',
                 0,
                 {"..........", "..........", "......gggg", "......gggg", "....gggggg", "....gggggg"}},
        ClipCase{"upper sibling is not cut by the lower one",
                 0,
                 WS_CLIPSIBLINGS,
                 'A',
                 0,
                 {"..........", ".rrrrr....", ".rrrrr....", ".rrrrr....", "..........", ".........."}},
        ClipCase{"window region cuts the window",
                 0,
                 0,
                 'A',
                 'A',
                 {"..........", "..rrr.....", "..rrr.....", "..........", "..........", ".........."}},
        ClipCase{"parent's region cuts its child",
                 0,
                 0,
                 'B',
                 'P',
                 {"..........", "..........", "....g.....", "....g.....", "....g.....", "....g....."}},
        ClipCase{"window region leaves the parent's part under it",
                 WS_CLIPCHILDREN,
                 0,
                 'P',
                 'A',
                 {"bbbbbbbbbb", "bb...bbbbb", "bb........", "bbbb......", "bbbb......", "bbbb......"}}));

TEST_F(WindowDcTest, InvalidatedPartsArePaintedOnceAndNothingElse) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 6));
    Pump();
    Whiten(w);
    int paints = 0;
    // BeginPaint clears the update region as it hands out the clipped DC. Without it the window
    // would stay invalid and WM_PAINT would keep coming.
    Handle(w, WM_PAINT, [&](HWND h, UINT, WPARAM, LPARAM) {
        ++paints;
        PAINTSTRUCT ps;
        Fill(BeginPaint(h, &ps), kBlue);
        EndPaint(h, &ps);
        return LRESULT{0};
    });
    const RECT first{1, 1, 3, 3};
    const RECT second{6, 2, 9, 5};
    // The three calls add up to one update region before messages are pumped, so a single WM_PAINT
    // serves them all and the repeated rectangle changes nothing. The bounds of the region would
    // be (1, 1, 9, 5), much more than the two blocks expected below.
    InvalidateRect(w, &first, FALSE);
    InvalidateRect(w, &second, FALSE);
    InvalidateRect(w, &first, FALSE);
    Pump();
    EXPECT_EQ(paints, 1);
    // Cut to the update region, not to its bounds.
    EXPECT_EQ(Picture(w), (std::vector<std::string>{"..........", ".bb.......", ".bb...bbb.", "......bbb.",
                                                    "......bbb.", ".........."}));
}

TEST_F(WindowDcTest, ErasingFillsWhatIsInvalidWithTheClassBrush) {
    // Static and not deleted here, because the registered class goes on using the handle after
    // this test has ended.
    static HBRUSH brush = CreateSolidBrush(kGreen);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = brush;
    wc.lpszClassName = "TestBrushWindow";
    RegisterClass(&wc);
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 6, 3), nullptr, 0, 0, "TestBrushWindow");
    Pump();
    EXPECT_EQ(Picture(w), (std::vector<std::string>{"gggggg", "gggggg", "gggggg"}));
    Whiten(w);
    const RECT erased{0, 0, 2, 2};
    const RECT kept{3, 1, 6, 3};
    InvalidateRect(w, &erased, TRUE);
    // Pumping between the two calls keeps them apart. Taken together they would form one update
    // region, and a wish to erase holds for the whole region, so the second block would turn green
    // as well.
    Pump();
    InvalidateRect(w, &kept, FALSE);
    Pump();
    EXPECT_EQ(Picture(w), (std::vector<std::string>{"gg....", "gg....", "......"}));
}

TEST_F(WindowDcTest, ADrawingThreadDrawsWhereTheWindowIsNow) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 4));
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(1, 1, 4, 3), top, 1);
    HWND hidden = MakeWindow(WS_CHILD, CRect(0, 0, 2, 2), top, 2);
    Pump();
    // The flag is written on the thread and read after the join, so it needs no lock of its own.
    auto drawFromThread = [](HWND hwnd) {
        bool gotDc = false;
        std::thread([&] {
            HDC dc = GetDC(hwnd);
            gotDc = dc != nullptr;
            Fill(dc, kRed);
            ReleaseDC(hwnd, dc);
        }).join();
        return gotDc;
    };
    Whiten(top);
    EXPECT_TRUE(drawFromThread(child));
    EXPECT_EQ(Picture(top),
              (std::vector<std::string>{"..........", ".rrr......", ".rrr......", ".........."}));

    // MoveWindow takes a width and height where CRect takes right and bottom: the child now covers
    // columns 5 to 8 of rows 2 and 3.
    MoveWindow(child, 5, 2, 4, 2, FALSE);  // nothing repainted
    Pump();                                // the loop works the drawing thread's DC out again
    Whiten(top);
    EXPECT_TRUE(drawFromThread(child));
    EXPECT_EQ(Picture(top),
              (std::vector<std::string>{"..........", "..........", ".....rrrr.", ".....rrrr."}));

    // Never drawn on the UI thread: the window's DC is not known to other threads.
    EXPECT_FALSE(drawFromThread(hidden));
}

TEST_F(WindowDcTest, AWindowFirstDrawnByAThreadAfterItMovedIsWorkedOutAgainAtTheNextMessage) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 4));
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(1, 1, 4, 3), top, 1);
    Pump();
    MoveWindow(child, 5, 2, 4, 2, FALSE);
    Pump();  // the layout is checked while no thread draws the child yet
    auto drawFromThread = [&] { return FilledRedByAThread(top, child); };
    // The picture of this first draw is left unchecked; the draw is there to make the child known
    // as drawn by a thread. The next Pump then has to notice the move that an earlier one had
    // already passed over, and the second draw must land in the new place.
    drawFromThread();
    Pump();
    EXPECT_EQ(drawFromThread(),
              (std::vector<std::string>{"..........", "..........", ".....rrrr.", ".....rrrr."}));
}

TEST_F(WindowDcTest, ADrawingThreadKeepsOutOfASiblingAsItIsShownAndRaised) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 6, 3));
    // Made first, so above the drawing window; shown later.
    HWND sibling = MakeWindow(WS_CHILD | WS_CLIPSIBLINGS, CRect(2, 0, 4, 3), top, 2);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 6, 3), top, 1);
    Pump();
    auto drawFromThread = [&] { return FilledRedByAThread(top, child); };
    EXPECT_EQ(drawFromThread(), (std::vector<std::string>{"rrrrrr", "rrrrrr", "rrrrrr"}));

    // The sibling covers columns 2 and 3. While hidden it took nothing from the child below it;
    // once shown, and after a Pump, the thread's clip has to leave those columns out.
    ShowWindow(sibling, SW_SHOWNA);
    Pump();
    EXPECT_EQ(drawFromThread(), (std::vector<std::string>{"rr..rr", "rr..rr", "rr..rr"}));
    Pump();  // nothing changed: the clip worked out last stays
    EXPECT_EQ(drawFromThread(), (std::vector<std::string>{"rr..rr", "rr..rr", "rr..rr"}));

    // The zeros for position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE, so the
    // stacking order alone changes. With the child on top, the sibling no longer cuts it.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(drawFromThread(), (std::vector<std::string>{"rrrrrr", "rrrrrr", "rrrrrr"}));
}

TEST_F(WindowDcTest, TheClipWorkedOutForAWindowFollowsEveryChangeOfTheLayout) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 6, 3));
    HWND sibling = MakeWindow(WS_CHILD | WS_CLIPSIBLINGS, CRect(2, 0, 4, 3), top, 2);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 6, 3), top, 1);
    Pump();
    // Draws on the UI thread and without a Pump after each change, unlike the thread tests: here a
    // layout change must count at the very next GetDC.
    const auto draw = [&] {
        Whiten(top);
        FillThroughGetDc(child, kRed);
        return Picture(top);
    };
    using Rows = std::vector<std::string>;
    EXPECT_EQ(draw(), (Rows{"rrrrrr", "rrrrrr", "rrrrrr"}));
    EXPECT_EQ(draw(), (Rows{"rrrrrr", "rrrrrr", "rrrrrr"})) << "nothing changed";
    ShowWindow(sibling, SW_SHOWNA);
    EXPECT_EQ(draw(), (Rows{"rr..rr", "rr..rr", "rr..rr"})) << "the sibling above shown";
    MoveWindow(sibling, 0, 1, 2, 2, FALSE);
    EXPECT_EQ(draw(), (Rows{"rrrrrr", "..rrrr", "..rrrr"})) << "the sibling moved";
    // From here two limits apply together. The region leaves columns 0 to 4 of rows 0 and 1, and
    // the sibling at (0, 1) takes columns 0 and 1 of row 1, which gives "..rrr." there and nothing
    // in row 2.
    SetWindowRgn(child, CreateRectRgn(0, 0, 5, 2), FALSE);
    EXPECT_EQ(draw(), (Rows{"rrrrr.", "..rrr.", "......"})) << "the window's region set";
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(draw(), (Rows{"rrrrr.", "rrrrr.", "......"})) << "raised above the sibling";
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(draw(), (Rows{"......", "......", "......"})) << "hidden";
}

TEST_F(WindowDcTest, AResizedWindowKeepsItsPixelsAndOldDcsDrawOnTheOldSurface) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 4, 2));
    Pump();
    FillThroughGetDc(w, kRed);
    // Held across the resize on purpose. The blue fill below goes to the surface this DC was made
    // for, so it must not show up in the new one.
    HDC old = GetDC(w);
    SetWindowPos(w, nullptr, 0, 0, 6, 3, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    Fill(old, kBlue);
    ReleaseDC(w, old);
    // The red 4 x 2 block is carried over to the 6 x 3 surface and the added pixels start black.
    // The green fill that follows, through a new DC, reaches all 18 pixels.
    EXPECT_EQ(Picture(w), (std::vector<std::string>{"rrrr##", "rrrr##", "######"}));
    FillThroughGetDc(w, kGreen);
    EXPECT_EQ(Picture(w), (std::vector<std::string>{"gggggg", "gggggg", "gggggg"}));
}

TEST_F(WindowDcTest, TheCaptionShowsTheTitleAndTheFrameStaysOutOfTheClient) {
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    HWND w = MakeWindow(style, CRect(0, 0, 200, 80), nullptr, 0, 0, kClass, "五子棋");
    Pump();
    RECT client;
    GetClientRect(w, &client);
    CRect insets = DefaultFrameInsets(style, 0);
    // The caption is the lowest SM_CYCAPTION rows of the top inset. Stopping at x = 100 of 200
    // keeps whatever is drawn at the caption's right end out of the count.
    CRect title(insets.left, insets.top - GetSystemMetrics(SM_CYCAPTION), 100, insets.top);
    auto count = [&](const RECT& part, char what) {
        int n = 0;
        for (const std::string& row : SurfacePicture(*SurfaceOf(w), Legend(), part)) {
            n += static_cast<int>(std::count(row.begin(), row.end(), what));
        }
        return n;
    };
    CRect inside(client);
    // The client rectangle starts at (0, 0), while the surface includes the frame, so it is
    // shifted by the insets before its pixels are counted.
    inside.OffsetRect(insets.left, insets.top);
    EXPECT_EQ(count(inside, '#'), inside.Width() * inside.Height());  // the class erases nothing
    EXPECT_GT(count(title, '.'), 0);                                  // white glyphs
    SetWindowText(w, "");
    Pump();
    EXPECT_EQ(count(title, '.'), 0);
}

}  // namespace
