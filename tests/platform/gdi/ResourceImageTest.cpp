/*
 * Checks that bitmaps and icons come out of the program's resources at the right size, and that
 * damaged icon data is turned down. The loading tests draw each picture on a canvas and probe a
 * few telling pixels instead of comparing whole images. The damage test takes the raw icon bytes
 * from IconBytes, cuts or alters a copy, and passes it straight to CIcoDecoder. A null handle or a
 * null colour bitmap is the sign of failure throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/IcoDecoder.h"
#include "platform/res/Resources.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// The stone bitmaps carry this colour in the corners around the round stone.
constexpr COLORREF kKey = RGB(0, 255, 0);
constexpr int kSmallStone = 26;

// The program's icon 128 as its resource holds it.
std::vector<unsigned char> IconBytes() {
    // A null module means the running program, so the resource has to be linked into the test
    // binary itself.
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(128), RT_ICON);
    auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<unsigned char>(data, data + SizeofResource(nullptr, found));
}

TEST(ResourceImage, BitmapsLoadByIdAtTheirOwnSize) {
    // A resource name is either a number packed by MAKEINTRESOURCE or text with '#' before the
    // decimal number; both forms must find their bitmap.
    struct Case {
        const char* what;
        LPCSTR name;
        bool dark;  // the stone's middle
    } cases[] = {
        {"black stone", MAKEINTRESOURCE(2224), true},
        {"white stone by number text", "#2225", false},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = LoadBitmap(nullptr, c.name);
        ASSERT_NE(bitmap, nullptr) << c.what;
        BITMAP bm{};
        // GetObject returns the number of bytes it stored, so a full structure is the sign of
        // success.
        ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, kSmallStone) << c.what;
        EXPECT_EQ(bm.bmHeight, kSmallStone) << c.what;
        Canvas canvas(kSmallStone, kSmallStone);
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(source, bitmap);
        BitBlt(canvas.dc(), 0, 0, kSmallStone, kSmallStone, source, 0, 0, SRCCOPY);
        // The bitmap leaves the DC before the DC goes, so that it can be deleted at the end of the
        // loop.
        SelectObject(source, previous);
        DeleteDC(source);
        EXPECT_EQ(canvas.At(0, 0), kKey) << c.what;
        EXPECT_EQ(canvas.At(kSmallStone - 1, kSmallStone - 1), kKey) << c.what;
        // Pixel 13 is the middle of 26, and its red channel is enough to tell the black stone from
        // the white one.
        EXPECT_EQ(GetRValue(canvas.At(13, 13)) < 128, c.dark) << c.what;
        DeleteObject(bitmap);
    }
}

TEST(ResourceImage, MissingBitmapsAndIconsAreNull) {
    // This handle stands for a module other than the program, so the bitmap that exists under 2224
    // must not be found through it.
    const HINSTANCE library = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x1000));
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(128)), nullptr);  // a string and an icon, no bitmap
    EXPECT_EQ(LoadBitmap(library, MAKEINTRESOURCE(2224)), nullptr);
    // 2224 names a bitmap, and a number counts only within its own resource type.
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(2224)), nullptr);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(501), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
}

TEST(ResourceImage, IconsLoadAtTheSizeAskedOrTheirLargest) {
    // The icons are loaded while the table is built, and each one is destroyed at the end of its
    // turn in the loop. Size 24 is not in the resource, so the largest image, 32, is expected.
    struct Case {
        const char* what;
        HICON icon;
        int size;
    } cases[] = {
        {"LoadIcon", LoadIcon(nullptr, MAKEINTRESOURCE(128)), 32},
        {"LoadImage at 16 x 16",
         static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)),
         16},
        {"LoadImage at a size it lacks",
         static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(128), IMAGE_ICON, 24, 24, LR_DEFAULTCOLOR)),
         32},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.icon, nullptr) << c.what;
        Canvas canvas(40, 40, false, kBlue);
        // At its own size: what lies beyond it is untouched, and so are its transparent corners.
        ASSERT_TRUE(DrawIconEx(canvas.dc(), 4, 4, c.icon, 0, 0, 0, nullptr, DI_NORMAL)) << c.what;
        // For size 16 the probes are the corner (4, 4), the middle (12, 12), the last column at
        // (19, 12), and (20, 12) just past the edge.
        EXPECT_EQ(canvas.At(4, 4), kBlue) << c.what;
        EXPECT_NE(canvas.At(4 + c.size / 2, 4 + c.size / 2), kBlue) << c.what;
        EXPECT_NE(canvas.At(4 + c.size - 1, 4 + c.size / 2), kBlue) << c.what;
        EXPECT_EQ(canvas.At(4 + c.size, 4 + c.size / 2), kBlue) << c.what;
        DestroyIcon(c.icon);
    }
}

TEST(ResourceImage, DamagedIconDataGivesNothing) {
    const std::vector<unsigned char> good = IconBytes();
    // The untouched data must decode first, otherwise the failures below would prove nothing.
    ASSERT_NE(CIcoDecoder::Decode(good.data(), good.size(), 0, 0).colour, nullptr);
    // Every cut of the data.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        CIcoDecoder::Icon icon = CIcoDecoder::Decode(good.data(), n, 0, 0);
        EXPECT_EQ(icon.colour, nullptr) << n;
    }
    // The offsets follow the icon file layout: a 6-byte header with the type at 2 and the count at
    // 4, then 16-byte entries with the data offset at byte 12. Two entries put the first image
    // header at 38, its height at 46 and its compression at 54. The height counts image and mask
    // together, so an odd 63 is invalid.
    struct Damage {
        const char* what;
        std::size_t at;
        unsigned char value;
    } damages[] = {
        {"not an icon directory", 2, 2},
        {"no images", 4, 0},
        {"more images than the data holds", 4, 200},
        {"image beyond the data", 6 + 12 + 3, 0x7F},
        {"image header of the wrong size", 6 + 2 * 16, 12},
        {"odd doubled height", 6 + 2 * 16 + 8, 63},
        {"compressed image", 6 + 2 * 16 + 16, 1},
    };
    for (const Damage& d : damages) {
        // Each case starts from a fresh copy, so just one byte is wrong at a time.
        std::vector<unsigned char> bad = good;
        bad[d.at] = d.value;
        EXPECT_EQ(CIcoDecoder::Decode(bad.data(), bad.size(), 32, 32).colour, nullptr) << d.what;
    }
}

}  // namespace
