#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngWriter.h"
#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// The file's pixels as colour references, row by row; empty when it cannot be read.
std::vector<COLORREF> ReadPng(const std::string& path, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<COLORREF> pixels;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    }
    return pixels;
}

}  // namespace

TEST(Screenshot, ABitmapWrittenAsPngReadsBackPixelForPixel) {
    char pattern[] = "/tmp/tarvik-png-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;

    Canvas c(7, 5);
    c.Paint({"rgb#.+r", "+.#bgr.", "r#.+bg#"}, Colours());
    c.Fill(RECT{0, 3, 7, 5}, RGB(1, 2, 3));
    c.Set(6, 4, RGB(250, 128, 7));
    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(CPngWriter::WriteBitmap(c.bitmap(), path));

    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels = ReadPng(path, width, height);
    ASSERT_EQ(width, 7);
    ASSERT_EQ(height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 7 + x)], c.At(x, y)) << x << "," << y;
        }
    }
    EXPECT_FALSE(CPngWriter::WriteBitmap(c.bitmap(), dir + "/missing/shot.png"));
    EXPECT_FALSE(CPngWriter::WriteBitmap(nullptr, path));
    std::filesystem::remove_all(dir);
}
