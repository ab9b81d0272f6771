// PNG through libpng's memory reader: every colour type and depth, with its transparency, as
// 8-bit ARGB. A damaged or truncated file gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdiplus/ArgbRaster.h"

class CPngDecoder {
public:
    static bool IsPng(const std::uint8_t* data, std::size_t size);
    static std::unique_ptr<CArgbRaster> Decode(const std::uint8_t* data, std::size_t size);
};
