/*
 * Checks how block transfers combine pixels: the raster operation codes, the colour rules between
 * monochrome and colour bitmaps, pattern brushes, and copies within one bitmap. The raster tests
 * use one-pixel colours with mixed bits and compare the result with the same formula written in
 * C++. The monochrome tests give the source and destination DCs different text and background
 * colours, so the picture shows which DC's colours were used. The pattern brush test works
 * directly on a surface, because it needs a DC whose origin is not the surface's corner.
 */
#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// The source and destination colours contain all four pairings of a source and a destination bit,
// so AND, OR and XOR cannot be mistaken for each other. In the red channel 0x12 and 0x3C give
// 0x10, 0x3E and 0x2E.
constexpr COLORREF kS = RGB(0x12, 0xF0, 0x5A);
constexpr COLORREF kD = RGB(0x3C, 0x0F, 0xA5);
constexpr COLORREF kP = RGB(0x66, 0xCC, 0x99);

}  // namespace

TEST(RasterOperation, CombinesPatternSourceAndDestinationBitByBit) {
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF want;
    };
    // A COLORREF keeps its top byte clear, so the inverted colours are cut to 24 bits. The last
    // entry selects per bit: a source bit of 1 gives D, a source bit of 0 gives P.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, kS},
        {"SRCAND", SRCAND, kS & kD},
        {"SRCPAINT", SRCPAINT, kS | kD},
        {"SRCINVERT", SRCINVERT, kS ^ kD},
        {"BLACKNESS", BLACKNESS, 0},
        {"PATCOPY", PATCOPY, kP},
        {"DSTINVERT", 0x00550009, ~kD & 0xFFFFFF},
        {"NOTSRCCOPY", 0x00330008, ~kS & 0xFFFFFF},
        {"PATINVERT", 0x005A0049, kP ^ kD},
        {"WHITENESS", 0x00FF0062, 0xFFFFFF},
        // P ^ (S & (D ^ P)): any code works through its truth table.
        {"PSDPxax", 0x00B8074A, kP ^ (kS & (kD ^ kP))},
    };
    Canvas src(1, 1, false, kS);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas dst(2, 1, false, kD);
        HBRUSH brush = CreateSolidBrush(kP);
        HGDIOBJ old = SelectObject(dst.dc(), brush);
        EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, k.rop));
        EXPECT_EQ(dst.At(0, 0), k.want);
        // The transfer is one pixel wide, so the second pixel must keep its colour whatever the
        // code.
        EXPECT_EQ(dst.At(1, 0), kD);
        // The old brush goes back first, since a GDI object should not be deleted while it is
        // selected in a DC.
        SelectObject(dst.dc(), old);
        DeleteObject(brush);
    }
}

TEST(RasterOperation, PatBltUsesTheSelectedBrushAndRefusesSourceCodes) {
    Canvas c(3, 1, false, kD);
    HBRUSH brush = CreateSolidBrush(kP);
    HGDIOBJ old = SelectObject(c.dc(), brush);
    EXPECT_TRUE(PatBlt(c.dc(), 1, 0, 2, 1, PATCOPY));
    // SRCCOPY needs a source and PatBlt has none to offer.
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(c.At(0, 0), kD);
    EXPECT_EQ(c.At(2, 0), kP);
    // A hollow brush leaves the pattern codes nothing to draw.
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    // Drawing nothing still counts as success here; only the pixels show that the brush was
    // hollow.
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 3, 1, PATCOPY));
    EXPECT_EQ(c.At(0, 0), kD);
    // BLACKNESS does not depend on the pattern, so it fills even with the hollow brush selected.
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 3, 1, BLACKNESS));
    EXPECT_EQ(c.At(0, 0), kBlack);
    SelectObject(c.dc(), old);
    DeleteObject(brush);
}

