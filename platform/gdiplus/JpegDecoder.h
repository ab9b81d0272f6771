// JPEG through libjpeg: baseline and progressive, colour and grey, as opaque ARGB. A damaged file
// or one that ends before its image does gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdiplus/ArgbRaster.h"

class CJpegDecoder {
public:
    static bool IsJpeg(const std::uint8_t* data, std::size_t size);
    static std::unique_ptr<CArgbRaster> Decode(const std::uint8_t* data, std::size_t size);
};
