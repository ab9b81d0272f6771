// Our own reader of icon data as .ico files hold it: a directory of images, each a DIB whose
// height counts its colour rows and then its AND mask (1 keeps the destination). The colour rows
// are read by the BMP reader; a 32-bit image whose alpha is in use takes its mask from the alpha.
// Images kept as PNG are not read. Every length is checked against the data.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/gdi/Surface.h"

class CIcoDecoder {
public:
    struct Icon {
        std::shared_ptr<CSurface> colour;  // null when nothing could be read
        std::shared_ptr<CSurface> mask;    // monochrome, the same size
    };
    // The image of size cx x cy, or the largest one when cx or cy is 0 or no image has that size.
    static Icon Decode(const void* data, std::size_t size, int cx, int cy);
};
