/*
 * Checks how icons are built from a picture and a mask, drawn at several sizes, refused when
 * malformed, and added to image lists. MakeIcon turns two text pictures into an icon handle; the
 * tests draw that icon on a small grey canvas and compare the outcome as a text picture or by
 * single pixels. The grey background matters because a kept destination pixel then differs from
 * both a black and a white one. Each icon is released with DestroyIcon.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// An icon from a colour picture and a mask picture ('1' keeps the destination).
HICON MakeIcon(const std::vector<std::string>& colour, const std::vector<std::string>& mask) {
    // The size comes from the first colour row alone, so the colour rows must be equally long and
    // the mask at least as large.
    const int w = static_cast<int>(colour[0].size());
    const int h = static_cast<int>(colour.size());
    Canvas image(w, h);
    image.Paint(colour, Colours());
    Canvas bits(w, h, true);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bits.Set(x, y, mask[y][x] == '1' ? kWhite : kBlack);
        }
    }
    // Both canvases go away when this function returns, so the icon can be drawn later only
    // because it does not depend on their bitmaps.
    ICONINFO info{TRUE, 0, 0, bits.bitmap(), image.bitmap()};
    return CreateIconIndirect(&info);
}

}  // namespace

TEST(Icon, DrawsItsImageWhereTheMaskIsClearAndKeepsTheDestinationElsewhere) {
    HICON icon = MakeIcon({"r#", "b#"}, {"01", "01"});
    ASSERT_NE(icon, nullptr);
    struct Case {
        const char* what;
        int cx;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"own size", 0, {"r+++", "b+++", "++++", "++++"}},
        {"scaled", 4, {"rr++", "rr++", "bb++", "bb++"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas dst(4, 4, false, kGrey);
        // The DC's own colours play no part.
        SetTextColor(dst.dc(), kRed);
        SetBkColor(dst.dc(), kBlue);
        // A size of 0 without DI_DEFAULTSIZE means the icon's own 2 x 2. With 4, each icon pixel
        // becomes a 2 x 2 block, so the single red pixel covers columns 0-1 of rows 0-1.
        EXPECT_TRUE(DrawIconEx(dst.dc(), 0, 0, icon, k.cx, k.cx, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(dst.Picture(Legend()), k.want);
    }
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, and a second destroy must report that rather than
    // succeed.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icon, ImageOnlyDrawsOpaqueAndAMaskedLightPixelInverts) {
    HICON icon = MakeIcon({".#"}, {"11"});
    Canvas dst(2, 1, false, kGrey);
    DrawIconEx(dst.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // Both mask bits keep the grey, then the image is XORed on: white inverts each channel to 127,
    // black changes nothing.
    EXPECT_EQ(dst.At(0, 0), RGB(127, 127, 127));
    EXPECT_EQ(dst.At(1, 0), kGrey);
    DrawIconEx(dst.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{".#"});
    DestroyIcon(icon);
}

TEST(Icon, DrawIconUsesTheDefaultSizeOf32) {
    HICON icon = MakeIcon({"rb", "gr"}, {"00", "00"});
    Canvas dst(40, 40, false, kGrey);
    EXPECT_TRUE(DrawIcon(dst.dc(), 4, 4, icon));
    // The 2 x 2 image is stretched to 32 x 32, so each pixel covers 16 x 16. Drawn at (4, 4) it
    // ends at column and row 35, and (36, 36) is the first point outside.
    EXPECT_EQ(dst.At(4, 4), kRed);
    EXPECT_EQ(dst.At(35, 4), kBlue);
    EXPECT_EQ(dst.At(4, 35), kGreen);
    EXPECT_EQ(dst.At(35, 35), kRed);
    EXPECT_EQ(dst.At(36, 36), kGrey);
    DestroyIcon(icon);
}

TEST(Icon, IsRefusedWithoutBitmapsOfOneSize) {
    Canvas image(2, 2);
    Canvas mask(3, 2, true);
    // The mask is 3 x 2 and the image 2 x 2.
    ICONINFO uneven{TRUE, 0, 0, mask.bitmap(), image.bitmap()};
    EXPECT_EQ(CreateIconIndirect(&uneven), nullptr);
    ICONINFO noColour{TRUE, 0, 0, mask.bitmap(), nullptr};
    EXPECT_EQ(CreateIconIndirect(&noColour), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    HICON icon = MakeIcon({"r"}, {"0"});
    // An icon is not a GDI object.
    EXPECT_FALSE(DeleteObject(icon));
    // Flags of 0 name neither the image nor the mask, so there is nothing to draw and the call
    // fails.
    EXPECT_FALSE(DrawIconEx(image.dc(), 0, 0, icon, 0, 0, 0, nullptr, 0));
    DestroyIcon(icon);
}

TEST(ImageList, AddsIconsScaledToItsSizeAndDrawsThemMasked) {
    // 4 x 4: left half red and drawn, right half transparent.
    HICON icon = MakeIcon({"rr##", "rr##", "rr##", "rr##"}, {"0011", "0011", "0011", "0011"});
    HIMAGELIST masked = ImageList_Create(2, 2, ILC_COLOR | ILC_MASK, 4, 4);
    HIMAGELIST plain = ImageList_Create(2, 2, ILC_COLOR, 4, 4);
    EXPECT_EQ(ImageList_AddIcon(masked, icon), 0);
    EXPECT_EQ(ImageList_AddIcon(masked, icon), 1);
    EXPECT_EQ(ImageList_AddIcon(plain, icon), 0);
    EXPECT_EQ(ImageList_GetImageCount(masked), 2);

    Canvas dst(4, 2, false, kGrey);
    EXPECT_TRUE(ImageList_Draw(masked, 1, dst.dc(), 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Draw(plain, 0, dst.dc(), 2, 0, ILD_NORMAL));
    // Halving the icon leaves a red column and a transparent one. The masked list keeps the grey
    // there, giving "r+", while the list without a mask draws the black image pixel, giving "r#".
    EXPECT_EQ(dst.Picture(Legend()), (std::vector<std::string>{"r+r#", "r+r#"}));
    // Two icons were added, so the indices are 0 and 1, and 2 is the first one out of range.
    EXPECT_FALSE(ImageList_Draw(masked, 2, dst.dc(), 0, 0, ILD_NORMAL));
    EXPECT_EQ(ImageList_AddIcon(masked, nullptr), -1);

    EXPECT_TRUE(ImageList_Destroy(masked));
    EXPECT_TRUE(ImageList_Destroy(plain));
    EXPECT_EQ(ImageList_GetImageCount(masked), 0);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR, 1, 1), nullptr);
    DestroyIcon(icon);
}
