/*
 * Checks how the invalid area of a window turns into WM_PAINT: what is merged, cut, validated
 * away, erased, passed on to children or painted at once. The usual course is to create a window,
 * pump the loop so that the paint from its creation is gone, start recording or clear the log,
 * then invalidate and pump again. The recording handler keeps each PAINTSTRUCT for tests about
 * areas and flags, while the order of messages is read from the log of the base fixture.
 */
#include <vector>

#include "tests/support/WindowTest.h"

namespace {

class PaintTest : public WindowTest {
public:
    // Paints through BeginPaint and keeps what it was handed.
    void RecordPaints(HWND w) {
        Handle(w, WM_PAINT, [this](HWND h, UINT, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            // BeginPaint validates the update region. A handler that skipped it would leave the
            // area invalid, and WM_PAINT would come again on each turn of the loop.
            BeginPaint(h, &ps);
            // The copy outlives the paint, but its DC does not: after EndPaint only plain values
            // such as rcPaint and fErase are of use.
            m_paints.push_back(ps);
            EndPaint(h, &ps);
            return LRESULT{0};
        });
    }
    std::vector<PAINTSTRUCT> m_paints;
};

struct AreaCase {
    const char* name;
    std::vector<std::pair<char, CRect>> steps;  // 'I' invalidates, 'V' validates, in the parent
    bool childPaints;                           // whose single paint is looked at
    // Expected rcPaint, in the client coordinates of the window that paints, so relative to the
    // child when childPaints is set.
    CRect painted;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintAreaTest : public PaintTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PaintAreaTest, OnePaintCoversWhatIsStillInvalid) {
    const AreaCase& c = GetParam();
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(50, 50, 100, 100), parent, 1);
    Pump();
    // Recording starts only after the first pump, otherwise the paint caused by showing the window
    // would be counted as well.
    RecordPaints(c.childPaints ? child : parent);
    for (const auto& [op, rect] : c.steps) {
        if (op == 'I') {
            InvalidateRect(parent, &rect, FALSE);
        } else {
            ValidateRect(parent, &rect);
        }
    }
    Pump();
    ASSERT_EQ(m_paints.size(), 1u);
    EXPECT_EQ(CRect(m_paints[0].rcPaint), c.painted);
    EXPECT_EQ(Pump(), 0);  // what was painted is valid: nothing comes again
}

// The first case bounds (10, 10, 20, 20) and (30, 5, 40, 15) as (10, 5, 40, 20), and the repeated
// rectangle adds nothing. In the last, (40, 90, 60, 120) meets the child at (50, 50, 100, 100) in
// (50, 90, 60, 100), which less the child's origin is (0, 40, 10, 50).
INSTANTIATE_TEST_SUITE_P(
    Paint, PaintAreaTest,
    ::testing::Values(
        AreaCase{"coalesced into the bounds",
                 {{'I', CRect(10, 10, 20, 20)}, {'I', CRect(30, 5, 40, 15)}, {'I', CRect(10, 10, 20, 20)}},
                 false,
                 CRect(10, 5, 40, 20)},
        AreaCase{
            "cut to the client area", {{'I', CRect(190, 190, 300, 300)}}, false, CRect(190, 190, 200, 200)},
        AreaCase{"validated part left out",
                 {{'I', CRect(0, 0, 200, 200)}, {'V', CRect(0, 0, 50, 200)}},
                 false,
                 CRect(50, 0, 200, 200)},
        AreaCase{"the child's part of the parent's area",
                 {{'I', CRect(40, 90, 60, 120)}},
                 true,
                 CRect(0, 40, 10, 50)}));

// A null rectangle stands for the whole client area. WM_PAINT comes from what is invalid when the
// loop looks, not from the call that invalidated it, so validating before the pump leaves nothing
// to deliver.
TEST_F(PaintTest, ValidatingEverythingCancelsThePaint) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    Pump();
    RecordPaints(w);
    InvalidateRect(w, nullptr, TRUE);
    ValidateRect(w, nullptr);
    Pump();
    EXPECT_TRUE(m_paints.empty());
}

struct EraseCase {
    const char* name;
    BOOL eraseAsked;
    LRESULT eraseAnswer;
    bool eraseSent;
    // TRUE tells the painter that the background is still to be erased: an erase was asked for and
    // the WM_ERASEBKGND handler answered 0. A nonzero answer means done, and so does never having
    // asked.
    BOOL fErase;
};

void PrintTo(const EraseCase& c, std::ostream* os) {
    *os << c.name;
}

class EraseTest : public PaintTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, BeginPaintErasesWhenAskedAndReportsWhetherItWasDone) {
    const EraseCase& c = GetParam();
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    Pump();
    RecordPaints(w);
    Handle(w, WM_ERASEBKGND, [&](HWND, UINT, WPARAM, LPARAM) { return c.eraseAnswer; });
    ClearLog();
    InvalidateRect(w, nullptr, c.eraseAsked);
    Pump();
    // WM_PAINT is logged first because the erase message is sent by BeginPaint, from inside the
    // WM_PAINT handler.
    std::vector<UINT> expected{WM_PAINT};
    if (c.eraseSent) {
        expected.push_back(WM_ERASEBKGND);
    }
    EXPECT_EQ(Kinds(w, {WM_PAINT, WM_ERASEBKGND}), expected);
    ASSERT_EQ(m_paints.size(), 1u);
    EXPECT_EQ(m_paints[0].fErase, c.fErase);
}

