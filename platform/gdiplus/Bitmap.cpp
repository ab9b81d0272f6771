/*
 * Backs a bitmap with a new raster, whatever pixel format is asked for.
 */
#include "platform/gdiplus/Bitmap.h"

#include "platform/gdiplus/ArgbRaster.h"

namespace Gdiplus {

Bitmap::Bitmap(INT width, INT height, PixelFormat)
    : Image(CArgbRaster::Create(width, height), width > 0 && height > 0 ? Ok : InvalidParameter) {}

}  // namespace Gdiplus
