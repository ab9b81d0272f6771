// The animation image: its frames moved on by the tick count, and what it draws.
#include "show/AnimationImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/GifBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Index 0, black, is used by no frame, so a frame's number is its palette index less one: red,
// index 1, is frame 0. White is not in the palette, which lets an untouched pixel be told from a
// drawn one.
const std::vector<COLORREF> kPalette{RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// A memory DC on a white bitmap, read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height)
        : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(width, height, 1, 32, nullptr)) {
        // The bitmap that was in the DC is kept for the destructor. The white fill is needed
        // because CreateBitmap gets no bits here, so the pixels would otherwise hold nothing the
        // tests could rely on.
        m_old = SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        HBRUSH white = CreateSolidBrush(kWhite);
        FillRect(m_dc, &all, white);
        DeleteObject(white);
    }
    ~Canvas() {
        // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old
        // one goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// The clock is shared by the whole process, so each test starts it at a known tick count and gives
// the real one back. Time then passes only through CClock::Advance, and the frame shown depends on
// nothing else.
class AnimationImageTest : public ::testing::Test {
protected:
    void SetUp() override { CClock::UseManual(100000); }
    void TearDown() override { CClock::UseReal(); }

    // Full 8 x 8 frames in red, green and blue in turn with the delays (hundredths; -1: none given).
    std::string Gif(const std::string& name, const std::vector<int>& delays) {
        std::vector<GifFrameSpec> frames;
        for (std::size_t i = 0; i < delays.size(); ++i) {
            GifFrameSpec frame;
            frame.rect = RECT{0, 0, 8, 8};
            // The colours repeat after three frames: frames 0, 1 and 2 get 1, 2 and 3, and a
            // fourth would be red again, which Shown would report as frame 0.
            frame.colour = static_cast<BYTE>(1 + i % 3);
            frame.delay = delays[i];
            frames.push_back(frame);
        }
        const std::vector<BYTE> bytes = BuildGif(8, 8, kPalette, frames);
        m_folder.Put(name, std::string(bytes.begin(), bytes.end()));
        return m_folder.Windows(name);
    }
    // The frame the image draws now.
    static int Shown(CAnimationImage& image) {
        // A new white canvas for each call, so that no colour from an earlier draw can be taken
        // for this one.
        Canvas canvas(8, 8);
        image.Draw(canvas.Dc(), RECT{0, 0, 8, 8}, 0, 0);
        for (int frame = 0; frame < 3; ++frame) {
            if (canvas.At(4, 4) == kPalette[1 + frame]) {
                return frame;
            }
        }
        // No frame colour at the middle, as when the image drew nothing and the canvas stayed
        // white.
        return -1;
    }

    CScratchFolder m_folder;
};

TEST_F(AnimationImageTest, EachFrameShowsUntilTheFirstTickAfterItsDelay) {
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("three.gif", {10, 20, 30}).c_str()));
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_EQ(image.GetSize(), CSize(8, 8));
    // The board's timer every 100 ms: 100, 200 and 300 ms must have passed, more than the delay.
    const std::vector<int> expected{0, 1, 1, 1, 2, 2, 2, 2, 0, 0, 1};
    std::vector<int> shown;
    // With delays of 100, 200 and 300 ms, 100 ms after loading is not more than 100, so frame 0
    // stays; at 200 ms frame 1 comes. Its own time counts from there: 300 ms have passed at 500
    // ms, giving frame 2, and 400 ms at 900 ms, giving frame 0 again.
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        CClock::Advance(100);
        EXPECT_TRUE(image.AdvanceFrame()) << "an animation asks for a repaint at every tick";
        shown.push_back(Shown(image));
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(AnimationImageTest, TheFrameMovesOnAcrossTheWrapOfTheTickCount) {
    // Set before loading, so the first frame's time starts 150 ms below the largest 32-bit count.
    // After 200 ms the low 32 bits are 49, and only a subtraction that wraps still gives 200
    // elapsed.
    CClock::UseManual(0xFFFFFFFFull - 150);
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("wrap.gif", {10, 10}).c_str()));
    CClock::Advance(100);
    image.AdvanceFrame();
    EXPECT_EQ(Shown(image), 0) << "100 ms are not more than the delay";
    CClock::Advance(100);  // past the wrap: the tick count is small now
    image.AdvanceFrame();
    EXPECT_EQ(Shown(image), 1);
}

TEST_F(AnimationImageTest, AStillPictureNeverMovesOn) {
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("one.gif", {50}).c_str()));
    EXPECT_FALSE(image.IsAnimated());
    // Twice the frame's own 500 ms, so it is the lack of a second frame that keeps the picture
    // still, not the delay.
    CClock::Advance(1000);
    EXPECT_FALSE(image.AdvanceFrame()) << "no repaint for a single frame";
}

