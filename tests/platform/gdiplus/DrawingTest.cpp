/*
 * Draws images, lines and rectangles through Graphics and compares the pixels that arrive on the
 * target. All tests but one draw on a Canvas through its dc() and read the result back with At or
 * Rows; the other builds a surface and device context of its own to set an origin and a clip.
 * Table cases carry their drawing as a callback and run it on a new canvas, so no case sees the
 * pixels of another.
 */
#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdiplus/Fixtures.h"

using namespace canvas;
using namespace Gdiplus;

namespace {

// The letters come from Legend(), not from fixtures::Picture. Here a grey background shows as '+',
// which the GIF test below relies on.
std::vector<std::string> Rows(const Canvas& c) {
    return c.Picture(Legend());
}

}  // namespace

TEST(AlphaDrawing, EachPixelIsBlendedOverAKnownBackground) {
    // The canvas is one pixel larger than the 4 x 2 image on every side once it is drawn at (1,
    // 1), so a misplaced pixel would land on checked or visible background.
    Canvas c(6, 4, false, kGrey);
    Image image(fixtures::Path("alpha.png").c_str());
    ASSERT_EQ(Graphics(c.dc()).DrawImage(&image, 1, 1), Ok);
    struct Case {
        int x;
        int y;
        COLORREF want;
    };
    // Grey is 128 in each channel; a channel becomes (s a + 128 (255 - a)) / 255, rounded.
    const Case cases[] = {
        {1, 1, RGB(255, 0, 0)},
        {2, 1, RGB(192, 64, 64)},
        {3, 1, kGrey},
        {4, 1, RGB(0, 0, 255)},
        {1, 2, RGB(96, 160, 96)},
        {2, 2, RGB(255, 255, 255)},
        {3, 2, RGB(0, 0, 0)},
        {4, 2, RGB(32, 32, 224)},
        // Outside the image the background stays.
        {0, 0, kGrey},
        {5, 2, kGrey},
        {1, 3, kGrey},
    };
    // For 0x80FF0000 at (2, 1), alpha is 128: red is (255 * 128 + 128 * 127) / 255 = 191.7, so
    // 192, and green and blue are 128 * 127 / 255 = 63.7, so 64.
    for (const Case& k : cases) {
        EXPECT_EQ(c.At(k.x, k.y), k.want) << k.x << "," << k.y;
    }
}

TEST(AlphaDrawing, ComposingInABitmapFirstEqualsDrawingStraightOntoTheDc) {
    Canvas straight(3, 1, false, kWhite);
    Canvas composed(3, 1, false, kWhite);
    // The two fills overlap only at x = 1. Pixel 0 gets red alone, pixel 1 blue over red and pixel
    // 2 blue alone, so the comparison covers both single and stacked blending.
    SolidBrush under(Color(100, 255, 0, 0));
    SolidBrush over(Color(150, 0, 0, 255));
    {
        Graphics g(straight.dc());
        g.FillRectangle(&under, 0, 0, 2, 1);
        g.FillRectangle(&over, 1, 0, 2, 1);
    }
    Bitmap bitmap(3, 1);
    {
        // The bitmap starts out transparent, so the fills build up colour and alpha in it; white
        // comes in only when the bitmap is drawn onto the canvas.
        Graphics g(&bitmap);
        ASSERT_EQ(g.GetLastStatus(), Ok);
        g.FillRectangle(&under, 0, 0, 2, 1);
        g.FillRectangle(&over, 1, 0, 2, 1);
    }
    Graphics(composed.dc()).DrawImage(&bitmap, 0, 0);
    for (int x = 0; x < 3; ++x) {
        const COLORREF a = straight.At(x, 0);
        const COLORREF b = composed.At(x, 0);
        // The two ways round at different steps, so a channel may differ by 1.
        EXPECT_NEAR(GetRValue(a), GetRValue(b), 1) << x;
        EXPECT_NEAR(GetGValue(a), GetGValue(b), 1) << x;
        EXPECT_NEAR(GetBValue(a), GetBValue(b), 1) << x;
    }
    // A fresh bitmap is transparent: drawing it changes nothing.
    Canvas untouched(3, 1, false, kGreen);
    Bitmap empty(3, 1);
    Graphics(untouched.dc()).DrawImage(&empty, 0, 0);
    EXPECT_EQ(Rows(untouched), (std::vector<std::string>{"ggg"}));
}

