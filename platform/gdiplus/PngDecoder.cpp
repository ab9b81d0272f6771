#include "platform/gdiplus/PngDecoder.h"

#include <png.h>

#include <cstring>

bool CPngDecoder::IsPng(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

namespace {

// libpng is done once the pixels are in; a file is whole only when its chunks run on to IEND.
bool ReachesEnd(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::size_t length = (std::size_t{data[at]} << 24) | (std::size_t{data[at + 1]} << 16) |
                                   (std::size_t{data[at + 2]} << 8) | data[at + 3];
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) {
            return true;
        }
        if (length > size - at - 12) {
            return false;
        }
        at += 12 + length;
    }
    return false;
}

}  // namespace

std::unique_ptr<CArgbRaster> CPngDecoder::Decode(const std::uint8_t* data, std::size_t size) {
    if (!IsPng(data, size) || !ReachesEnd(data, size)) {
        return nullptr;
    }
    // The simplified reader catches libpng's errors itself (its own setjmp) and reports them as a
    // zero result, freeing what it made.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    std::unique_ptr<CArgbRaster> raster;
    if (CArgbRaster::SizeAllowed(image.width, image.height)) {
        raster = CArgbRaster::Create(static_cast<int>(image.width), static_cast<int>(image.height));
    }
    if (raster == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    // B, G, R, A bytes are 0xAARRGGBB words on a little-endian machine.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    image.format = PNG_FORMAT_BGRA;
    if (png_image_finish_read(&image, nullptr, raster->Row(0), 0, nullptr) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    return raster;
}