INSTANTIATE_TEST_SUITE_P(Paint, EraseTest,
                         ::testing::Values(EraseCase{"erased by the handler", TRUE, 1, true, FALSE},
                                           EraseCase{"left to the painter", TRUE, 0, true, TRUE},
                                           EraseCase{"not asked", FALSE, 1, false, FALSE}));

// No pump is needed before recording, since a window created without WS_VISIBLE has nothing to
// paint yet. Showing it brings a single paint of the full client area.
TEST_F(PaintTest, HiddenWindowIsNotPaintedUntilShown) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100));
    RecordPaints(w);
    InvalidateRect(w, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(m_paints.empty());
    ShowWindow(w, SW_SHOWNA);
    Pump();
    ASSERT_EQ(m_paints.size(), 1u);
    EXPECT_EQ(CRect(m_paints[0].rcPaint), CRect(0, 0, 100, 100));
}

struct ChildCase {
    const char* name;
    DWORD parentStyle;
    CRect invalid;  // in the parent
    // Whether the child gets a WM_PAINT of its own although only the parent was invalidated.
    bool childPainted;
};

void PrintTo(const ChildCase& c, std::ostream* os) {
    *os << c.name;
}

class ChildPaintTest : public PaintTest, public ::testing::WithParamInterface<ChildCase> {};

// The child covers (50, 50, 100, 100) of the parent. An area inside it reaches the child too,
// unless WS_CLIPCHILDREN keeps the parent's invalidation away from it; (0, 0, 40, 40) misses it in
// any case.
TEST_P(ChildPaintTest, ParentWithoutClipChildrenRepaintsChildrenUnderTheAreaAfterItself) {
    const ChildCase& c = GetParam();
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | c.parentStyle, CRect(0, 0, 200, 200));
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(50, 50, 100, 100), parent, 1);
    Pump();
    ClearLog();
    InvalidateRect(parent, &c.invalid, TRUE);
    Pump();
    // The parent has to come first: without clipping it draws across the child's area, and a child
    // painted earlier would be covered.
    std::vector<std::pair<HWND, UINT>> expected{{parent, WM_PAINT}};
    if (c.childPainted) {
        expected.emplace_back(child, WM_PAINT);
    }
    EXPECT_EQ(Sequence({WM_PAINT}), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Paint, ChildPaintTest,
                         ::testing::Values(ChildCase{"over the child", 0, CRect(60, 60, 70, 70), true},
                                           ChildCase{"beside the child", 0, CRect(0, 0, 40, 40), false},
                                           ChildCase{"clipping children", WS_CLIPCHILDREN,
                                                     CRect(60, 60, 70, 70), false}));

TEST_F(PaintTest, UpdateWindowAndRedrawWindowPaintAtOnce) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    Pump();
    RecordPaints(w);
    InvalidateRect(w, nullptr, FALSE);
    // No pump stands between this call and the check, so the paint must have run before
    // UpdateWindow returned.
    UpdateWindow(w);
    EXPECT_EQ(m_paints.size(), 1u);
    UpdateWindow(w);  // nothing invalid: no paint
    EXPECT_EQ(m_paints.size(), 1u);

    ClearLog();
    // m_paints is never cleared, so this paint is the second one. RDW_UPDATENOW makes it happen
    // inside the call, and RDW_ERASE brings the background message with it.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_EQ(m_paints.size(), 2u);
    EXPECT_EQ(Kinds(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(Pump(), 0);
}

TEST_F(PaintTest, FrameIsPaintedBeforeTheBackgroundAndTheClient) {
    // Created hidden, so that ShowWindow causes the first painting of frame, background and
    // client, and the cleared log holds just that.
    HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 200, 100));
    Handle(w, WM_NCPAINT, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });  // paints nothing
    ClearLog();
    ShowWindow(w, SW_SHOW);
    Pump();
    EXPECT_EQ(Kinds(w, {WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(Pump(), 0);
}

struct ResizeCase {
    const char* name;
    const char* className;
    CSize newSize;
    // An empty rectangle means that no paint at all is expected.
    CRect painted;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResizePaintTest : public PaintTest, public ::testing::WithParamInterface<ResizeCase> {};

// The resize keeps the top-left corner. A plain class keeps the pixels it has and needs only the
// uncovered part, while a redraw class invalidates its whole client area on a change of size.
TEST_P(ResizePaintTest, SizeChangeRepaintsWholeWindowOnlyForRedrawClasses) {
    const ResizeCase& c = GetParam();
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0, 0, c.className);
    Pump();
    RecordPaints(w);
    SetWindowPos(w, nullptr, 0, 0, c.newSize.cx, c.newSize.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Pump();
    if (c.painted.IsRectEmpty()) {
        EXPECT_TRUE(m_paints.empty());
        return;
    }
    ASSERT_EQ(m_paints.size(), 1u);
    EXPECT_EQ(CRect(m_paints[0].rcPaint), c.painted);
}

// Growing from 100 to 120 wide uncovers the strip (100, 0, 120, 100), which is all the plain class
// paints. Shrinking to 80 x 80 uncovers nothing, yet the redraw class still paints its full new
// area.
INSTANTIATE_TEST_SUITE_P(
    Paint, ResizePaintTest,
    ::testing::Values(
        ResizeCase{"redraw class grown", WindowTest::kRedrawClass, CSize(120, 100), CRect(0, 0, 120, 100)},
        ResizeCase{"redraw class shrunk", WindowTest::kRedrawClass, CSize(80, 80), CRect(0, 0, 80, 80)},
        ResizeCase{"plain class grown", WindowTest::kClass, CSize(120, 100), CRect(100, 0, 120, 100)},
        ResizeCase{"plain class shrunk", WindowTest::kClass, CSize(80, 80), CRect()}));

}  // namespace