TEST(ImageDrawing, TheDrawImageFormsPlaceAndScaleByNearestPixel) {
    Image bmp(fixtures::Path("solid.bmp").c_str());  // rows red, green, blue; 5 x 3
    struct Case {
        const char* name;
        std::function<Status(Graphics&)> draw;
        std::vector<std::string> picture;
    };
    // The scaled source part is the 2 x 2 block at (1, 1), one green and one blue row, and each
    // becomes two rows of four. In the case beyond the image, the part starts at (3, 2), where
    // only columns 3 and 4 of the last row exist; they keep their scale and give "bb" instead of
    // being stretched over the rectangle.
    const Case cases[] = {
        {"natural size at a point",
         [&](Graphics& g) { return g.DrawImage(&bmp, 1, 1); },
         {"........", ".rrrrr..", ".ggggg..", ".bbbbb..", "........", "........"}},
        {"stretched into a rectangle",
         [&](Graphics& g) { return g.DrawImage(&bmp, Rect(0, 0, 3, 6)); },
         {"rrr.....", "rrr.....", "ggg.....", "ggg.....", "bbb.....", "bbb....."}},
        {"x, y, width, height",
         [&](Graphics& g) { return g.DrawImage(&bmp, 2, 0, 1, 3); },
         {"..r.....", "..g.....", "..b.....", "........", "........", "........"}},
        {"a source part scaled twice",
         [&](Graphics& g) { return g.DrawImage(&bmp, Rect(0, 0, 4, 4), 1, 1, 2, 2, UnitPixel); },
         {"gggg....", "gggg....", "bbbb....", "bbbb....", "........", "........"}},
        {"a source part beyond the image draws only what lies inside",
         [&](Graphics& g) { return g.DrawImage(&bmp, Rect(0, 0, 3, 3), 3, 2, 3, 3, UnitPixel); },
         {"bb......", "........", "........", "........", "........", "........"}},
        {"an empty rectangle draws nothing",
         [&](Graphics& g) { return g.DrawImage(&bmp, Rect(0, 0, 0, 3)); },
         {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(8, 6);
        Graphics g(c.dc());
        // Ok is expected of every case, including the empty rectangle: having nothing to draw is
        // no error.
        EXPECT_EQ(k.draw(g), Ok);
        EXPECT_EQ(Rows(c), k.picture);
    }
}

TEST(ImageDrawing, TheActiveFrameOfAGifDrawsAndItsTransparentPixelsLeaveTheBackground) {
    Image gif(fixtures::Path("anim.gif").c_str());
    // Frame 3 is the last of four and the one with transparent pixels, at its lower right, where
    // the grey must show through.
    ASSERT_EQ(gif.SelectActiveFrame(&FrameDimensionTime, 3), Ok);
    Canvas c(4, 4, false, kGrey);
    Graphics(c.dc()).DrawImage(&gif, 0, 0);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"grrr", "rrrr", "rrrr", "rr++"}));
}

TEST(ImageDrawing, DrawingOnADcGoesThroughItsOriginAndStaysInsideItsClip) {
    auto surface = CSurface::Create(8, 4, false);
    // The clip is in surface coordinates and is not moved by the origin. The 5 x 3 image covers
    // columns 2 to 6 and rows 1 to 3; the clip, whose right and bottom edges are exclusive, leaves
    // columns 3 to 6 of rows 1 and 2.
    HDC dc = CDeviceContext::CreateOnSurface(surface, POINT{2, 1}, CRegionData(RECT{3, 1, 8, 3}));
    Image bmp(fixtures::Path("solid.bmp").c_str());
    EXPECT_EQ(Graphics(dc).DrawImage(&bmp, 0, 0), Ok);
    DeleteDC(dc);
    std::vector<std::string> rows;
    for (int y = 0; y < 4; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const CSurface::Pixel p = surface->At(x, y);
            // Surface pixels hold red in the high byte, 0xFF0000, unlike a COLORREF, where
            // RGB(255, 0, 0) is 0x0000FF. Reading the surface directly also bypasses the origin
            // and clip of the context.
            row += p == 0 ? '.' : p == 0xFF0000 ? 'r' : p == 0x00FF00 ? 'g' : p == 0x0000FF ? 'b' : '?';
        }
        rows.push_back(row);
    }
    // The image starts at (2, 1); only columns 3 to 7 of rows 1 and 2 may change.
    EXPECT_EQ(rows, (std::vector<std::string>{"........", "...rrrr.", "...gggg.", "........"}));
}

