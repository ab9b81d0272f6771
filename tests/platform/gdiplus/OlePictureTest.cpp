/*
 * Loads small image fixtures through OleLoadPicture and checks the picture that comes back. Load
 * turns a file into a picture; the tests then read its size or render it onto a small Canvas,
 * whose pixels come back as rows of letters to compare. A successful load leaves the test one
 * reference to release. Sizes and source rectangles are in HIMETRIC, 2540 to the inch, while
 * destinations are in pixels.
 */
#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "platform/gdiplus/OlePicture.h"
#include "tests/platform/gdiplus/Fixtures.h"

using namespace canvas;

namespace {

// Loads a fixture as the animated picture loads a still: through a stream over a global block that
// the stream leaves to its owner.
HRESULT Load(const std::string& file, IPicture** picture, REFIID iid = IID_IPicture) {
    const std::vector<std::uint8_t> bytes = fixtures::Read(file);
    HGLOBAL block = fixtures::Block(bytes);
    IStream* stream = nullptr;
    // FALSE keeps the stream's last Release from freeing the block, so the GlobalFree below has to
    // do it.
    EXPECT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    const HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, iid,
                                      reinterpret_cast<void**>(picture));
    // The stream goes before the memory it reads. Callers draw with the picture after both are
    // gone, so it must not depend on the block.
    stream->Release();
    GlobalFree(block);
    return hr;
}

// The whole picture upright into (x, y, cx, cy), as the animated picture renders it.
HRESULT RenderUpright(IPicture* picture, HDC dc, int x, int y, int cx, int cy) {
    // HIMETRIC heights run upward from the bottom edge, so an upright drawing starts at y = height
    // and covers -height: a picture 79 high is read from 79 down to 0.
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    return picture->Render(dc, x, y, cx, cy, 0, height, width, -height, nullptr);
}

}  // namespace

TEST(OlePicture, SizesAreInHimetricAndComeBackToPixels) {
    struct Case {
        const char* file;
        int pixelsWide;
        int pixelsHigh;
        LONG width;
        LONG height;
    };
    // Pixels become HIMETRIC at 96 to the inch, rounded: 5 * 2540 / 96 = 132.3 gives 132, and 8 *
    // 2540 / 96 = 211.7 gives 212.
    const Case cases[] = {
        {"solid.bmp", 5, 3, 132, 79},
        {"photo.jpg", 16, 8, 423, 212},
        // A GIF's first image at its own size: 3 x 9, not its 6 x 12 screen.
        {"still.gif", 3, 9, 79, 238},
        {"anim.gif", 4, 4, 106, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        IPicture* picture = nullptr;
        ASSERT_EQ(Load(c.file, &picture), S_OK);
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        EXPECT_EQ(picture->get_Width(&width), S_OK);
        EXPECT_EQ(picture->get_Height(&height), S_OK);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The animated picture turns them back with the screen's 96 pixels per inch.
        EXPECT_EQ(MulDiv(width, 96, 2540), c.pixelsWide);
        // MulDiv rounds to nearest, which the round trip needs: 79 * 96 / 2540 = 2.99 comes back
        // as 3, where plain integer division would give 2.
        EXPECT_EQ(MulDiv(height, 96, 2540), c.pixelsHigh);
        EXPECT_EQ(picture->Release(), 0u);
    }
}

TEST(OlePicture, OnlyThePicturesTheLoaderKnowsAreLoaded) {
    struct Case {
        const char* file;
        HRESULT result;
    };
    const Case cases[] = {
        {"alpha.png", E_FAIL},
        {"photo_truncated.jpg", E_FAIL},
        {"anim_truncated.gif", E_FAIL},
        {"solid_truncated.bmp", E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts out non-null so that the null check proves the loader clears the pointer when it
        // fails.
        IPicture* picture = reinterpret_cast<IPicture*>(0x1);
        EXPECT_EQ(Load(c.file, &picture), c.result);
        EXPECT_EQ(picture, nullptr);
    }
    IPicture* picture = nullptr;
    EXPECT_EQ(Load("solid.bmp", &picture, IID_IStream), E_NOINTERFACE);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)),
              E_INVALIDARG);
    // With both pointers null, the missing place for the result is reported ahead of the missing
    // stream.
    EXPECT_EQ(OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, nullptr), E_POINTER);
}

TEST(OlePicture, RenderDrawsTheSourcePartTheWayItsHimetricRectangleFaces) {
    IPicture* bmp = nullptr;
    ASSERT_EQ(Load("solid.bmp", &bmp), S_OK);  // rows red, green, blue
    struct Case {
        const char* name;
        // Holds x, y, width and height: right and bottom are extents here, so {1, 1, 5, 3} covers
        // columns 1 to 5 and rows 1 to 3.
        RECT target;
        LONG ySrc;
        LONG cySrc;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"from the top edge down is upright",
         {1, 1, 5, 3},
         79,
         -79,
         {".......", ".rrrrr.", ".ggggg.", ".bbbbb.", ".......", "......."}},
        {"from the bottom edge up is upside down",
         {1, 1, 5, 3},
         0,
         79,
         {".......", ".bbbbb.", ".ggggg.", ".rrrrr.", ".......", "......."}},
        {"stretched to twice the height",
         {0, 0, 5, 6},
         79,
         -79,
         {"rrrrr..", "rrrrr..", "ggggg..", "ggggg..", "bbbbb..", "bbbbb.."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(7, 6);
        EXPECT_EQ(bmp->Render(c.dc(), k.target.left, k.target.top, k.target.right, k.target.bottom, 0, k.ySrc,
                              132, k.cySrc, nullptr),
                  S_OK);
        EXPECT_EQ(c.Picture(Legend()), k.picture);
    }
    Canvas c(7, 6);
    EXPECT_EQ(bmp->Render(c.dc(), 0, 0, 0, 3, 0, 79, 132, -79, nullptr), E_INVALIDARG);
    EXPECT_EQ(bmp->Render(nullptr, 0, 0, 5, 3, 0, 79, 132, -79, nullptr), E_INVALIDARG);
    bmp->Release();
}

TEST(OlePicture, AGifsTransparentPixelsLeaveTheDestinationAsItWas) {
    IPicture* gif = nullptr;
    ASSERT_EQ(Load("still.gif", &gif), S_OK);
    // On a grey ground, the two + corners are the transparent pixels, still showing the canvas.
    Canvas c(3, 9, false, kGrey);
    EXPECT_EQ(RenderUpright(gif, c.dc(), 0, 0, 3, 9), S_OK);
    EXPECT_EQ(c.Picture(Legend()),
              (std::vector<std::string>{"+rr", "ggg", "bbb", "rrr", "ggg", "bbb", "rrr", "ggg", "bb+"}));
    gif->Release();
}

TEST(OlePicture, APictureAnsweredForIUnknownIsThePictureItself) {
    IPicture* picture = nullptr;
    ASSERT_EQ(Load("solid.bmp", &picture, IID_IUnknown), S_OK);
    IPicture* again = nullptr;
    ASSERT_EQ(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(again, picture);
    // Load and QueryInterface gave one reference each, so the first release leaves one.
    EXPECT_EQ(again->Release(), 1u);
    // The refused query adds no reference, which is why the last release reaches zero.
    EXPECT_EQ(picture->QueryInterface(IID_IStream, reinterpret_cast<void**>(&again)), E_NOINTERFACE);
    EXPECT_EQ(picture->Release(), 0u);
}
