/*
 * Checks which pixels lines, rectangles and fills cover. Line draws a single stroke on a fresh
 * canvas and returns the picture, so a test can state the exact pixels. The expected pictures fix
 * the edge rules: a line leaves out its end point, a fill leaves out its right and bottom edges,
 * and a wide pen spreads to both sides of its path. Tests that need the DC's current position or a
 * brush work on a canvas directly.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// Draws with a pen of the given width and colour black, and pictures the result.
std::vector<std::string> Line(int width, POINT from, POINT to, int size = 7) {
    Canvas c(size, size);
    HPEN pen = CreatePen(PS_SOLID, width, kBlack);
    HGDIOBJ old = SelectObject(c.dc(), pen);
    MoveToEx(c.dc(), from.x, from.y, nullptr);
    LineTo(c.dc(), to.x, to.y);
    SelectObject(c.dc(), old);
    DeleteObject(pen);
    return c.Picture(Legend());
}

}  // namespace

TEST(Line, CoversItsStartButNotItsEndPoint) {
    struct Case {
        const char* direction;
        POINT from;
        POINT to;
        std::vector<std::string> want;
    };
    // The end point is left out in every direction, so going back is not the mirror image: from 1
    // to 4 covers columns 1-3, but from 4 to 1 covers 4-2. A line that ends where it starts draws
    // nothing.
    const Case cases[] = {
        {"right", {1, 1}, {4, 1}, {".....", ".###.", ".....", ".....", "....."}},
        {"left", {4, 1}, {1, 1}, {".....", "..###", ".....", ".....", "....."}},
        {"down", {1, 0}, {1, 3}, {".#...", ".#...", ".#...", ".....", "....."}},
        {"up", {1, 3}, {1, 0}, {".....", ".#...", ".#...", ".#...", "....."}},
        {"diagonal", {0, 0}, {3, 3}, {"#....", ".#...", "..#..", ".....", "....."}},
        {"a single point", {2, 2}, {2, 2}, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        EXPECT_EQ(Line(1, k.from, k.to, 5), k.want);
    }
}

TEST(Line, AWidePenCentresItsWidthOnTheLine) {
    // A 2-pixel pen covers the point and the one before it in both directions. The path runs over
    // columns 1-4 of row 2, so columns 0-4 of rows 1-2 are inked.
    EXPECT_EQ(Line(2, {1, 2}, {5, 2}), (std::vector<std::string>{".......", "#####..", "#####..", ".......",
                                                                 ".......", ".......", "......."}));
    // A 3-pixel pen reaches one pixel to each side. The path runs over rows 1-3, which gives rows
    // 0-4 and columns 2-4.
    EXPECT_EQ(Line(3, {3, 1}, {3, 4}), (std::vector<std::string>{"..###..", "..###..", "..###..", "..###..",
                                                                 "..###..", ".......", "......."}));
}

TEST(Line, MovesTheCurrentPositionAndANullPenDrawsNothing) {
    Canvas c(4, 1);
    // The -1 values show that MoveToEx really reports the old position, which is (0, 0) in a new
    // DC.
    POINT previous{-1, -1};
    MoveToEx(c.dc(), 3, 0, &previous);
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    // The null pen leaves no ink, but the position still moves from 3 to 0, as the next MoveToEx
    // reports.
    LineTo(c.dc(), 0, 0);
    EXPECT_EQ(c.Picture(Legend()), std::vector<std::string>{"...."});
    MoveToEx(c.dc(), 1, 0, &previous);
    EXPECT_EQ(previous.x, 0);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    LineTo(c.dc(), 3, 0);
    EXPECT_EQ(c.Picture(Legend()), std::vector<std::string>{".##."});
}

TEST(RectangleShape, OutlinesWithThePenAndFillsWithTheBrush) {
    struct Case {
        const char* what;
        int pen;
        int penWidth;
        int brush;
        std::vector<std::string> want;
    };
    // The rectangle (1, 1)-(7, 6) has its outline on columns 1 and 6 and rows 1 and 5. Without a
    // pen the fill stops at column 5 and row 4. The 2-pixel outline covers columns 0-1 and 5-6, so
    // it reaches outside the rectangle.
    const Case cases[] = {
        {"pen and brush",
         BLACK_PEN,
         1,
         BLACK_BRUSH,
         {"++++++++", "+######+", "+######+", "+######+", "+######+", "+######+", "++++++++"}},
        {"hollow brush",
         BLACK_PEN,
         1,
         NULL_BRUSH,
         {"++++++++", "+######+", "+#++++#+", "+#++++#+", "+#++++#+", "+######+", "++++++++"}},
        {"no outline: the fill ends one pixel short",
         NULL_PEN,
         1,
         BLACK_BRUSH,
         {"++++++++", "+#####++", "+#####++", "+#####++", "+#####++", "++++++++", "++++++++"}},
        {"2-pixel outline",
         BLACK_PEN,
         2,
         NULL_BRUSH,
         {"#######+", "#######+", "##+++##+", "##+++##+", "#######+", "#######+", "++++++++"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas c(8, 7, false, kGrey);
        // The stock pen is one pixel wide, so only wider outlines need a pen of their own. A null
        // pen here means that the stock one is used and that there is nothing to delete later.
        HPEN pen = k.penWidth > 1 ? CreatePen(PS_SOLID, k.penWidth, kBlack) : nullptr;
        HGDIOBJ oldPen = SelectObject(c.dc(), pen != nullptr ? pen : GetStockObject(k.pen));
        HGDIOBJ oldBrush = SelectObject(c.dc(), GetStockObject(k.brush));
        EXPECT_TRUE(Rectangle(c.dc(), 1, 1, 7, 6));
        EXPECT_EQ(c.Picture(Legend()), k.want);
        // The old objects go back before the pen is deleted, because a pen should not be deleted
        // while it is selected.
        SelectObject(c.dc(), oldPen);
        SelectObject(c.dc(), oldBrush);
        if (pen != nullptr) {
            DeleteObject(pen);
        }
    }
}

TEST(FillRectShape, FillsLeftAndTopButNotRightAndBottomEdges) {
    Canvas c(4, 3);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT rc{1, 0, 3, 2};
    EXPECT_NE(FillRect(c.dc(), &rc, red), 0);
    EXPECT_EQ(c.Picture(Legend()), (std::vector<std::string>{".rr.", ".rr.", "...."}));
    // Right and bottom lie before left and top. FillRect does not swap them, so the rectangle
    // counts as empty and the picture stays the same.
    RECT inverted{3, 3, 0, 0};
    FillRect(c.dc(), &inverted, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(c.dc(), &rc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(c.Picture(Legend()), (std::vector<std::string>{".rr.", ".rr.", "...."}));
    // A null handle is an error and returns 0, unlike the hollow stock brush above, which is a
    // valid brush that paints nothing.
    EXPECT_EQ(FillRect(c.dc(), &rc, nullptr), 0);
    DeleteObject(red);
}