TEST(ImageDrawing, NothingDrawsFromAFailedImageOrOntoSomethingThatIsNoDc) {
    Canvas c(4, 4);
    Image missing(u"data\\missing.png");
    EXPECT_NE(Graphics(c.dc()).DrawImage(&missing, 0, 0), Ok);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"....", "....", "....", "...."}));

    Image bmp(fixtures::Path("solid.bmp").c_str());
    // A made-up handle value that stands for no device context. The failure shows right after
    // construction, and later drawing calls must fail too.
    Graphics nowhere(reinterpret_cast<HDC>(0x7FFF0000));
    EXPECT_NE(nowhere.GetLastStatus(), Ok);
    EXPECT_NE(nowhere.DrawImage(&bmp, 0, 0), Ok);
    // An animation's frames are not drawn on.
    Image gif(fixtures::Path("anim.gif").c_str());
    EXPECT_NE(Graphics(&gif).GetLastStatus(), Ok);
    EXPECT_NE(Graphics(&missing).GetLastStatus(), Ok);
}

TEST(ShapeDrawing, LinesRectanglesAndFillsCoverTheirPixels) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        std::vector<std::string> picture;
    };
    SolidBrush red(Color(255, 0, 0));
    Pen blue(Color(0, 0, 255));
    Pen wide(Color(0, 0, 255), 3);
    // Fills and outlines count differently: a fill of width 3 covers 3 columns, while an outline
    // of width 3 covers 4, from x to x + 3. The pen of width 3 on row 2 covers rows 1 to 3 but
    // does not reach past the ends of the line.
    const Case cases[] = {
        {"a filled rectangle",
         [&](Graphics& g) { g.FillRectangle(&red, Rect(1, 1, 3, 2)); },
         {"......", ".rrr..", ".rrr..", "......", "......"}},
        {"a horizontal line includes both ends",
         [&](Graphics& g) { g.DrawLine(&blue, 1, 2, 4, 2); },
         {"......", "......", ".bbbb.", "......", "......"}},
        {"a vertical line drawn upwards",
         [&](Graphics& g) { g.DrawLine(&blue, 0, 3, 0, 1); },
         {"......", "b.....", "b.....", "b.....", "......"}},
        {"a diagonal line",
         [&](Graphics& g) { g.DrawLine(&blue, 0, 0, 4, 4); },
         {"b.....", ".b....", "..b...", "...b..", "....b."}},
        {"an outline reaches x + width and y + height",
         [&](Graphics& g) { g.DrawRectangle(&blue, 1, 0, 3, 3); },
         {".bbbb.", ".b..b.", ".b..b.", ".bbbb.", "......"}},
        {"a wide pen is centred on its line",
         [&](Graphics& g) { g.DrawLine(&wide, 1, 2, 4, 2); },
         {"......", ".bbbb.", ".bbbb.", ".bbbb.", "......"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(6, 5);
        Graphics g(c.dc());
        k.draw(g);
        EXPECT_EQ(Rows(c), k.picture);
    }
}

TEST(ShapeDrawing, ATranslucentOutlineBlendsItsCornersOnce) {
    Canvas c(4, 4, false, kWhite);
    Pen pen(Color(128, 0, 0, 0));
    Graphics(c.dc()).DrawRectangle(&pen, 0, 0, 3, 3);
    const COLORREF side = c.At(1, 0);
    // Black with alpha 128 over white leaves 255 * 127 / 255 = 127. A corner blended by two sides
    // would drop to about 63, which the loop below would catch.
    EXPECT_EQ(side, RGB(127, 127, 127));
    for (POINT p : {POINT{0, 0}, POINT{3, 0}, POINT{0, 3}, POINT{3, 3}}) {
        EXPECT_EQ(c.At(p.x, p.y), side) << p.x << "," << p.y;
    }
    // The inside stays white: only the outline is drawn.
    EXPECT_EQ(c.At(1, 1), kWhite);
}
