// An in-memory 32-bit ARGB image to draw on, starting transparent.
#pragma once

#include "platform/gdiplus/Image.h"

namespace Gdiplus {

class Bitmap : public Image {
public:
    // Every format is held as 32-bit ARGB. A size that is not positive or beyond the surface
    // limits gives a bitmap whose status is not Ok.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
};

}  // namespace Gdiplus
