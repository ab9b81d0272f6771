/*
 * Checks region arithmetic by asking about single points. Shape samples a grid with PtInRegion and
 * returns a text picture, so the tests compare the covered points and not how a region is stored.
 * The return codes tell empty, single-rectangle and complex regions apart, and GetRgnBox adds the
 * bounding box. The tests cover combining, moving, rounded corners, failed calls and building a
 * shape from a pixel mask.
 */
#include <gtest/gtest.h>

#include "platform/base/Geometry.h"
#include "platform/gdi/Gdi.h"

namespace {

// '#' for every point of the grid inside the region.
std::vector<std::string> Shape(HRGN rgn, int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += PtInRegion(rgn, x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(Region, CombiningTwoOverlappingRectangles) {
    struct Case {
        const char* mode;
        int op;
        int type;
        std::vector<std::string> want;
    };
    // The squares cover 0-3 and 2-5 in both directions and share the 2 x 2 block at (2, 2). AND
    // leaves just that block, which is one rectangle and so SIMPLEREGION. COPY takes the first
    // operand and ignores the second.
    const Case cases[] = {
        {"AND", RGN_AND, SIMPLEREGION, {"......", "......", "..##..", "..##..", "......", "......"}},
        {"OR", RGN_OR, COMPLEXREGION, {"####..", "####..", "######", "######", "..####", "..####"}},
        {"XOR", RGN_XOR, COMPLEXREGION, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
        {"DIFF", RGN_DIFF, COMPLEXREGION, {"####..", "####..", "##....", "##....", "......", "......"}},
        {"COPY", RGN_COPY, SIMPLEREGION, {"####..", "####..", "####..", "####..", "......", "......"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        HRGN a = CreateRectRgn(0, 0, 4, 4);
        HRGN b = CreateRectRgn(2, 2, 6, 6);
        // CombineRgn writes into an existing region, so the result handle has to be created first,
        // even if it is empty.
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, a, b, k.op), k.type);
        EXPECT_EQ(Shape(result, 6, 6), k.want);
        // The operands stay as they were.
        EXPECT_EQ(Shape(b, 6, 6)[5], "..####");
        for (HRGN r : {a, b, result}) {
            DeleteObject(r);
        }
    }
}

TEST(Region, EmptyResultsAndBadHandlesAreReported) {
    HRGN a = CreateRectRgn(0, 0, 2, 2);
    HRGN b = CreateRectRgn(5, 5, 7, 7);
    HRGN result = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), NULLREGION);
    // The box starts with ones, so reading 0 afterwards proves that the call wrote to it.
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetRgnBox(result, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    // 9 is none of the combine modes, while all three handles are still valid, so the mode alone
    // causes the error.
    EXPECT_EQ(CombineRgn(result, a, b, 9), ERROR);
    // From here on b is a stale handle, and combining, hit testing and moving must each report
    // failure for it.
    DeleteObject(b);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_OR), ERROR);
    EXPECT_FALSE(PtInRegion(b, 5, 5));
    EXPECT_EQ(OffsetRgn(b, 1, 1), ERROR);
    DeleteObject(a);
    DeleteObject(result);
}

TEST(Region, ARectangleRegionHasItsLeftAndTopEdgesAndNormalisesItsCorners) {
    // The corners are given in reverse and are sorted to (1, 1)-(4, 3). The right and bottom edges
    // are left out, which leaves columns 1-3 and rows 1-2.
    HRGN rgn = CreateRectRgn(4, 3, 1, 1);
    EXPECT_EQ(Shape(rgn, 5, 4), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
    EXPECT_EQ(OffsetRgn(rgn, 1, -1), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    // Moving (1, 1)-(4, 3) by (1, -1) gives (2, 0)-(5, 2).
    EXPECT_EQ(box, CRect(2, 0, 5, 2));
    DeleteObject(rgn);
}

TEST(Region, ARoundedRectangleCutsItsCornersAlongTheCornerEllipse) {
    // The corner ellipse has radius 4 around (4, 4). The centres of row 0 lie 3.5 above it, which
    // leaves a half width of about 1.9, so the row starts at column 2. In row 1 the half width is
    // about 3.1 and the row starts at column 1.
    HRGN rgn = CreateRoundRectRgn(0, 0, 10, 8, 8, 8);
    EXPECT_EQ(Shape(rgn, 10, 8),
              (std::vector<std::string>{"..######..", ".########.", "##########", "##########", "##########",
                                        "##########", ".########.", "..######.."}));
    CRect box;
    // The cut corners make the region complex, yet its box is still the full rectangle.
    EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 8));
    DeleteObject(rgn);

    // A corner ellipse under 2 pixels is no rounding at all.
    HRGN square = CreateRoundRectRgn(0, 0, 4, 3, 1, 1);
    EXPECT_EQ(Shape(square, 4, 3), (std::vector<std::string>(3, "####")));
    DeleteObject(square);
}

TEST(Region, ARoundedRectangleIsSymmetricAtEverySize) {
    // The sizes mix odd and even, because rounding a half size could cut one side more than the
    // other.
    for (int w : {3, 6, 9, 20}) {
        for (int h : {2, 5, 12}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            HRGN rgn = CreateRoundRectRgn(0, 0, 21, 15, w, h);
            std::vector<std::string> shape = Shape(rgn, 21, 15);
            for (int y = 0; y < 15; ++y) {
                EXPECT_EQ(shape[y], std::string(shape[y].rbegin(), shape[y].rend()));
                EXPECT_EQ(shape[y], shape[14 - y]);
            }
            // The tallest corner reaches 6 rows in from the top and bottom, so row 7 is full width
            // at each size.
            EXPECT_EQ(shape[7], std::string(21, '#'));
            // The widest corner ellipse takes 10 columns on each side of 21, which leaves column
            // 10 in the top row.
            EXPECT_EQ(shape[0][10], '#');
            DeleteObject(rgn);
        }
    }
}

TEST(Region, AShapeMadeFromAMaskRowByRowHitsExactlyItsPixels) {
    const std::vector<std::string> mask{"..####..", ".######.", "###..###",
                                        "##....##", "###..###", ".##..##."};
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < static_cast<int>(mask.size()); ++y) {
        // The loop has no step of its own: x moves by one over a gap and jumps to the end of a
        // run. Row 2, "###..###", gives the runs 0-3 and 5-8, with the end left out.
        for (int x = 0; x < 8;) {
            if (mask[y][x] != '#') {
                ++x;
                continue;
            }
            int end = x;
            while (end < 8 && mask[y][end] == '#') {
                ++end;
            }
            HRGN run = CreateRectRgn(x, y, end, y + 1);
            // The shape is both the first operand and the result, so the union grows run by run.
            CombineRgn(shape, shape, run, RGN_OR);
            DeleteObject(run);
            x = end;
        }
    }
    EXPECT_EQ(Shape(shape, 8, 6), mask);
    CRect box;
    EXPECT_EQ(GetRgnBox(shape, &box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 8, 6));
    DeleteObject(shape);
}
