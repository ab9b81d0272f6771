/*
 * Checks the state of device contexts and the lifetime of the GDI objects selected into them. The
 * tests create a DC, select bitmaps, pens, brushes or fonts, and compare the handles, values and
 * pixels that come back. SelectObject answers the previous object, and tests use that both to
 * inspect a DC's defaults and to put them back before deleting their own objects. Stale handles,
 * sizes out of range and unknown modes must give a failure value. The last test draws through a
 * window DC onto a plain surface.
 */
#include <gtest/gtest.h>

#include "platform/base/Geometry.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// GetObject answers the number of bytes it filled in, so a handle that is not a live bitmap fails
// the expectation here and the caller gets a zeroed description.
BITMAP Describe(HGDIOBJ hbm) {
    BITMAP bm{};
    EXPECT_EQ(GetObject(hbm, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    return bm;
}

}  // namespace

TEST(MemoryDc, StartsWithBlackTextOnWhiteOpaqueAndAOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));

    // The DC's first bitmap can be reached only by selecting another one in its place, so this one
    // exists to push it out.
    HBITMAP mine = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ original = SelectObject(dc, mine);
    BITMAP bm = Describe(original);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    // The defaults are compared by handle, so a new DC must hold the stock objects themselves and
    // not equal copies.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    HFONT font = CreateFont(12, 6, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));

    // Selecting the previous objects back answers the ones this test made.
    EXPECT_EQ(SelectObject(dc, original), mine);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    // By now the DC holds its original objects again, so none of these is selected when it is
    // deleted.
    for (HGDIOBJ obj : {static_cast<HGDIOBJ>(mine), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush),
                        static_cast<HGDIOBJ>(font)}) {
        EXPECT_TRUE(DeleteObject(obj));
    }
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(MemoryDc, SettersAnswerThePreviousValueAndRefuseUnknownModes) {
    Canvas c(1, 1);
    EXPECT_EQ(SetTextColor(c.dc(), kRed), kBlack);
    EXPECT_EQ(SetTextColor(c.dc(), kBlue), kRed);
    EXPECT_EQ(SetBkColor(c.dc(), kGreen), kWhite);
    EXPECT_EQ(SetBkColor(c.dc(), kBlue), kGreen);
    EXPECT_EQ(SetBkMode(c.dc(), TRANSPARENT), OPAQUE);
    // 7 is not a background mode: the call answers 0 and, as the next line shows, leaves
    // TRANSPARENT in place.
    EXPECT_EQ(SetBkMode(c.dc(), 7), 0);
    EXPECT_EQ(GetBkMode(c.dc()), TRANSPARENT);
    EXPECT_EQ(SetStretchBltMode(c.dc(), COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(c.dc(), 0), 0);
    // The answer COLORONCOLOR proves that the refused mode 0 changed nothing.
    EXPECT_EQ(SetStretchBltMode(c.dc(), HALFTONE), COLORONCOLOR);
}

TEST(MemoryDc, DeviceCapsAreThoseOfA32BitScreenAt96Dpi) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    DeleteDC(dc);
    // The handle is stale here, and a query through it answers 0 instead of the earlier 32.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
}

TEST(CompatibleBitmap, IsMonochromeOnlyForAMemoryDcHoldingAMonochromeBitmap) {
    HDC fresh = CreateCompatibleDC(nullptr);
    Canvas colour(2, 2);
    Canvas mono(2, 2, true);
    HDC screen = CDeviceContext::CreateOnSurface(CSurface::Create(8, 8, false), POINT{0, 0},
                                                 CRegionData(RECT{0, 0, 8, 8}));
    struct Case {
        const char* what;
        HDC dc;
        int bits;
    };
    // A new memory DC still holds its 1 x 1 monochrome bitmap, so a bitmap made compatible with it
    // has 1 bit per pixel. For a colour bitmap, select a colour bitmap first or ask a window DC.
    for (const Case& k : {Case{"new memory DC", fresh, 1}, Case{"colour memory DC", colour.dc(), 32},
                          Case{"monochrome memory DC", mono.dc(), 1}, Case{"window DC", screen, 32}}) {
        SCOPED_TRACE(k.what);
        HBITMAP hbm = CreateCompatibleBitmap(k.dc, 5, 3);
        BITMAP bm = Describe(hbm);
        EXPECT_EQ(bm.bmBitsPixel, k.bits);
        EXPECT_EQ(bm.bmWidth, 5);
        EXPECT_EQ(bm.bmHeight, 3);
        DeleteObject(hbm);
    }
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 3), nullptr);
    DeleteDC(fresh);
    DeleteDC(screen);
}