TEST_F(AnimationImageTest, FrameDelaysComeFromThePropertyAsFarAsItReaches) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> values;  // empty with no item at all
        // Tells a null item from an item of length 0; the values are empty in both cases.
        bool bItem;
        int nFrames;
        std::vector<int> expected;
    };
    // The property counts hundredths of a second and the result milliseconds, so 10 gives 100. A
    // frame the item does not reach gets 200: {7} for three frames gives 70, 200, 200. Ten times
    // 0xFFFFFFFF does not fit an int and is held at 0x7FFFFFFF.
    const Case cases[] = {
        {"one value a frame", {10, 20, 30}, true, 3, {100, 200, 300}},
        {"no property", {}, false, 3, {200, 200, 200}},
        {"a short property", {7}, true, 3, {70, 200, 200}},
        {"an empty property", {}, true, 2, {200, 200}},
        {"values beyond the frames", {1, 2, 3}, true, 2, {10, 20}},
        {"a huge value", {0xFFFFFFFFu}, true, 1, {0x7FFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> values = c.values;
        // One value more than the item admits to: it must not be read.
        values.push_back(999);
        // The length is in bytes and comes from the case, not from the longer copy: {7} gives 4
        // bytes although 8 are there. Reading on would give 9990 where 200 is expected.
        Gdiplus::PropertyItem item{Gdiplus::PropertyTagFrameDelay,
                                   static_cast<ULONG>(c.values.size() * sizeof(std::uint32_t)),
                                   Gdiplus::PropertyTagTypeLong, values.data()};
        EXPECT_EQ(CAnimationImage::FrameDelays(c.bItem ? &item : nullptr, c.nFrames), c.expected);
    }

    // Frames without their own delay have none: they move on at every tick.
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("bare.gif", {-1, -1}).c_str()));
    // One millisecond is already more than a delay of 0, while the 200 ms of a frame beyond the
    // property would still show frame 0.
    CClock::Advance(1);
    image.AdvanceFrame();
    EXPECT_EQ(Shown(image), 1);
}

TEST_F(AnimationImageTest, RenderDrawsTheWholeFrameScaledAndZerosMeanItsOwnSize) {
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("red.gif", {10, 10}).c_str()));
    struct Case {
        const char* name;
        RECT rect;
        std::vector<POINT> red;
        std::vector<POINT> white;
    };
    // The last two numbers are the right and bottom edges, not a size, and lie outside the
    // picture: 2 to 18 stretches 8 pixels to 16, so 17 is red and 18 is white. Taken as a width,
    // 18 would reach the canvas edge and redden that point.
    const Case cases[] = {
        {"zeros: its own size at the origin", {0, 0, 0, 0}, {{0, 0}, {7, 7}}, {{8, 8}, {8, 0}}},
        {"stretched", {2, 2, 18, 18}, {{2, 2}, {17, 17}}, {{1, 1}, {18, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        EXPECT_TRUE(image.Render(canvas.Dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        for (const POINT& p : c.red) {
            EXPECT_EQ(canvas.At(p.x, p.y), kPalette[1]) << p.x << "," << p.y;
        }
        for (const POINT& p : c.white) {
            EXPECT_EQ(canvas.At(p.x, p.y), kWhite) << p.x << "," << p.y;
        }
    }
    Canvas canvas(20, 20);
    // At its own size the picture covers 10 to 17 both ways, so (9, 9) lies just outside its
    // corner.
    EXPECT_TRUE(image.RenderAt(canvas.Dc(), 10, 10));
    EXPECT_EQ(canvas.At(10, 10), kPalette[1]);
    EXPECT_EQ(canvas.At(9, 9), kWhite);
    EXPECT_FALSE(image.Render(nullptr, 0, 0, 0, 0)) << "no device context, nothing drawn";
}

TEST_F(AnimationImageTest, AnImageThatDidNotLoadIsNoImage) {
    m_folder.Put("broken.gif", "GIF89a and nothing more");
    for (const std::string& path :
         {m_folder.Windows("missing.gif"), m_folder.Windows("broken.gif"), m_folder.Windows("")}) {
        SCOPED_TRACE(path);
        CAnimationImage image;
        EXPECT_FALSE(image.LoadFromFile(path.c_str()));
        EXPECT_EQ(image.GetSize(), CSize(0, 0));
        EXPECT_FALSE(image.IsAnimated());
        EXPECT_FALSE(image.AdvanceFrame());
        Canvas canvas(8, 8);
        // Draw gives 1 although there is no picture, while Render and RenderAt give false. The
        // pixel check below is what shows that none of the three drew at that point.
        EXPECT_EQ(image.Draw(canvas.Dc(), RECT{0, 0, 8, 8}, 0, 0), 1);
        EXPECT_FALSE(image.Render(canvas.Dc(), 0, 0, 8, 8));
        EXPECT_FALSE(image.RenderAt(canvas.Dc(), 0, 0));
        EXPECT_EQ(canvas.At(4, 4), kWhite);
    }
    CAnimationImage image;
    ASSERT_TRUE(image.LoadFromFile(Gif("loaded.gif", {10, 10}).c_str()));
    EXPECT_FALSE(image.LoadFromFile(m_folder.Windows("missing.gif").c_str()));
    EXPECT_EQ(Shown(image), -1) << "a failed load drops the earlier picture";
    // The failed load has emptied the image already, so Free here must cope with having nothing to
    // release.
    image.Free();
    EXPECT_FALSE(image.AdvanceFrame());
}

}  // namespace
