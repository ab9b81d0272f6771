/*
 * Builds small BMP files in memory and checks what LoadImage and CBmpDecoder::Decode make of them.
 * MakeBmp lays out headers, tables and pixel data, and Variants pairs valid files with the picture
 * expected from them, a list that several tests share. The file-based tests write those bytes into
 * a temporary folder, load them by path and read the bitmap back through a DC as rows of
 * characters. The decoder tests pass bytes directly, often cut short or damaged, and then expect a
 * null result.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gdi/BmpDecoder.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v, low byte first, as BMP headers need. The vector is not grown, so at
// + 1 must already lie inside it.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A BMP file: file header, an info header of infoSize bytes, extra tables (masks, palette),
// then the pixel data.
Bytes MakeBmp(int width, int height, int bpp, std::uint32_t compression, const Bytes& tables,
              const Bytes& bits, std::uint32_t infoSize = 40, std::uint32_t colours = 0) {
    // Starts zeroed, so header fields not set below stay 0. infoSize must be at least 36, because
    // the colour count is written at bytes 46 to 49.
    Bytes b(14 + infoSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Pixel data starts right behind the tables: with the 40-byte header and the 24-byte kPalette
    // that is 14 + 40 + 24 = 78.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + infoSize + tables.size());
    Put32(b, 2, offset + static_cast<std::uint32_t>(bits.size()));
    Put32(b, 10, offset);
    Put32(b, 14, infoSize);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top-down; -2 goes in as 0xFFFFFFFE.
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bpp));
    Put32(b, 30, compression);
    Put32(b, 34, static_cast<std::uint32_t>(bits.size()));
    Put32(b, 46, colours);
    b.insert(b.end(), tables.begin(), tables.end());
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

// Palette entries are blue, green, red, 0.
const Bytes kPalette{0, 0,   0, 0, 255, 255, 255, 0, 0,   0,   255, 0,
                     0, 255, 0, 0, 255, 0,   0,   0, 128, 128, 128, 0};

// The image of every colour variant: r g b over . # + (3 x 2, so rows need padding).
const std::vector<std::string> kPicture{"rgb", ".#+"};

struct Variant {
    const char* name;
    Bytes file;
    std::vector<std::string> picture;
};

// The order matters: other tests take entry 2 (8 bits) and entry 6 (24 bits bottom-up) by index,
// so new variants belong at the end. In the 1 bit file the leftmost pixel is the highest bit: 0xA0
// starts 101, which gives the bottom row .#. and 0x40 starts 010, which gives #.# above it.
std::vector<Variant> Variants() {
    std::vector<Variant> v;
    // Bottom-up rows: first . # + then r g b.
    v.push_back(
        {"1 bit",
         MakeBmp(3, 2, 1, 0, Bytes(kPalette.begin(), kPalette.begin() + 8), {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         {"#.#", ".#."}});
    // Two pixels share a byte, the left one in the high half: 0x10, 0x50 reads as indices 1, 0, 5,
    // which is . # + in kPalette. Two zero bytes pad the row to four.
    v.push_back(
        {"4 bits", MakeBmp(3, 2, 4, 0, kPalette, {0x10, 0x50, 0, 0, 0x23, 0x40, 0, 0}, 40, 6), kPicture});
    // With a colour count of 0 an 8-bit file carries all 256 entries, so the palette is filled up
    // with black to 1024 bytes.
    Bytes fullPalette = kPalette;
    fullPalette.resize(256 * 4, 0);
    v.push_back({"8 bits", MakeBmp(3, 2, 8, 0, fullPalette, {1, 0, 5, 0, 2, 3, 4, 0}), kPicture});
    v.push_back(
        {"8 bits, short palette", MakeBmp(3, 2, 8, 0, kPalette, {1, 0, 5, 0, 2, 3, 4, 0}, 40, 6), kPicture});
    // 0, 3 opens a literal run of three indices (1, 0, 5) and a zero pads it to an even length. 0,
    // 0 ends the row, the pairs 1,2 1,3 1,4 are runs of one pixel, and 0, 1 ends the image.
    v.push_back({"RLE8",
                 MakeBmp(3, 2, 8, 1, kPalette, {0, 3, 1, 0, 5, 0, 0, 0, 1, 2, 1, 3, 1, 4, 0, 0, 0, 1}, 40, 6),
                 kPicture});
    // A run alternates the two halves of its byte, so 2, 0x10 draws indices 1 and 0. The literal
    // run 0, 3 packs 2, 3, 4 into 0x23, 0x40, already an even number of bytes, so no padding
    // follows.
    v.push_back({"RLE4",
                 MakeBmp(3, 2, 4, 2, kPalette, {2, 0x10, 1, 0x50, 0, 0, 0, 3, 0x23, 0x40, 0, 0, 0, 1}, 40, 6),
                 kPicture});
    // Three pixels take 9 bytes, and 3 zero bytes fill each row up to 12.
    const Bytes rgb24{255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0,
                      0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0};
    v.push_back({"24 bits bottom-up", MakeBmp(3, 2, 24, 0, {}, rgb24), kPicture});
    const Bytes rgb24top{0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0,
                         255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0};
    v.push_back({"24 bits top-down", MakeBmp(3, -2, 24, 0, {}, rgb24top), kPicture});
    // The fourth byte of each pixel is 9 rather than 0, so the expected picture also shows that it
    // does not leak into the colour.
    const Bytes rgb32{255, 255, 255, 9, 0, 0,   0, 9, 128, 128, 128, 9,
                      0,   0,   255, 9, 0, 255, 0, 9, 255, 0,   0,   9};
    v.push_back({"32 bits", MakeBmp(3, 2, 32, 0, {}, rgb32), kPicture});
    // Three little-endian masks in the order red, green, blue: 0x00FF0000, 0x0000FF00, 0x000000FF.
    const Bytes masks{0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    v.push_back({"32 bits with bit fields after the header", MakeBmp(3, 2, 32, 3, masks, rgb32), kPicture});
    // Here the masks lie inside the 124-byte header, at its offsets 40, 44 and 48, and no table
    // follows it. They are patched in afterwards because MakeBmp leaves that part zero.
    Bytes v5 = MakeBmp(3, 2, 32, 3, {}, rgb32, 124);
    Put32(v5, 14 + 40, 0x00FF0000);
    Put32(v5, 14 + 44, 0x0000FF00);
    Put32(v5, 14 + 48, 0x000000FF);
    v.push_back({"32 bits with bit fields in a V5 header", v5, kPicture});
    // Colours in the top bits, in the order blue, green, red.
    Bytes swapped{0, 0xFF, 0xFF, 0xFF, 0, 0, 0,    0, 0, 0x80, 0x80, 0x80,
                  0, 0,    0,    0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0,    0};
    const Bytes topMasks{0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
    v.push_back({"32 bits with other bit fields", MakeBmp(3, 2, 32, 3, topMasks, swapped), kPicture});
    return v;
}

// A folder of its own for the files of one test.
class BmpFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tarvik-bmp-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = m_dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed to LoadImage. Writing the same name again replaces the earlier
        // content.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::string m_dir;
};

// Borrows hbm: it is selected into a temporary memory DC and taken out again before that DC goes,
// and the caller still has to delete it. Colours outside the legend show as '?'.
std::vector<std::string> PictureOf(HBITMAP hbm) {
    BITMAP bm{};
    GetObject(hbm, sizeof(bm), &bm);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hbm);
    std::vector<std::string> rows;
    for (int y = 0; y < bm.bmHeight; ++y) {
        std::string row;
        for (int x = 0; x < bm.bmWidth; ++x) {
            auto it = Legend().find(GetPixel(dc, x, y));
            row += it != Legend().end() ? it->second : '?';
        }
        rows.push_back(row);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return rows;
}

}  // namespace

TEST_F(BmpFiles, EveryVariantLoadsAsAScreenBitmapAtItsOwnSize) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        auto hbm = static_cast<HBITMAP>(
            LoadImage(nullptr, Write("image.bmp", v.file).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(hbm, nullptr);
        BITMAP bm{};
        GetObject(hbm, sizeof(bm), &bm);
        // The loaded bitmap has 32 bits per pixel whatever the depth of the file, even for the 1
        // bit variant.
        EXPECT_EQ(bm.bmBitsPixel, 32);
        EXPECT_EQ(PictureOf(hbm), v.picture);
        DeleteObject(hbm);
    }
}

TEST_F(BmpFiles, APathInWindowsFormIsMappedAndAMissingFileGivesNothing) {
    Write("skin.bmp", Variants()[2].file);
    std::string windowsPath = m_dir + "\\skin.bmp";
    EXPECT_NE(LoadImage(nullptr, windowsPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImage(nullptr, (m_dir + "\\none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
              nullptr);
    // The file exists in these last two checks; the icon type and the absent LR_LOADFROMFILE flag
    // are what lead to null.
    EXPECT_EQ(LoadImage(nullptr, windowsPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImage(nullptr, windowsPath.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
}

TEST_F(BmpFiles, AGivenSizeScalesTheImage) {
    std::string path = Write("image.bmp", Variants()[2].file);
    // A size of 0 keeps the file's own extent in that direction: the width grows from 3 to 6 and
    // doubles each pixel, while the height stays 2.
    auto hbm = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 6, 0, LR_LOADFROMFILE));
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(PictureOf(hbm), (std::vector<std::string>{"rrggbb", "..##++"}));
    DeleteObject(hbm);
}

TEST(BmpDecoder, EveryTruncationOfAValidFileIsRefused) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        // Starts at an empty buffer, whose data() may be null, and stops one byte short of the
        // full file. For the 24-bit files the last bytes are only row padding, and losing even one
        // of them must be refused.
        for (std::size_t n = 0; n < v.file.size(); ++n) {
            // A copy of exactly n bytes, so that a read past its end is seen.
            Bytes prefix(v.file.begin(), v.file.begin() + static_cast<std::ptrdiff_t>(n));
            ASSERT_EQ(CBmpDecoder::Decode(prefix.data(), prefix.size()), nullptr) << n << " bytes";
        }
        EXPECT_NE(CBmpDecoder::Decode(v.file.data(), v.file.size()), nullptr);
    }
}

TEST(BmpDecoder, DamagedHeadersAreRefused) {
    const Bytes good = Variants()[6].file;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each entry spoils one property of a valid 3 x 2 file with 24 bits. 0xFFFFFFFD is -3 when
    // read as signed, and a pixel offset of 20 points into the headers, which end at 54.
    const Case cases[] = {
        {"wrong signature", [](Bytes& b) { b[1] = 'A'; }},
        {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFD); }},
        {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
        {"absurd size",
         [](Bytes& b) {
             // 60000 x 60000 is 3.6 billion pixels, more than a signed 32-bit count holds.
             Put32(b, 18, 60000);
             Put32(b, 22, 60000);
         }},
        {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }},
        {"JPEG inside", [](Bytes& b) { Put32(b, 30, 4); }},
        {"run-length with 24 bits", [](Bytes& b) { Put32(b, 30, 1); }},
        {"unknown header size", [](Bytes& b) { Put32(b, 14, 12); }},
        {"pixels past the end", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size())); }},
        {"pixels inside the header", [](Bytes& b) { Put32(b, 10, 20); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bytes b = good;
        k.damage(b);
        EXPECT_EQ(CBmpDecoder::Decode(b.data(), b.size()), nullptr);
    }
}

TEST(BmpDecoder, RunLengthDataIsCutAtTheImageAndMustEnd) {
    struct Case {
        const char* what;
        int height;
        Bytes bits;
        bool loads;
    };
    // The first entry overruns the 3-pixel rows with runs of 255, then moves by 200, 200 and draws
    // on; the excess is dropped and the file still loads. The refused ones break the stream
    // itself: 0, 9 promises nine indices but three follow, and 0, 2 needs two offsets but has one.
    // The top-down entry has a proper end mark, so its negative height is what is refused.
    const Case cases[] = {
        {"long runs and moves past the edges", 2, {255, 2, 255, 3, 0, 2, 200, 200, 5, 1, 0, 0, 0, 1}, true},
        {"early end leaves black", 2, {1, 2, 0, 1}, true},
        {"top-down run-length", -2, {0, 1}, false},
        {"no end mark", 2, {1, 2, 1, 3}, false},
        {"absolute run past the data", 2, {0, 9, 1, 2, 3}, false},
        {"move without its offsets", 2, {0, 2, 1}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bytes file = MakeBmp(3, k.height, 8, 1, kPalette, k.bits, 40, 6);
        auto surface = CBmpDecoder::Decode(file.data(), file.size());
        EXPECT_EQ(surface != nullptr, k.loads);
    }
    Bytes early = MakeBmp(3, 2, 8, 1, kPalette, {1, 2, 0, 1}, 40, 6);
    auto surface = CBmpDecoder::Decode(early.data(), early.size());
    ASSERT_NE(surface, nullptr);
    // The first pixel of the bottom row is red; the rest was never written.
    EXPECT_EQ(surface->At(0, 1), CSurface::FromColorRef(kRed));
    EXPECT_EQ(surface->At(1, 1), 0u);
    EXPECT_EQ(surface->At(0, 0), 0u);
}

// An index without a palette entry does not make the file fail: it loads, and the pixel gets the
// value 0.
TEST(BmpDecoder, PaletteIndicesPastTheColoursInTheFileDrawBlack) {
    // Two colours in the palette, index 5 used.
    Bytes file = MakeBmp(1, 1, 8, 0, Bytes(kPalette.begin(), kPalette.begin() + 8), {5, 0, 0, 0}, 40, 2);
    auto surface = CBmpDecoder::Decode(file.data(), file.size());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->At(0, 0), 0u);
}
