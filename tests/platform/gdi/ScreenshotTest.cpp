/*
 * Writes a canvas bitmap to a PNG file in a scratch folder, reads it back and compares each pixel,
 * then checks that a missing folder and a null bitmap make the writer fail.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngWriter.h"
#include "tests/platform/gdi/Canvas.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScratchFolder.h"

using namespace canvas;

TEST(Screenshot, ABitmapWrittenAsPngReadsBackPixelForPixel) {
    CScratchFolder dir;
    Canvas c(7, 5);
    c.Paint({"rgb#.+r", "+.#bgr.", "r#.+bg#"}, Colours());
    // The three channels differ from each other, so a swapped channel order would show up.
    c.Fill(RECT{0, 3, 7, 5}, RGB(1, 2, 3));
    c.Set(6, 4, RGB(250, 128, 7));
    const std::string path = dir.Native("shot.png");
    ASSERT_TRUE(CPngWriter::WriteBitmap(c.bitmap(), path));

    PngPixels png = ReadPng(path);
    ASSERT_EQ(png.width, 7);
    ASSERT_EQ(png.height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(png.At(x, y), c.At(x, y)) << x << "," << y;
        }
    }
    EXPECT_FALSE(CPngWriter::WriteBitmap(c.bitmap(), dir.Native("missing/shot.png")));
    EXPECT_FALSE(CPngWriter::WriteBitmap(nullptr, path));
}
