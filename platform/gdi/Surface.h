// A raster of 32-bit pixels (0x00RRGGBB, as a 32-bit DIB lays them out in memory), colour or
// monochrome. A monochrome surface holds only 0 (black) and 0x00FFFFFF (white). Every drawing
// operation holds the surface's lock, so a DC handed to another thread never races the UI thread;
// who reads the pixels directly (screen composition, screenshots) takes the lock too, and calls
// no GDI function while holding it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CSurface {
public:
    using Pixel = std::uint32_t;
    static constexpr Pixel kWhite = 0x00FFFFFF;
    // Bigger rasters are refused rather than allocated.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    // Null when the size is negative or beyond the limits; the pixels start black.
    static std::shared_ptr<CSurface> Create(int width, int height, bool mono);

    CSurface(int width, int height, bool mono);
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsMono() const { return m_mono; }
    Pixel* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Pixel* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    std::mutex& Lock() const { return m_lock; }

    // The colour as this surface stores it: monochrome takes the nearer of black and white.
    Pixel Realize(COLORREF colour) const;

    static constexpr Pixel FromColorRef(COLORREF c) {
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    static constexpr COLORREF ToColorRef(Pixel p) {
        return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }

private:
    int m_width;
    int m_height;
    bool m_mono;
    std::vector<Pixel> m_pixels;
    mutable std::mutex m_lock;
};

// Holds the locks of one or two surfaces (the same surface once), in a deadlock-free order.
class CSurfaceLock {
public:
    explicit CSurfaceLock(const CSurface* a, const CSurface* b = nullptr);
    ~CSurfaceLock();
    CSurfaceLock(const CSurfaceLock&) = delete;
    CSurfaceLock& operator=(const CSurfaceLock&) = delete;

private:
    std::mutex* m_first = nullptr;
    std::mutex* m_second = nullptr;
};
