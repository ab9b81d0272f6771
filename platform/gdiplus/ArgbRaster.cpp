/*
 * Makes zero-filled ARGB rasters, turning both a refused size and a failed allocation into null.
 */
#include "platform/gdiplus/ArgbRaster.h"

#include <new>

#include "platform/gdi/Surface.h"

CArgbRaster::CArgbRaster(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, 0) {}

bool CArgbRaster::SizeAllowed(long long width, long long height) {
    // The sides are tested before the product, so huge values are turned away before they could
    // overflow it.
    return width > 0 && height > 0 && width <= CSurface::kMaxSide && height <= CSurface::kMaxSide &&
           width * height <= CSurface::kMaxPixels;
}

std::unique_ptr<CArgbRaster> CArgbRaster::Create(int width, int height) {
    if (!SizeAllowed(width, height)) {
        return nullptr;
    }
    try {
        return std::unique_ptr<CArgbRaster>(new CArgbRaster(width, height));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
