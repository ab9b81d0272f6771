/*
 * Checks Graphics::DrawString by where its ink lands on a white canvas. The tests mostly go
 * through Draw, which sets up font, format and brush and returns the bounding box of the ink;
 * bounds rather than exact pixels are compared where the glyph shapes would matter. Box edges on
 * the right and bottom are exclusive. The fixture skips the tests when the font engine is not
 * available, since there would be no glyphs to measure.
 */
#include <gtest/gtest.h>

#include "platform/gdi/FontEngine.h"
#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdiplus/Fixtures.h"

using namespace canvas;
using namespace Gdiplus;
using fixtures::InkBox;

namespace {

// 五子棋 at 10 points, 13 pixels a character.
const WCHAR* const kText = u"五子棋";

// Draws in opaque black and measures whatever is no longer white. The box covers the whole canvas,
// so each measurement needs a fresh one: ink from an earlier call would be counted too.
RECT Draw(Canvas& c, const WCHAR* text, const RectF& layout, StringAlignment align, StringAlignment lineAlign,
          INT flags = 0, REAL points = 10) {
    Font font(u"宋体", points, FontStyleRegular, UnitPoint);
    StringFormat format(flags);
    format.SetAlignment(align);
    format.SetLineAlignment(lineAlign);
    SolidBrush ink(Color(255, 0, 0, 0));
    EXPECT_EQ(Graphics(c.dc()).DrawString(text, -1, &font, layout, &format, &ink), Ok);
    return InkBox(c, kWhite);
}

class DrawStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running at all.
        if (!CFontEngine::Instance().IsAvailable()) {
            GTEST_SKIP() << "no CJK font";
        }
    }
};

}  // namespace

TEST_F(DrawStringTest, TheAlignmentsPlaceTheTextInItsRectangle) {
    // The rectangle (10, 10) - (110, 50); three characters of 13 pixels make a line 39 wide and
    // 13 high.
    const RectF layout(10, 10, 100, 40);
    struct Case {
        StringAlignment align;
        StringAlignment lineAlign;
        int left;
        int top;
    };
    // Centred text starts at 10 + (100 - 39) / 2 = 40.5, taken as 40, and far text at 110 - 39 =
    // 71. Down the page the same sums give 10 + (40 - 13) / 2 = 23.5, taken as 23, and 50 - 13 =
    // 37.
    const Case cases[] = {
        {StringAlignmentNear, StringAlignmentNear, 10, 10},
        {StringAlignmentCenter, StringAlignmentNear, 40, 10},
        {StringAlignmentFar, StringAlignmentNear, 71, 10},
        {StringAlignmentNear, StringAlignmentCenter, 10, 23},
        {StringAlignmentCenter, StringAlignmentCenter, 40, 23},
        {StringAlignmentFar, StringAlignmentFar, 71, 37},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.align << " " << k.lineAlign);
        Canvas c(120, 60);
        const RECT ink = Draw(c, kText, layout, k.align, k.lineAlign);
        // The ink lies within the line's cells, a pixel or two inside their edges.
        EXPECT_GE(ink.left, k.left);
        EXPECT_LE(ink.left, k.left + 2);
        EXPECT_LE(ink.right, k.left + 39);
        EXPECT_GE(ink.right, k.left + 37);
        EXPECT_GE(ink.top, k.top);
        EXPECT_LE(ink.bottom, k.top + 13);
        // The two bounds above would also hold for a clipped sliver of text; a minimum height
        // rules that out.
        EXPECT_GE(ink.bottom - ink.top, 9);
    }
}

TEST_F(DrawStringTest, TheSizeInPointsIsTakenAtNinetySixDotsPerInch) {
    struct Case {
        REAL points;
        int cell;
    };
    // A cell is points * 96 / 72, rounded: 10 gives 13.3 and so 13, 20 gives 26.7 and so 27, 9
    // gives exactly 12.
    for (const Case& k : {Case{10, 13}, Case{20, 27}, Case{9, 12}}) {
        SCOPED_TRACE(k.points);
        Canvas four(200, 40);
        Canvas one(200, 40);
        // A layout rectangle of no size neither wraps nor clips, so the four characters stay on
        // one line.
        const RECT strokes =
            Draw(four, u"一一一一", RectF(0, 0, 0, 0), StringAlignmentNear, StringAlignmentNear, 0, k.points);
        const RECT stroke =
            Draw(one, u"一", RectF(0, 0, 0, 0), StringAlignmentNear, StringAlignmentNear, 0, k.points);
        // Four strokes a cell apart.
        EXPECT_EQ(strokes.right - strokes.left, 3 * k.cell + (stroke.right - stroke.left));
    }
}

