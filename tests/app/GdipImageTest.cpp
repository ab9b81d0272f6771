/*
 * Checks GdipImage by writing small PNG files, loading them and comparing what it draws on a
 * canvas, pixel by pixel, with rows of colour letters. The fixture's scratch folder holds the
 * files, and Picture hands back the path that Load takes. Failed loads, a freed image and one that
 * never held a picture must all report size zero.
 */
#include "app/GdipImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/PngWriter.h"
#include "tests/platform/gdi/Canvas.h"
#include "tests/support/ScratchFolder.h"

using namespace canvas;

namespace {

class GdipImageFixture : public ::testing::Test {
protected:
    // A PNG of the rows in the folder, under a GBK name; its Windows-form path.
    std::string Picture(const std::string& gbkName, const std::vector<std::string>& rows) const {
        // The first row sets the width, so rows must not be empty and its strings should be
        // equally long.
        Canvas picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        picture.Paint(rows, Colours());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_TRUE(CPngWriter::WriteBitmap(picture.bitmap(), m_folder.Native(gbkName)));
        return m_folder.Windows(gbkName);
    }

    CScratchFolder m_folder;
};

TEST_F(GdipImageFixture, DrawsTheImageAtItsSizeStretchedOrInPart) {
    GdipImage image;
    ASSERT_TRUE(image.Load(Picture("棋子.png", {"rgb", "bgr"}).c_str()));
    EXPECT_EQ(image.GetSize(nullptr), CSize(3, 2));

    struct Case {
        const char* what;
        int (*draw)(GdipImage&, CDC*);
        std::vector<std::string> want;
    };
    // The 3 x 2 image doubles into the 6 x 4 rectangle, while an empty rectangle gives it its own
    // size at the corner. The part from (2, 1) to (3, 2) is the single red pixel at the end of
    // "bgr", spread over 2 x 2.
    const Case cases[] = {
        {"at a point",
         [](GdipImage& i, CDC* dc) { return i.DrawAt(dc, 1, 1); },
         {"......", ".rgb..", ".bgr..", "......"}},
        {"in a rectangle",
         [](GdipImage& i, CDC* dc) { return i.DrawInRect(dc, CRect(0, 0, 6, 4)); },
         {"rrggbb", "rrggbb", "bbggrr", "bbggrr"}},
        {"in an empty rectangle",
         [](GdipImage& i, CDC* dc) { return i.DrawInRect(dc, CRect(0, 0, 0, 0)); },
         {"rgb...", "bgr...", "......", "......"}},
        {"a part",
         [](GdipImage& i, CDC* dc) { return i.Draw(dc, CRect(4, 2, 6, 4), CRect(2, 1, 3, 2)); },
         {"......", "......", "....rr", "....rr"}},
    };
    for (const Case& c : cases) {
        Canvas dst(6, 4);
        EXPECT_EQ(c.draw(image, CDC::FromHandle(dst.dc())), 1) << c.what;
        EXPECT_EQ(dst.Picture(Legend()), c.want) << c.what;
    }
}

TEST_F(GdipImageFixture, AFileThatIsMissingOrNoImageDrawsNothing) {
    m_folder.Put("broken.png", "not a picture at all");
    const std::string good = Picture("good.png", {"rg"});
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", m_folder.Windows("missing.png")},
        {"not an image", m_folder.Windows("broken.png")},
    };
    for (const Case& c : cases) {
        GdipImage image;
        // A good image first: a failed load lets it go.
        ASSERT_TRUE(image.Load(good.c_str()));
        EXPECT_FALSE(image.Load(c.path.c_str())) << c.what;
        EXPECT_EQ(image.GetSize(nullptr), CSize(0, 0)) << c.what;
        Canvas dst(2, 1);
        // Drawing returns 1 even with no image, so only the untouched canvas shows that nothing
        // was drawn.
        EXPECT_EQ(image.DrawAt(CDC::FromHandle(dst.dc()), 0, 0), 1);
        EXPECT_EQ(image.DrawInRect(CDC::FromHandle(dst.dc()), CRect(0, 0, 2, 1)), 1);
        EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{".."}) << c.what;
    }
}

TEST_F(GdipImageFixture, NothingHeldIsSizeZeroAndDrawsNothing) {
    GdipImage image;
    EXPECT_EQ(image.GetSize(nullptr), CSize(0, 0));
    EXPECT_FALSE(image.Load(nullptr));
    Canvas dst(2, 1);
    EXPECT_EQ(image.Draw(CDC::FromHandle(dst.dc()), CRect(0, 0, 2, 1), CRect(0, 0, 1, 1)), 1);
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{".."});

    ASSERT_TRUE(image.Load(Picture("a.png", {"rg"}).c_str()));
    image.Free();
    EXPECT_EQ(image.GetSize(nullptr), CSize(0, 0));
}

}  // namespace