TEST(CreateBitmap, DescribesItsSizeDepthAndRowBytes) {
    struct Case {
        int width;
        int height;
        UINT bits;
        LONG wantWidth;
        LONG wantHeight;
        WORD wantBits;
        LONG wantRowBytes;
    };
    // Monochrome rows are rounded up to 16 bits: 17 pixels need 32 bits, so 4 bytes, and 16 pixels
    // need 2. At 32 bits, 3 pixels take 12 bytes with no padding. A width or height of 0 gives a 1
    // x 1 monochrome bitmap, even where 32 bits were asked for.
    for (const Case& k :
         {Case{17, 2, 1, 17, 2, 1, 4}, Case{16, 1, 1, 16, 1, 1, 2}, Case{3, 5, 32, 3, 5, 32, 12},
          Case{0, 5, 32, 1, 1, 1, 2}, Case{5, 0, 1, 1, 1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << "x" << k.bits);
        HBITMAP hbm = CreateBitmap(k.width, k.height, 1, k.bits, nullptr);
        BITMAP bm = Describe(hbm);
        EXPECT_EQ(bm.bmWidth, k.wantWidth);
        EXPECT_EQ(bm.bmHeight, k.wantHeight);
        EXPECT_EQ(bm.bmBitsPixel, k.wantBits);
        EXPECT_EQ(bm.bmWidthBytes, k.wantRowBytes);
        EXPECT_EQ(bm.bmPlanes, 1);
        DeleteObject(hbm);
    }
    // Depths other than 1 and 32 are not taken on trust: 16 bits gives null, and so do two planes,
    // a negative width, and a size that would need 40 billion bytes.
    EXPECT_EQ(CreateBitmap(4, 4, 1, 16, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), sizeof(BITMAP), nullptr), 0);
}

TEST(CreateBitmap, TakesMonochromeRowsPaddedTo16BitsAnd32BitPixelsInBgrOrder) {
    // Two rows of 10 pixels: 1100000001 and 0011111100, each in two bytes.
    const BYTE monoBits[] = {0xC0, 0x40, 0x3F, 0x00};
    // The highest bit is the leftmost pixel: 0xC0, 0x40 is 11000000 01000000, and the last six
    // bits only fill the row up to 16.
    HBITMAP mono = CreateBitmap(10, 2, 1, 1, monoBits);
    const BYTE colourBits[] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x77};
    HBITMAP colour = CreateBitmap(2, 1, 1, 32, colourBits);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    std::string rows[2];
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            // A set bit reads back as white and a clear one as another colour, since no text or
            // background colour was changed on this DC.
            rows[y] += GetPixel(dc, x, y) == kWhite ? '1' : '0';
        }
    }
    EXPECT_EQ(rows[0], "1100000001");
    EXPECT_EQ(rows[1], "0011111100");
    SelectObject(dc, colour);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    // The fourth byte is not part of the colour.
    EXPECT_EQ(GetPixel(dc, 1, 0), kBlue);
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteDC(dc);
}

