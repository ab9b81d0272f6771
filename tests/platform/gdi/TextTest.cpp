/*
 * Checks where text lands, how much room it takes and which colours it leaves behind. TextCanvas
 * provides a canvas with a font of known size, and InkBox finds the smallest rectangle around the
 * pixels of one colour, so positions can be tested without fixing the exact glyph shapes. Where a
 * test needs the exact text cell, it draws with an opaque red background and measures the red. The
 * strings are GBK bytes, in which a Chinese character takes two bytes and two font widths.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// The bounding box of the pixels of one colour, empty when there are none.
RECT InkBox(const Canvas& c, COLORREF ink, int* count = nullptr) {
    // The box starts inside out, so the first matching pixel sets all four edges. Right and bottom
    // lie one past the last pixel, as in any RECT.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int n = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.At(x, y) == ink) {
                ++n;
                box = RECT{std::min(box.left, static_cast<LONG>(x)), std::min(box.top, static_cast<LONG>(y)),
                           std::max(box.right, static_cast<LONG>(x + 1)),
                           std::max(box.bottom, static_cast<LONG>(y + 1))};
            }
        }
    }
    if (count != nullptr) {
        *count = n;
    }
    // With no match the box would still be inside out, so an empty one is returned instead.
    return n > 0 ? box : RECT{0, 0, 0, 0};
}

// A canvas with a font of its own selected, black text, transparent.
class TextCanvas : public Canvas {
public:
    TextCanvas(int width, int height, int fontHeight = 12, int fontWidth = 6) : Canvas(width, height) {
        m_font =
            CreateFont(fontHeight, fontWidth, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
        m_old = SelectObject(dc(), m_font);
        SetBkMode(dc(), TRANSPARENT);
    }
    ~TextCanvas() {
        // The font is taken out of the DC before it is deleted. The DC still exists here, because
        // the Canvas base is destroyed after this body.
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }

private:
    HFONT m_font;
    HGDIOBJ m_old;
};

}  // namespace

TEST(Text, AGbkTextDrawnCentredHasItsGlyphsInsideItsRectangle) {
    TextCanvas c(120, 30);
    RECT rc{10, 5, 110, 25};
    // 五子棋: three double-byte characters, 36 pixels at 6 per byte, 12 high.
    const char* text = "五子棋";
    // Guards the encoding of this source file: in UTF-8 the three characters would take 9 bytes
    // and the sizes below would not hold.
    ASSERT_EQ(std::string(text).size(), 6u);
    // The answer is the bottom of the text measured from the top of the rectangle: (20 - 12) / 2 =
    // 4 above the line plus its height of 12 makes 16.
    EXPECT_EQ(DrawText(c.dc(), text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 16);
    int ink = 0;
    RECT box = InkBox(c, kBlack, &ink);
    EXPECT_GT(ink, 30);
    // The rectangle is 100 wide and the text 36, so it starts at 10 + 32 = 42 and ends at 78.
    // Vertically it runs from 5 + 4 = 9 to 21.
    EXPECT_GE(box.left, 42);
    EXPECT_LE(box.right, 78);
    EXPECT_GE(box.top, 9);
    EXPECT_LE(box.bottom, 21);
    // The three glyphs spread over the three cells.
    EXPECT_LT(box.left, 46);
    EXPECT_GT(box.right, 74);
}

TEST(Text, ASingleByteCharacterAdvancesByTheFontWidthAndADoubleByteOneByTwice) {
    struct Case {
        int height;
        int width;
        const char* text;
        SIZE want;
    };
    // One single-byte and one double-byte character at width 6 take 6 + 12 = 18. A width of 0
    // gives half the height, so -16 leads to 8 per byte and 16 for "ab". An empty text has no
    // width but keeps the line height.
    const Case cases[] = {
        {12, 6, "ab", {12, 12}},  {12, 6, "五子", {24, 12}}, {12, 6, "a五", {18, 12}},
        {14, 7, "a五", {21, 14}}, {12, 0, "a五", {18, 12}},  {-16, 0, "ab", {16, 16}},
        {12, 6, "", {0, 12}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.height << "/" << k.width << " " << k.text);
        TextCanvas c(1, 1, k.height, k.width);
        // The -1 values cannot be mistaken for a measured size, so a call that stored nothing
        // would be noticed.
        SIZE size{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32(c.dc(), k.text, -1, &size));
        EXPECT_EQ(size.cx, k.want.cx);
        EXPECT_EQ(size.cy, k.want.cy);
    }
}

TEST(Text, GlyphsAreDrawnInTheTextColourOnlyWithoutBlending) {
    TextCanvas c(40, 16);
    SetTextColor(c.dc(), kBlue);
    ASSERT_TRUE(TextOut(c.dc(), 2, 2, "五子", 4));
    int ink = 0;
    InkBox(c, kBlue, &ink);
    int white = 0;
    InkBox(c, kWhite, &white);
    EXPECT_GT(ink, 20);
    // Blue and white together account for all 640 pixels, so no blended shade can be left at the
    // glyph edges.
    EXPECT_EQ(ink + white, 40 * 16);
}

TEST(Text, AnOpaqueBackgroundFillsTheTextCellAndATransparentOneLeavesIt) {
    {
        TextCanvas c(30, 20);
        // TextCanvas starts out transparent, so the opaque mode has to be set here.
        SetBkMode(c.dc(), OPAQUE);
        SetBkColor(c.dc(), kRed);
        ASSERT_TRUE(TextOut(c.dc(), 3, 2, "ab", 2));
        // The cell starts at (3, 2) and is 2 x 6 wide and 12 high, which puts its right edge at 15
        // and its bottom at 14.
        RECT box = InkBox(c, kRed);
        EXPECT_EQ(box.left, 3);
        EXPECT_EQ(box.top, 2);
        EXPECT_EQ(box.right, 15);
        EXPECT_EQ(box.bottom, 14);
        for (int y = 2; y < 14; ++y) {
            for (int x = 3; x < 15; ++x) {
                ASSERT_TRUE(c.At(x, y) == kRed || c.At(x, y) == kBlack) << x << "," << y;
            }
        }
    }
    {
        TextCanvas c(30, 20);
        // The background colour is set but the mode stays transparent, so no red may appear.
        SetBkColor(c.dc(), kRed);
        ASSERT_TRUE(TextOut(c.dc(), 3, 2, "ab", 2));
        int red = 0;
        InkBox(c, kRed, &red);
        EXPECT_EQ(red, 0);
        RECT box = InkBox(c, kBlack);
        EXPECT_GE(box.left, 3);
        EXPECT_LE(box.right, 15);
        EXPECT_GE(box.top, 2);
        EXPECT_LE(box.bottom, 14);
    }
}

TEST(Text, DrawTextCutsTheTextToItsRectangle) {
    TextCanvas c(60, 20);
    // The rectangle is 15 x 8 while the text needs 72 x 12, so it has to be cut on the right and
    // at the bottom.
    RECT rc{5, 4, 20, 12};
    DrawText(c.dc(), "五子棋五子棋", -1, &rc, DT_SINGLELINE);
    RECT box = InkBox(c, kBlack);
    EXPECT_GE(box.left, 5);
    EXPECT_LE(box.right, 20);
    EXPECT_GE(box.top, 4);
    EXPECT_LE(box.bottom, 12);
    EXPECT_GT(box.right, box.left);

    TextCanvas wide(60, 20);
    DrawText(wide.dc(), "五子棋五子棋", -1, &rc, DT_SINGLELINE | DT_NOCLIP);
    // DT_NOCLIP lets the same text run past the right edge at 20.
    EXPECT_GT(InkBox(wide, kBlack).right, 20);
}

TEST(Text, DrawTextPlacesTheLineByItsFormat) {
    struct Case {
        const char* what;
        UINT format;
        int left;
        int top;
        int answer;
    };
    // A 24 x 12 text in a 64 x 30 rectangle at (8, 6).
    const Case cases[] = {
        {"top left", DT_SINGLELINE, 8, 6, 12},
        {"centred", DT_SINGLELINE | DT_CENTER, 28, 6, 12},
        {"right", DT_SINGLELINE | DT_RIGHT, 48, 6, 12},
        {"vertically centred", DT_SINGLELINE | DT_VCENTER, 8, 15, 21},
        {"bottom", DT_SINGLELINE | DT_BOTTOM, 8, 24, 30},
        {"vertical alignment needs a single line", DT_VCENTER, 8, 6, 12},
    };
    // Centred text starts at 8 + (64 - 24) / 2 = 28, right-aligned text at 8 + 40 = 48. Vertical
    // centring moves it down by (30 - 12) / 2 = 9, so the top is 15 and the answer 9 + 12 = 21.
    // Without DT_SINGLELINE the vertical flag has no effect.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TextCanvas c(80, 40);
        SetBkMode(c.dc(), OPAQUE);
        SetBkColor(c.dc(), kRed);
        RECT rc{8, 6, 72, 36};
        EXPECT_EQ(DrawText(c.dc(), "五子", 4, &rc, k.format), k.answer);
        // The red background marks the exact cell, whereas the glyphs alone need not touch its
        // edges.
        RECT cell = InkBox(c, kRed);
        EXPECT_EQ(cell.left, k.left);
        EXPECT_EQ(cell.top, k.top);
    }
}

TEST(Text, ABytePairTheConverterRejectsStillTakesTwoBytesOfRoom) {
    // 0x81 0x7F looks like a double-byte character but is none: the rest must not shift.
    TextCanvas alone(60, 16);
    // The reference picture has the valid character alone at column 12, where it must also land
    // after the rejected pair.
    TextOut(alone.dc(), 12, 0, "五", 2);
    TextCanvas after(60, 16);
    TextOut(after.dc(), 0, 0, "\x81\x7F五", 4);
    SIZE size{};
    GetTextExtentPoint32(after.dc(), "\x81\x7F五", 4, &size);
    // The rejected pair takes 12 pixels like a real character, and the valid one adds 12 more.
    EXPECT_EQ(size.cx, 24);
    for (int y = 0; y < 16; ++y) {
        // The comparison starts at column 12, so what is drawn for the rejected pair itself is
        // left open.
        for (int x = 12; x < 60; ++x) {
            ASSERT_EQ(after.At(x, y), alone.At(x, y)) << x << "," << y;
        }
    }
}

TEST(Text, DifferentCharactersDrawDifferentGlyphs) {
    TextCanvas one(12, 12);
    TextOut(one.dc(), 0, 0, "五", 2);
    TextCanvas other(12, 12);
    TextOut(other.dc(), 0, 0, "子", 2);
    // If both characters fell back to one placeholder glyph, the pictures would be equal.
    EXPECT_NE(one.Picture(Legend()), other.Picture(Legend()));
}

TEST(Text, DrawsOnMonochromeBitmapsToo) {
    // A plain Canvas, for which this test selects no font and sets no text colour, so the text is
    // drawn with what the DC already has.
    Canvas c(20, 14, true);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOut(c.dc(), 0, 0, "A", 1);
    int ink = 0;
    InkBox(c, kBlack, &ink);
    EXPECT_GT(ink, 5);
}
