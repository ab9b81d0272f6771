/*
 * Checks which pixels BitBlt, StretchBlt and other drawing calls change when source, destination
 * or clip cut the operation down. Small canvases are painted from characters, drawn onto each
 * other and read back as characters, so an expected result is a literal picture. One test draws
 * through a DC made on a surface with a two-part clip and inspects the surface itself. The stretch
 * tests fix which source pixel each destination pixel takes, and that some extreme or negative
 * sizes are refused.
 */
#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// A 2 x 2 source: r g / b #.
class Source : public Canvas {
public:
    Source() : Canvas(2, 2) { Paint({"rg", "b#"}, Colours()); }
};

}  // namespace

TEST(Clipping, ABlitOverAnyEdgeOfTheDestinationDrawsOnlyTheInsidePart) {
    Source src;
    struct Case {
        const char* edge;
        int x;
        int y;
        std::vector<std::string> want;
    };
    // With x = -1 source column 0 falls off the left edge and column 1, g over #, lands in column
    // 0; y = 1 puts it in rows 1 and 2. A blit that misses the destination completely still has to
    // return TRUE.
    const Case cases[] = {
        {"left", -1, 1, {"...", "g..", "#..", "..."}},
        {"top", 1, -1, {".b#", "...", "...", "..."}},
        {"right", 2, 1, {"...", "..r", "..b", "..."}},
        {"bottom", 0, 3, {"...", "...", "...", "rg."}},
        {"top left corner", -1, -1, {"#..", "...", "...", "..."}},
        {"bottom right corner", 2, 3, {"...", "...", "...", "..r"}},
        {"far outside", 10, -10, {"...", "...", "...", "..."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edge);
        Canvas dst(3, 4);
        EXPECT_TRUE(BitBlt(dst.dc(), k.x, k.y, 2, 2, src.dc(), 0, 0, SRCCOPY));
        EXPECT_EQ(dst.Picture(Legend()), k.want);
    }
}

TEST(Clipping, SourcePixelsOutsideTheSourceBitmapLeaveTheDestinationAsItWas) {
    Source src;
    struct Case {
        const char* edge;
        int sx;
        int sy;
        std::vector<std::string> want;
    };
    // The blit asks for 3 x 3 pixels of a 2 x 2 source. With sx = -1 destination column 0 has no
    // source pixel and keeps its grey '+', while r g moves to columns 1 and 2.
    const Case cases[] = {
        {"left", -1, 0, {"+rg", "+b#", "+++"}}, {"top", 0, -1, {"+++", "rg+", "b#+"}},
        {"right", 1, 0, {"g++", "#++", "+++"}}, {"bottom", 0, 1, {"b#+", "+++", "+++"}},
        {"all", 5, 5, {"+++", "+++", "+++"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edge);
        Canvas dst(3, 3, false, kGrey);
        EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 3, 3, src.dc(), k.sx, k.sy, SRCCOPY));
        EXPECT_EQ(dst.Picture(Legend()), k.want);
    }
}

