// Our own reader of BMP data: 1, 4 and 8 bits with a palette (also RLE8 and RLE4), 24 and 32 bits
// (32 also with bit fields), bottom-up and top-down. Every length is checked against the data,
// so a damaged or truncated file gives nothing rather than a read past its end.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/gdi/Surface.h"

class CBmpDecoder {
public:
    // A colour surface at the image's size, or null.
    static std::shared_ptr<CSurface> Decode(const void* data, std::size_t size);
};