TEST_F(DrawStringTest, TextIsClippedToItsRectangleAndWrapsToItsWidth) {
    {
        Canvas c(100, 40);
        // Too low for a whole line: only the rectangle's rows get ink.
        const RECT ink = Draw(c, kText, RectF(5, 5, 90, 6), StringAlignmentNear, StringAlignmentNear);
        EXPECT_GE(ink.top, 5);
        EXPECT_LE(ink.bottom, 11);
        // More than one character's width of ink shows that the line is cut off, not left out.
        EXPECT_GT(ink.right - ink.left, 20);
    }
    {
        Canvas c(100, 60);
        // 30 pixels wide holds two of the three characters; the third goes to a second line.
        const RECT ink = Draw(c, kText, RectF(5, 5, 30, 50), StringAlignmentNear, StringAlignmentNear);
        EXPECT_LE(ink.right, 5 + 26);
        // Ink below row 18 proves there is a second line; the next check allows no third.
        EXPECT_GT(ink.bottom, 5 + 13);
        EXPECT_LE(ink.bottom, 5 + 26);
    }
    {
        Canvas c(200, 60);
        // Latin text breaks after a space rather than inside a word.
        Draw(c, u"abc defgh", RectF(5, 5, 50, 50), StringAlignmentNear, StringAlignmentNear);
        Canvas alone(200, 60);
        Draw(alone, u"abc", RectF(5, 5, 50, 50), StringAlignmentNear, StringAlignmentNear);
        EXPECT_EQ(c.Picture(Legend()).front(), alone.Picture(Legend()).front());
        // The first line fills rows 5 to 17. If any letter of the second word were drawn on it,
        // these rows would differ from those of the first word alone.
        for (int y = 0; y < 18; ++y) {
            EXPECT_EQ(c.Picture(Legend())[y], alone.Picture(Legend())[y]) << y;
        }
    }
}

TEST_F(DrawStringTest, VerticalTextRunsDownInColumnsFromTheRight) {
    {
        Canvas c(60, 60);
        const RECT ink = Draw(c, kText, RectF(10, 5, 40, 50), StringAlignmentNear, StringAlignmentNear,
                              StringFormatFlagsDirectionVertical);
        // One column 13 wide at the right edge, three cells down from the top.
        EXPECT_GE(ink.left, 50 - 13);
        EXPECT_LE(ink.right, 50);
        EXPECT_GE(ink.top, 5);
        // Past the second cell, so the third character was drawn in this column too.
        EXPECT_GT(ink.bottom, 5 + 26);
        EXPECT_LE(ink.bottom, 5 + 39);
    }
    {
        Canvas c(60, 60);
        // 30 pixels high holds two cells: the third character starts a second column to the left.
        const RECT ink = Draw(c, kText, RectF(10, 5, 40, 30), StringAlignmentNear, StringAlignmentNear,
                              StringFormatFlagsDirectionVertical);
        // The first column covers x from 37 to 49; ink to the left of it can only belong to a
        // second column.
        EXPECT_LT(ink.left, 50 - 13);
        EXPECT_GE(ink.left, 50 - 26);
        EXPECT_LE(ink.bottom, 5 + 26);
    }
}

TEST_F(DrawStringTest, TheBrushsAlphaBlendsTheText) {
    Canvas c(40, 20);
    Font font(u"宋体", 10);
    SolidBrush ink(Color(128, 0, 0, 0));
    Graphics(c.dc()).DrawString(u"国", -1, &font, RectF(0, 0, 40, 20), nullptr, &ink);
    // Without this check a blank canvas would pass the loop below.
    EXPECT_NE(InkBox(c, kWhite).right, 0);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Black at alpha 128 over white leaves 255 - 128 = 127. No third value may appear, so
            // glyph edges are not smoothed and no pixel is blended twice.
            const COLORREF p = c.At(x, y);
            EXPECT_TRUE(p == kWhite || p == RGB(127, 127, 127)) << x << "," << y;
        }
    }
}

TEST_F(DrawStringTest, TheLengthCountsUtf16UnitsAndAPointStartsTheText) {
    Canvas one(80, 20);
    Canvas two(80, 20);
    Font font(u"宋体", 10);
    SolidBrush ink(Color(0, 0, 0));
    // A length of 1 takes the first of the two characters, while -1 in the next call reads up to
    // the terminator. The point must act like a rectangle of no size at the same place.
    Graphics(one.dc()).DrawString(u"五子", 1, &font, PointF(3, 2), &ink);
    Graphics(two.dc()).DrawString(u"五", -1, &font, RectF(3, 2, 0, 0), nullptr, &ink);
    EXPECT_EQ(one.Picture(Legend()), two.Picture(Legend()));
    const RECT box = InkBox(one, kWhite);
    EXPECT_GE(box.left, 3);
    EXPECT_LE(box.right, 3 + 13);
    // A character beyond the basic plane (a surrogate pair) is one character, not two.
    Canvas pair(80, 20);
    // Two cells end at 26. Drawing the halves of the pair separately would make three cells,
    // reaching up to 39.
    Graphics(pair.dc()).DrawString(u"\U00020000五", -1, &font, PointF(0, 0), &ink);
    EXPECT_LE(InkBox(pair, kWhite).right, 26);
}

TEST_F(DrawStringTest, MissingPiecesAreRefused) {
    Canvas c(20, 20);
    Font font(u"宋体", 10);
    // 0.1 points come to 0.13 pixels, which rounds to a font of no height.
    Font tiny(u"宋体", 0.1f);
    SolidBrush ink(Color(0, 0, 0));
    Graphics g(c.dc());
    EXPECT_EQ(g.DrawString(nullptr, -1, &font, RectF(0, 0, 20, 20), nullptr, &ink), InvalidParameter);
    EXPECT_EQ(g.DrawString(kText, -1, nullptr, RectF(0, 0, 20, 20), nullptr, &ink), InvalidParameter);
    EXPECT_EQ(g.DrawString(kText, -1, &font, RectF(0, 0, 20, 20), nullptr, nullptr), InvalidParameter);
    EXPECT_EQ(g.DrawString(kText, -1, &tiny, RectF(0, 0, 20, 20), nullptr, &ink), InvalidParameter);
    // A refused call must leave the canvas untouched as well as return the error.
    EXPECT_EQ(InkBox(c, kWhite).right, 0);
}
