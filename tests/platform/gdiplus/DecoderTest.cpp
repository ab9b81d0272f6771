/*
 * Checks the still-image and GIF decoders against the fixture files: the right pixels for good
 * data, a null result for damaged data. Still and Gif pass a byte vector to their decoder, and
 * Decodes chooses between them by the sniffed format, so the damage tests can push any fixture
 * through one call. Damage comes as cut files, randomly changed bytes and headers patched to huge
 * sizes; for the PNG one, Crc32 and PutBigEndian keep the header's check sum matching. Fixtures
 * are opened by a relative path, so the tests have to run in the folder that holds data/.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/gdiplus/GifAnimation.h"
#include "platform/gdiplus/ImageDecoder.h"
#include "tests/platform/gdiplus/Fixtures.h"

using fixtures::Picture;
using fixtures::Read;

namespace {

// Null means the bytes were refused. The cut test starts at length 0, so an empty vector arrives
// here too, with size 0 and a pointer that may be null.
std::unique_ptr<CArgbRaster> Still(const std::vector<std::uint8_t>& bytes) {
    return CImageDecoder::DecodeStill(bytes.data(), bytes.size());
}

std::unique_ptr<CGifAnimation> Gif(const std::vector<std::uint8_t>& bytes) {
    return CGifAnimation::Decode(bytes.data(), bytes.size());
}

// Whatever the bytes are, something decodes them or refuses them.
bool Decodes(const std::vector<std::uint8_t>& bytes) {
    // Only the Gif format goes to the animation decoder. Unknown data goes to DecodeStill as well,
    // which has to answer null for it if the cut tests are to pass.
    if (CImageDecoder::Sniff(bytes.data(), bytes.size()) == CImageDecoder::Format::Gif) {
        return Gif(bytes) != nullptr;
    }
    return Still(bytes) != nullptr;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table: the register starts as
// all ones and is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first: 100000 is 0x000186A0 and becomes 00 01 86 A0.
// There is no bounds check, so at + 3 must lie inside the vector.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

}  // namespace

TEST(PngDecoding, KeepsEachPixelsColourAndAlpha) {
    auto raster = Still(Read("alpha.png"));
    ASSERT_NE(raster, nullptr);
    ASSERT_EQ(raster->Width(), 4);
    ASSERT_EQ(raster->Height(), 2);
    // Indexed [y][x], each value being 0xAARRGGBB. Colours are not multiplied by alpha:
    // half-transparent red keeps its full 0xFF in the red byte.
    const std::uint32_t want[2][4] = {{0xFFFF0000, 0x80FF0000, 0x00000000, 0xFF0000FF},
                                      {0x4000FF00, 0xFFFFFFFF, 0xFF000000, 0xC00000FF}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(raster->At(x, y), want[y][x]) << x << "," << y;
        }
    }
}

TEST(JpegDecoding, GivesOpaqueColoursCloseToWhatWasSaved) {
    struct Case {
        const char* file;
        int width;
        int height;
        int x;
        int y;
        int r;
        int g;
        int b;
    };
    const Case cases[] = {
        {"photo.jpg", 16, 8, 2, 4, 200, 30, 30},
        {"photo.jpg", 16, 8, 13, 4, 30, 30, 200},
        {"grey_progressive.jpg", 8, 8, 4, 4, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto raster = Still(Read(c.file));
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->Width(), c.width);
        EXPECT_EQ(raster->Height(), c.height);
        const std::uint32_t p = raster->At(c.x, c.y);
        EXPECT_EQ(p >> 24, 0xFFu);
        // JPEG is lossy, so each colour channel may be off by up to 12, while alpha above must be
        // exactly 0xFF.
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), c.r, 12);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), c.g, 12);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), c.b, 12);
    }
}

TEST(BmpDecoding, GoesThroughTheGdiReaderAndComesOutOpaque) {
    auto raster = Still(Read("solid.bmp"));
    ASSERT_NE(raster, nullptr);
    // Picture gives a letter only to a primary with alpha 0xFF, so these rows prove opacity as
    // well as colour.
    EXPECT_EQ(Picture(*raster), (std::vector<std::string>{"rrrrr", "ggggg", "bbbbb"}));
}

TEST(GifComposition, EachFrameShowsWhatThePreviousFramesLeftAfterTheirDisposal) {
    auto gif = Gif(Read("anim.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->FrameCount(), 4);
    EXPECT_EQ(gif->Width(), 4);
    EXPECT_EQ(gif->Height(), 4);
    struct Case {
        int frame;
        int delay;
        std::vector<std::string> picture;
    };
    // 0 covers the screen and stays; 1 (its first pixel transparent) is taken away again; 2 is
    // cleared to transparent; 3 has no graphic control extension.
    const Case cases[] = {
        {0, 10, {"rrrr", "rrrr", "rrrr", "rrrr"}},
        {1, 20, {"rrrr", "rrgr", "rggr", "rrrr"}},
        {2, 30, {"rrrr", "rrrr", "rrrr", "rrbb"}},
        {3, 0, {"grrr", "rrrr", "rrrr", "rr.."}},
    };
    // Frames are composed in order on one object. The green of frame 1 is gone in frame 2 because
    // frame 1 is undone, and the "bb" of frame 2 turns into ".." in frame 3 because its rectangle
    // is cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(gif->Delay(c.frame), c.delay);
        EXPECT_EQ(Picture(gif->Compose(c.frame)), c.picture);
    }
    // Going back starts again from the first frame and ends in the same picture.
    for (int frame : {1, 3, 2, 0}) {
        SCOPED_TRACE(frame);
        // A new animation has composed nothing yet, so it shows the picture without any state from
        // earlier calls. The used one stands at frame 3 when the loop begins, then jumps back,
        // forward over a frame, and back twice.
        auto fresh = Gif(Read("anim.gif"));
        EXPECT_EQ(Picture(gif->Compose(frame)), Picture(fresh->Compose(frame)));
    }
}

TEST(GifComposition, AnInterlacedImageWithALocalTableLandsAtItsOffsetOnATransparentScreen) {
    auto gif = Gif(Read("still.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->FrameCount(), 1);
    // The image is 3 x 9 at offset (1, 2) on a 6 x 12 screen. Interlaced rows are stored in the
    // order 0, 8, 4, 2, 6, 1, 3, 5, 7; as the colours repeat every three rows, rows left in stored
    // order would show up as wrong letters.
    EXPECT_EQ(Picture(gif->Compose(0)),
              (std::vector<std::string>{"......", "......", "..rr..", ".ggg..", ".bbb..", ".rrr..", ".ggg..",
                                        ".bbb..", ".rrr..", ".ggg..", ".bb...", "......"}));
    // The first image alone is its own rectangle.
    auto first = gif->FirstImage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Picture(*first),
              (std::vector<std::string>{".rr", "ggg", "bbb", "rrr", "ggg", "bbb", "rrr", "ggg", "bb."}));
}

TEST(DamagedImages, EveryCutOfAFixtureIsRefused) {
    for (const char* file :
         {"alpha.png", "photo.jpg", "grey_progressive.jpg", "solid.bmp", "anim.gif", "still.gif"}) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> whole = Read(file);
        // The whole file must decode first, or the refusals below would prove nothing about the
        // cut.
        ASSERT_TRUE(Decodes(whole));
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // An exact copy, so that a read past the cut is a read past the block.
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            cut.shrink_to_fit();
            EXPECT_FALSE(Decodes(cut)) << "cut at " << length;
        }
    }
}

TEST(DamagedImages, TheCommittedDamagedCopiesAreRefused) {
    for (const char* file : {"alpha_truncated.png", "alpha_corrupt.png", "photo_truncated.jpg",
                             "solid_truncated.bmp", "anim_truncated.gif"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(Decodes(Read(file)));
    }
}

TEST(DamagedImages, ScrambledBytesNeverMakeADecoderStrayOutsideItsData) {
    // Run under the address sanitizer this catches any read or write out of bounds; the result
    // itself may be a picture or nothing.
    std::mt19937 random(20240613);
    // The generator has a fixed seed and runs on from file to file, so a failure repeats on the
    // next run. Changing the list, its order or the number of rounds changes the bytes that later
    // files get.
    for (const char* file :
         {"alpha.png", "photo.jpg", "grey_progressive.jpg", "solid.bmp", "anim.gif", "still.gif"}) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> whole = Read(file);
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> bytes = whole;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // The signature stays, so that the data reaches its decoder.
                const std::size_t at = 4 + random() % (bytes.size() - 4);
                bytes[at] = static_cast<std::uint8_t>(random());
            }
            // The result is dropped: a changed byte may sit where it does no harm, so neither
            // answer is wrong here.
            Decodes(bytes);
        }
    }
}

TEST(DamagedImages, AbsurdSizesAreRefusedBeforeAnythingIsAllocatedForThem) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        // The PNG header with 100000 x 100000 and a valid check sum.
        std::vector<std::uint8_t> png = Read("alpha.png");
        // After the 8 signature bytes come the chunk's length and type, 4 bytes each, which puts
        // the width at 16 and the height at 20.
        PutBigEndian(png, 16, 100000);
        PutBigEndian(png, 20, 100000);
        // The check sum covers type and data, 4 + 13 = 17 bytes from offset 12, and is stored
        // right behind them at 29. It has to be computed after both sizes are written.
        PutBigEndian(png, 29, Crc32(png.data() + 12, 17));
        cases.push_back({"png", png});
    }
    {
        // The JPEG frame header with 60000 x 60000.
        std::vector<std::uint8_t> jpeg = Read("photo.jpg");
        for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
            // FF C0 marks a baseline frame header. Height is at i + 5 and width at i + 7, high
            // byte first, and 0xEA60 is 60000. The loop bound keeps these writes inside the
            // vector.
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
                jpeg[i + 5] = jpeg[i + 7] = 0xEA;
                jpeg[i + 6] = jpeg[i + 8] = 0x60;
                break;
            }
        }
        cases.push_back({"jpeg", jpeg});
    }
    {
        // A logical screen of 65535 x 65535.
        std::vector<std::uint8_t> gif = Read("anim.gif");
        gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;
        cases.push_back({"gif screen", gif});
    }
    {
        // A first frame of 65535 x 65535 on the small screen: its indices alone would be 4 GB.
        std::vector<std::uint8_t> gif = Read("anim.gif");
        // 13 bytes of header and screen descriptor, 12 of a four-colour global table and 8 of
        // graphic control extension put the first image descriptor at 33. The assertion on 0x2C
        // catches a fixture laid out differently.
        const std::size_t desc = 13 + 12 + 8;
        ASSERT_EQ(gif[desc], 0x2C);
        gif[desc + 5] = gif[desc + 6] = gif[desc + 7] = gif[desc + 8] = 0xFF;
        cases.push_back({"gif frame", gif});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Decodes(c.bytes));
    }
}

TEST(FormatSniffing, PicksTheDecoderBySignatureOnly) {
    struct Case {
        std::string bytes;
        CImageDecoder::Format format;
    };
    // Each std::string is built from its literal up to the first NUL, so a signature containing a
    // zero byte would need an explicit length.
    const Case cases[] = {
        {"\x89PNG\r\n\x1A\n", CImageDecoder::Format::Png},
        {"GIF87a", CImageDecoder::Format::Gif},
        {"GIF89a", CImageDecoder::Format::Gif},
        // Another version text is no GIF.
        {"GIF90a", CImageDecoder::Format::Unknown},
        {"\xFF\xD8\xFF", CImageDecoder::Format::Jpeg},
        {"BM", CImageDecoder::Format::Bmp},
        {"B", CImageDecoder::Format::Unknown},
        {"", CImageDecoder::Format::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(CImageDecoder::Sniff(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.format);
    }
}
