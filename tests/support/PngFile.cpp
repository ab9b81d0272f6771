/*
 * Decodes a PNG file into packed colour values with libpng's simplified interface, giving an empty
 * result when either reading step fails.
 */
#include "tests/support/PngFile.h"

#include <png.h>

#include <cstring>

PngPixels ReadPng(const std::string& nativePath) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, nativePath.c_str())) {
        return {};
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it: three bytes a pixel, so 2 by 2
    // pixels need 12 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return {};
    }
    PngPixels out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        out.pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    }
    return out;
}