TEST(Clipping, ADrawingOperationNeverLeavesTheDcsClip) {
    auto surface = CSurface::Create(6, 4, false);
    // Two separate visible parts of a window whose client starts at (1, 1).
    CRegionData visible =
        CRegionData::Combine(CRegionData(RECT{1, 1, 3, 3}), CRegionData(RECT{4, 2, 6, 4}), RGN_OR);
    // The clip region is given in surface coordinates, but drawing uses client coordinates: client
    // (0, 0) is surface (1, 1).
    HDC dc = CDeviceContext::CreateOnSurface(surface, POINT{1, 1}, visible);
    Source src;
    HPEN pen = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SetBkColor(dc, kWhite);

    // The surface's lit pixels; the surface is blackened again for the next drawing.
    auto picture = [&] {
        // The rows must be taken before the surface is blackened. Blackening goes through the same
        // clipped DC, so a pixel lit outside the clip would stay lit and fail the following checks
        // too.
        std::vector<std::string> rows = Lit(*surface);
        PatBlt(dc, -1, -1, 10, 10, BLACKNESS);
        return rows;
    };
    const std::vector<std::string> all{"......", ".##...", ".##.##", "....##"};
    PatBlt(dc, -1, -1, 10, 10, 0x00FF0062);
    EXPECT_EQ(picture(), all);
    // One red source pixel is stretched over everything; Lit shows any colour but black as '#', so
    // the expected picture is the same.
    StretchBlt(dc, -1, -1, 10, 10, src.dc(), 0, 0, 1, 1, SRCCOPY);
    EXPECT_EQ(picture(), all);
    RECT rc{-5, -5, 20, 20};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(picture(), all);
    // Client rows -1 to 4 are surface rows 0 to 5, so together the lines cross the whole surface,
    // including the gap between the two parts.
    for (int y = -1; y < 5; ++y) {
        MoveToEx(dc, -3, y, nullptr);
        LineTo(dc, 9, y);
    }
    EXPECT_EQ(picture(), all);

    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST(Stretch, PicksTheNearestSourcePixelForEveryDestinationPixel) {
    Canvas src(3, 1);
    src.Paint({"rgb"}, Colours());
    struct Case {
        const char* what;
        int cx;
        std::string want;
    };
    // The results match taking the source pixel under the centre of each destination pixel. For
    // five of three, (2x + 1) * 3 / 10 rounded down gives 0, 0, 1, 2, 2, which is rrgbb; for one
    // of three, 3 / 2 gives 1, which is g.
    const Case cases[] = {
        {"same size", 3, "rgb"},  {"doubled", 6, "rrggbb"},  {"five of three", 5, "rrgbb"},
        {"one of three", 1, "g"}, {"two of three", 2, "rb"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The three modes must agree: shrinking mixes no colours, not even with HALFTONE.
        for (int mode : {BLACKONWHITE, COLORONCOLOR, HALFTONE}) {
            Canvas dst(k.cx, 2);
            SetStretchBltMode(dst.dc(), mode);
            EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, k.cx, 2, src.dc(), 0, 0, 3, 1, SRCCOPY));
            EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>(2, k.want));
        }
    }
}

TEST(Stretch, ASourcePartlyOutsideItsBitmapStretchesOnlyWhatExists) {
    Canvas src(2, 1);
    src.Paint({"rg"}, Colours());
    Canvas dst(6, 1, false, kGrey);
    // Source columns 1 to 3 of a 2-wide bitmap: only column 1 exists.
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 6, 1, src.dc(), 1, 0, 3, 1, SRCCOPY));
    // Each source column covers two destination pixels. Column 1 gives gg, and columns 2 and 3
    // leave the grey as it was.
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{"gg++++"});
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 6, 1, src.dc(), 0, 0, -2, 1, SRCCOPY));
}

TEST(Stretch, AHugeDestinationCostsOnlyWhatIsVisible) {
    Canvas src(2, 1);
    src.Paint({"rg"}, Colours());
    Canvas dst(4, 1);
    // Source column 0 lands left of the destination bitmap, column 1 covers it.
    EXPECT_TRUE(StretchBlt(dst.dc(), -250000000, 0, 500000000, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{"gggg"});
    // This width still fits a 32-bit int but is refused, while the 500000000 above is accepted.
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 2000000000, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
}

TEST(Stretch, ShrinksAndGrowsBothWaysAtOnce) {
    Canvas src(4, 2);
    src.Paint({"rgb#", "+.rg"}, Colours());
    Canvas dst(2, 4);
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 4, src.dc(), 0, 0, 4, 2, SRCCOPY));
    // Columns shrink from 4 to 2 and pick source columns 1 and 3; rows grow from 2 to 4 and repeat
    // each source row twice. So rgb# becomes g# and +.rg becomes .g.
    EXPECT_EQ(dst.Picture(Legend()), (std::vector<std::string>{"g#", "g#", ".g", ".g"}));
}