TEST(GdiObjects, AStaleHandleIsRefusedEverywhere) {
    HBITMAP hbm = CreateBitmap(2, 2, 1, 32, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    ASSERT_TRUE(DeleteObject(hbm));
    ASSERT_TRUE(DeleteObject(pen));
    // The second deletion must fail, and the calls below must reject the old handle value as well.
    EXPECT_FALSE(DeleteObject(hbm));
    EXPECT_EQ(GetObjectType(hbm), 0u);
    EXPECT_EQ(GetObject(hbm, sizeof(BITMAP), nullptr), 0);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, hbm), nullptr);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    // A DC is not an object to delete, and stock objects survive deletion.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    DeleteDC(dc);
    // Null is a valid argument here and gives a memory DC, but a deleted DC must not be treated
    // like null.
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
}

TEST(GdiObjects, AnObjectDeletedWhileSelectedStillDrawsUntilDeselected) {
    Canvas c(3, 1);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(c.dc(), red);
    // Deletion succeeds although the brush is selected. The DC can go on painting with it, and
    // deselecting still answers the old handle value.
    ASSERT_TRUE(DeleteObject(red));
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 3, 1, PATCOPY));
    EXPECT_EQ(c.At(2, 0), kRed);
    EXPECT_EQ(SelectObject(c.dc(), old), red);
}

TEST(GdiObjects, OneBitmapSelectedIntoTwoDcsIsSharedByBoth) {
    HBITMAP shared = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HGDIOBJ old1 = SelectObject(first, shared);
    HGDIOBJ old2 = SelectObject(second, shared);
    // A non-null answer shows that the second DC took the bitmap while the first still held it.
    ASSERT_NE(old2, nullptr);
    PatBlt(first, 0, 0, 4, 4, BLACKNESS);
    RECT rc{1, 1, 2, 2};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(second, &rc, red);
    // Each DC reads what the other drew: the red pixel came through second and the black
    // background through first, so both work on the same pixels.
    EXPECT_EQ(GetPixel(first, 1, 1), kRed);
    EXPECT_EQ(GetPixel(second, 0, 0), kBlack);
    SelectObject(first, old1);
    SelectObject(second, old2);
    DeleteObject(red);
    DeleteObject(shared);
    DeleteDC(first);
    DeleteDC(second);
}

TEST(GdiObjects, SystemColoursHaveAFixedButtonFace) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(brush, nullptr);
    Canvas c(2, 1);
    RECT rc{0, 0, 2, 1};
    FillRect(c.dc(), &rc, brush);
    EXPECT_EQ(c.At(1, 0), face);
    // The system's brush is not the caller's to delete.
    DeleteObject(brush);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(WindowDc, DrawsOnItsSurfaceAtItsOriginInsideItsClip) {
    auto surface = CSurface::Create(8, 7, false);
    // An L-shaped visible area: the window's top row and left column of a 4 x 4 client at (3, 2).
    CRegionData visible =
        CRegionData::Combine(CRegionData(RECT{3, 2, 7, 3}), CRegionData(RECT{3, 2, 4, 6}), RGN_OR);
    // Both rectangles are in surface coordinates. The origin (3, 2) is subtracted for the caller,
    // so their bounds (3, 2) to (7, 6) come back from GetClipBox as (0, 0) to (4, 4).
    HDC dc = CDeviceContext::CreateOnSurface(surface, POINT{3, 2}, visible);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    CRect box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 4, 4));
    HBITMAP hbm = CreateBitmap(1, 1, 1, 32, nullptr);
    // A window DC draws on its surface and does not accept a bitmap, so the selection answers
    // null.
    EXPECT_EQ(SelectObject(dc, hbm), nullptr);

    // WHITENESS, on a surface that starts black.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, 0x00FF0062));
    EXPECT_EQ(Lit(*surface), (std::vector<std::string>{"........", "........", "...####.", "...#....",
                                                       "...#....", "...#....", "........"}));
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    // (1, 1) lies inside the clip box but outside the L, and reading there gives CLR_INVALID
    // rather than the black of the surface.
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    DeleteObject(hbm);
    DeleteDC(dc);
}
