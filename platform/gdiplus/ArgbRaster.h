// The pixels of a decoded image or an in-memory bitmap: 32-bit 0xAARRGGBB, alpha not
// premultiplied, rows top to bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CArgbRaster {
public:
    using Pixel = std::uint32_t;

    // Transparent black; null for a size that is not positive or beyond the surface limits, or
    // when the memory cannot be had.
    static std::unique_ptr<CArgbRaster> Create(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Pixel* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Whether a raster of that size may be made at all.
    static bool SizeAllowed(long long width, long long height);

private:
    CArgbRaster(int width, int height);

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};
