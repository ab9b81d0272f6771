// Where drawing through the image and text calls lands: a DC (its surface, origin and clip, under
// the surface's lock as GDI draws) or the pixels of an in-memory bitmap. Every colour is blended
// over what is there (source over), so alpha 0 leaves the destination as it was.
#pragma once

#include <algorithm>
#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/ArgbRaster.h"

class CDrawTarget {
public:
    using Pixel = CArgbRaster::Pixel;

    // Invalid for a handle that is not a DC; a DC without a surface takes nothing.
    explicit CDrawTarget(HDC hdc);
    explicit CDrawTarget(CArgbRaster& raster);

    bool IsValid() const { return m_dc != nullptr || m_raster != nullptr; }

    // Blends colourAt(x, y) over each pixel of rect (logical coordinates, right and bottom
    // outside, as MakeRect makes it) that the clip lets through; colourAt takes logical
    // coordinates too.
    template <typename F>
    void Paint(const RECT& rect, F&& colourAt);

    // What may be drawn at all, in logical coordinates: the clip's bounds or the bitmap.
    RECT Bounds() const;

    // Draws src scaled into the destination rectangle by nearest pixel: the destination pixel
    // (x, y) shows the source pixel at srcX + (x - dstX + 0.5) * srcWidth / dstWidth (and the same
    // down), so a negative source extent mirrors. Source points beyond src draw nothing.
    void DrawRaster(const CArgbRaster& src, long long dstX, long long dstY, long long dstWidth,
                    long long dstHeight, double srcX, double srcY, double srcWidth, double srcHeight);

    // A rectangle from coordinates of any size, kept far enough from the integer limits that
    // moving it by an origin cannot overflow.
    static RECT MakeRect(long long left, long long top, long long right, long long bottom);

    // Source over an opaque pixel (0x00RRGGBB) and over a pixel with alpha.
    static Pixel BlendOpaque(Pixel under, Pixel over);
    static Pixel BlendAlpha(Pixel under, Pixel over);

private:
    std::shared_ptr<CDeviceContext> m_dc;
    CArgbRaster* m_raster = nullptr;
};

// Inline, with red and blue in one word: every pixel of an image drawn on a DC passes through it.
// Each channel is (s a + d (255 - a) + 127) / 255, the division done as (x + 1 + (x >> 8)) >> 8,
// which is exact below 65536.
inline CDrawTarget::Pixel CDrawTarget::BlendOpaque(Pixel under, Pixel over) {
    const Pixel a = over >> 24;
    if (a == 255) {
        return over & 0x00FFFFFF;
    }
    const auto divide = [](Pixel x, Pixel mask) {
        return ((x + (mask & 0x010101) + ((x >> 8) & mask)) >> 8) & mask;
    };
    const Pixel rb = (over & 0xFF00FF) * a + (under & 0xFF00FF) * (255 - a) + 0x7F007F;
    const Pixel g = (over & 0xFF00) * a + (under & 0xFF00) * (255 - a) + 0x7F00;
    return divide(rb, 0xFF00FF) | (divide(g >> 8, 0xFF) << 8);
}

template <typename F>
void CDrawTarget::Paint(const RECT& rect, F&& colourAt) {
    if (m_raster != nullptr) {
        const int left = std::max<int>(rect.left, 0);
        const int top = std::max<int>(rect.top, 0);
        const int right = std::min<int>(rect.right, m_raster->Width());
        const int bottom = std::min<int>(rect.bottom, m_raster->Height());
        for (int y = top; y < bottom; ++y) {
            Pixel* row = m_raster->Row(y);
            for (int x = left; x < right; ++x) {
                const Pixel over = colourAt(x, y);
                if ((over >> 24) != 0) {
                    row[x] = BlendAlpha(row[x], over);
                }
            }
        }
        return;
    }
    CSurface* surface = m_dc != nullptr ? m_dc->Surface() : nullptr;
    if (surface == nullptr) {
        return;
    }
    const POINT o = m_dc->Origin();
    const RECT onSurface{rect.left + o.x, rect.top + o.y, rect.right + o.x, rect.bottom + o.y};
    CSurfaceLock lock(surface);
    m_dc->Clip().ForEachRectIn(onSurface, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            CSurface::Pixel* row = surface->Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const Pixel over = colourAt(x - o.x, y - o.y);
                if ((over >> 24) == 0) {
                    continue;
                }
                const Pixel blended = BlendOpaque(row[x], over);
                row[x] = surface->IsMono() ? surface->Realize(CSurface::ToColorRef(blended)) : blended;
            }
        }
    });
}