TEST(RasterOperation, BitBltWithoutAUsableSourceFailsWhenTheCodeNeedsOne) {
    Canvas c(2, 2, false, kD);
    EXPECT_FALSE(BitBlt(c.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(c.dc(), 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(c.At(1, 1), kBlack);
    // The code needs no source, so the negative width is what makes this call fail.
    EXPECT_FALSE(BitBlt(c.dc(), 0, 0, -1, 2, nullptr, 0, 0, BLACKNESS));
}

TEST(MonoRule, ColourToMonoGivesWhiteExactlyWhereTheSourceHasTheSourceDcsBackground) {
    Canvas src(4, 1);
    src.Set(0, 0, kGreen);
    src.Set(1, 0, kRed);
    // One step away from the background green. It must turn black, which shows that the match is
    // exact and not to the nearest colour.
    src.Set(2, 0, RGB(0, 254, 0));
    src.Set(3, 0, kWhite);
    SetBkColor(src.dc(), kGreen);
    SetTextColor(src.dc(), kWhite);
    Canvas dst(4, 1, true, kBlack);
    // The destination's colours play no part.
    SetTextColor(dst.dc(), kWhite);
    SetBkColor(dst.dc(), kBlack);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{".###"});
}

TEST(MonoRule, MonoToColourDrawsZeroInTheTextAndOneInTheBackgroundOfTheDestination) {
    Canvas src(2, 1, true, kBlack);
    src.Set(1, 0, kWhite);
    // Both source colours are green, so any green in the result would mean that the wrong DC's
    // colours were used.
    SetTextColor(src.dc(), kGreen);
    SetBkColor(src.dc(), kGreen);
    Canvas dst(4, 1);
    SetTextColor(dst.dc(), kRed);
    SetBkColor(dst.dc(), kBlue);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY));
    // Only source pixel 0 is read, and it is stretched over columns 2 and 3. Its bit is 0, so both
    // take the text colour and the picture ends in "rr".
    ASSERT_TRUE(StretchBlt(dst.dc(), 2, 0, 2, 1, src.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{"rbrr"});
}

TEST(MonoRule, SolidBrushesOnMonochromeTakeTheNearerOfBlackAndWhite) {
    Canvas mono(2, 1, true, kBlack);
    // The channels average 180 here and about 117 for the dark brush, one on each side of the
    // middle, so the first becomes white and the second black.
    HBRUSH light = CreateSolidBrush(RGB(200, 190, 150));
    HBRUSH dark = CreateSolidBrush(RGB(120, 130, 100));
    RECT left{0, 0, 1, 1};
    RECT right{1, 0, 2, 1};
    FillRect(mono.dc(), &left, light);
    FillRect(mono.dc(), &right, dark);
    EXPECT_EQ(mono.Picture(Legend()), std::vector<std::string>{".#"});
    DeleteObject(light);
    DeleteObject(dark);
}

TEST(PatternBrush, TilesFromTheDcOriginWithMonochromeInTextAndBackgroundColours) {
    // A 2 x 2 checker: 1 0 / 0 1.
    const BYTE bits[] = {0x80, 0x00, 0x40, 0x00};
    // Each row is padded to 16 bits with the leftmost pixel in the highest bit, so 0x80 0x00 reads
    // as 1 0 and 0x40 0x00 as 0 1.
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern.
    DeleteObject(pattern);

    auto surface = CSurface::Create(5, 3, false);
    // The origin (1, 0) puts the DC's column 0 on the surface's column 1.
    HDC dc = CDeviceContext::CreateOnSurface(surface, POINT{1, 0}, CRegionData(RECT{0, 0, 5, 3}));
    SetTextColor(dc, kRed);
    SetBkColor(dc, kBlue);
    RECT rc{0, 0, 4, 3};
    ASSERT_TRUE(FillRect(dc, &rc, brush));
    const std::map<CSurface::Pixel, char> legend{
        {0, '0'}, {CSurface::FromColorRef(kRed), 'r'}, {CSurface::FromColorRef(kBlue), 'b'}};
    std::vector<std::string> rows;
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 5; ++x) {
            // The lookup throws for a colour outside the legend, so a wrong pixel value cannot
            // pass unnoticed.
            row += legend.at(surface->At(x, y));
        }
        rows.push_back(row);
    }
    // Surface column 0 lies outside the rectangle and stays 0. Column 1 is the DC's column 0,
    // where the pattern bit is 1 and gives blue. Tiling from the surface's corner would start with
    // red instead.
    EXPECT_EQ(rows, (std::vector<std::string>{"0brbr", "0rbrb", "0brbr"}));
    DeleteObject(brush);
    DeleteDC(dc);
}

TEST(BitBltOnOneBitmap, CopiesOverlappingAreasAsIfThroughABuffer) {
    Canvas c(6, 1);
    c.Paint({"rgb..."}, Colours());
    // Source columns 0-2 overlap target columns 1-3. Copying in place from left to right would
    // smear the first pixel into "rrrr..".
    ASSERT_TRUE(BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(c.Picture(Legend()), std::vector<std::string>{"rrgb.."});
    // The opposite shift is the case where copying from right to left would smear, so the two
    // calls together rule out a fixed direction.
    ASSERT_TRUE(BitBlt(c.dc(), 0, 0, 3, 1, c.dc(), 1, 0, SRCCOPY));
    EXPECT_EQ(c.Picture(Legend()), std::vector<std::string>{"rgbb.."});
}
