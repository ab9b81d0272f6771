/*
 * Draws images, filled rectangles, lines, outlines and text onto a device context or onto a still
 * image's pixels. A constructor picks the surface and records in m_status whether it can be used;
 * the full drawing methods test that status first and return it when it is not Ok. They then check
 * their arguments, build a short-lived CDrawTarget through Target() and hand it either rectangles
 * with a colour function or a raster to stretch. Shorter overloads fill in the missing arguments
 * and forward. A bad argument is returned but not stored, so it does not spoil later calls.
 */
#include "platform/gdiplus/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/RegionData.h"
#include "platform/gdiplus/ArgbRaster.h"
#include "platform/gdiplus/DrawTarget.h"
#include "platform/gdiplus/TextLayout.h"

namespace Gdiplus {

namespace {

// Diagonal lines are stepped pixel by pixel; beyond this the coordinates are refused.
constexpr long long kFarthestLinePoint = 1 << 20;

// Rounds to the nearest whole width: 2.4 gives 2, 2.5 gives 3. Below 1.5, from 1024 up, and for
// NaN, which fails the comparisons, the pen is one pixel wide, so the result is never below 1.
int PenWidth(REAL width) {
    return width >= 1.5f && width < 1024 ? static_cast<int>(std::lround(width)) : 1;
}

// The band a pen of that width covers around the line from a to b (inclusive), across it.
RECT Band(long long a, long long b, long long at, int width, bool horizontal) {
    // The ends may come in either order. A RECT leaves out its right and bottom edge, so the added
    // 1 keeps the last pixel: 7 and 3 become 3 to 8, five pixels.
    const long long from = std::min(a, b);
    const long long to = std::max(a, b) + 1;
    // An even width puts its extra pixel to the right or below: at 10, width 4 starts at 10 - 3 /
    // 2 = 9 and covers 9 to 12, while width 3 covers 9 to 11.
    const long long near = at - (width - 1) / 2;
    return horizontal ? CDrawTarget::MakeRect(from, near, to, near + width)
                      : CDrawTarget::MakeRect(near, from, near + width, to);
}

// A translucent colour painted twice on one pixel would show, so shapes that overlap have to be
// merged into the region before they come here.
void PaintRegion(CDrawTarget& target, const CRegionData& region, ARGB colour) {
    for (const CRegionData::Band& band : region.Bands()) {
        for (const CRegionData::Span& span : band.spans) {
            target.Paint(RECT{span.left, band.top, span.right, band.bottom},
                         [colour](int, int) { return colour; });
        }
    }
}

}  // namespace

Graphics::Graphics(HDC hdc) : m_hdc(hdc) {
    // This target is only a probe; each drawing call makes its own.
    if (!Target().IsValid()) {
        m_status = InvalidParameter;
    }
}

// An animation has no canvas, so a GIF is refused like a null or failed image. The image is not
// owned and must outlive this object.
Graphics::Graphics(Image* image) : m_image(image) {
    if (image == nullptr || image->Canvas() == nullptr) {
        m_status = InvalidParameter;
    }
}

CDrawTarget Graphics::Target() const {
    if (m_image != nullptr) {
        CArgbRaster* canvas = m_image->Canvas();
        return canvas != nullptr ? CDrawTarget(*canvas) : CDrawTarget(static_cast<HDC>(nullptr));
    }
    return CDrawTarget(m_hdc);
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
    // The null test has to come before the image is asked for its size.
    if (image == nullptr || image->Pixels() == nullptr) {
        return InvalidParameter;
    }
    const INT width = static_cast<INT>(image->GetWidth());
    const INT height = static_cast<INT>(image->GetHeight());
    return DrawImage(image, Rect(x, y, width, height), 0, 0, width, height, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& destination) {
    return DrawImage(image, destination.X, destination.Y, destination.Width, destination.Height);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    if (image == nullptr || image->Pixels() == nullptr) {
        return InvalidParameter;
    }
    return DrawImage(image, Rect(x, y, width, height), 0, 0, static_cast<INT>(image->GetWidth()),
                     static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& destination, INT srcX, INT srcY, INT srcWidth,
                           INT srcHeight, Unit srcUnit) {
    if (m_status != Ok) {
        return m_status;
    }
    const CArgbRaster* pixels = image != nullptr ? image->Pixels() : nullptr;
    // An image drawn onto itself would read what it has just written.
    if (pixels == nullptr || srcUnit != UnitPixel || image == m_image) {
        return InvalidParameter;
    }
    // An empty or negative size means nothing to draw, not an error, so a negative size does not
    // mirror the image.
    if (destination.Width <= 0 || destination.Height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        return Ok;
    }
    CDrawTarget target = Target();
    target.DrawRaster(*pixels, destination.X, destination.Y, destination.Width, destination.Height, srcX,
                      srcY, srcWidth, srcHeight);
    return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
    if (m_status != Ok) {
        return m_status;
    }
    if (brush == nullptr) {
        return InvalidParameter;
    }
    if (width > 0 && height > 0) {
        const ARGB colour = brush->m_color.GetValue();
        CDrawTarget target = Target();
        // Summed as long long, because x + width can pass the range of INT.
        target.Paint(CDrawTarget::MakeRect(x, y, static_cast<long long>(x) + width,
                                           static_cast<long long>(y) + height),
                     [colour](int, int) { return colour; });
    }
    return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) {
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    if (m_status != Ok) {
        return m_status;
    }
    if (pen == nullptr) {
        return InvalidParameter;
    }
    const ARGB colour = pen->m_color.GetValue();
    CDrawTarget target = Target();
    // Straight lines take the pen's width and have no coordinate limit. A single point counts as
    // horizontal: width 3 gives one column of three pixels.
    if (x1 == x2 || y1 == y2) {
        const int width = PenWidth(pen->m_width);
        const RECT band = y1 == y2 ? Band(x1, x2, y1, width, true) : Band(y1, y2, x1, width, false);
        target.Paint(band, [colour](int, int) { return colour; });
        return Ok;
    }
    // The limit bounds the loop below to 2 * 1048576 + 1 passes, since each pass moves one pixel
    // along the longer axis.
    const long long far = kFarthestLinePoint;
    if (std::llabs(x1) > far || std::llabs(y1) > far || std::llabs(x2) > far || std::llabs(y2) > far) {
        return InvalidParameter;
    }
    // Bresenham, one pixel wide, each pixel once.
    long long x = x1;
    long long y = y1;
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // From (0, 0) to (3, 1): dx is 3, dy is -1 and error starts at 2. The passes paint (0, 0), (1,
    // 0), (2, 1) and (3, 1), with error going 2, 1, 3, 2.
    long long error = dx + dy;
    for (;;) {
        target.Paint(CDrawTarget::MakeRect(x, y, x + 1, y + 1), [colour](int, int) { return colour; });
        if (x == x2 && y == y2) {
            break;
        }
        // Both tests use the value from before either step, so one pass can move in x and y
        // together.
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    return Ok;
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
    if (m_status != Ok) {
        return m_status;
    }
    if (pen == nullptr || width < 0 || height < 0) {
        return InvalidParameter;
    }
    const int w = PenWidth(pen->m_width);
    // The far sides lie on x + width and y + height themselves, so the outline reaches one pixel
    // further than a fill: x 10 and width 5 with a one pixel pen cover columns 10 to 15, the fill
    // 10 to 14. A size of 0 still draws a line or a dot.
    const long long right = static_cast<long long>(x) + width;
    const long long bottom = static_cast<long long>(y) + height;
    // One region, so corners where the sides meet are blended once.
    CRegionData outline = CRegionData::Combine(CRegionData(Band(x, right, y, w, true)),
                                               CRegionData(Band(x, right, bottom, w, true)), RGN_OR);
    outline = CRegionData::Combine(outline, CRegionData(Band(y, bottom, x, w, false)), RGN_OR);
    outline = CRegionData::Combine(outline, CRegionData(Band(y, bottom, right, w, false)), RGN_OR);
    CDrawTarget target = Target();
    PaintRegion(target, outline, pen->m_color.GetValue());
    return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    if (m_status != Ok) {
        return m_status;
    }
    if (text == nullptr || font == nullptr || brush == nullptr || font->m_nPixelSize == 0) {
        return InvalidParameter;
    }
    // The cast carries the number over unchanged, so CTextLayout::Align must number its values as
    // StringFormat does. Without a format both alignments are 0.
    const auto alignment = static_cast<CTextLayout::Align>(format != nullptr ? format->GetAlignment() : 0);
    const auto lineAlignment =
        static_cast<CTextLayout::Align>(format != nullptr ? format->GetLineAlignment() : 0);
    const bool vertical =
        format != nullptr && (format->GetFormatFlags() & StringFormatFlagsDirectionVertical) != 0;
    const CTextLayout placed(CTextLayout::Decode(text, length), font->m_nPixelSize,
                             CTextLayout::Box{layout.X, layout.Y, layout.Width, layout.Height}, alignment,
                             lineAlignment, vertical);
    const ARGB colour = brush->m_color.GetValue();
    const RECT clip = placed.Clip();
    CDrawTarget target = Target();
    for (const CTextLayout::PlacedGlyph& g : placed.Glyphs()) {
        const CFontEngine::Glyph& glyph = *g.glyph;
        // The glyph's box is cut to the layout's clip. It can only shrink, which keeps the lookup
        // below inside the glyph's bits.
        const RECT cell =
            CDrawTarget::MakeRect(std::max<long long>(g.x, clip.left), std::max<long long>(g.y, clip.top),
                                  std::min<long long>(g.x + glyph.width, clip.right),
                                  std::min<long long>(g.y + glyph.rows, clip.bottom));
        // Subtracting g.x and g.y turns target positions into glyph positions; bits holds one
        // element per pixel, row after row. An unset one gives 0, fully transparent, so the
        // background stays.
        target.Paint(cell, [&](int x, int y) -> ARGB {
            return glyph.bits[static_cast<std::size_t>(y - g.y) * glyph.width + (x - g.x)] != 0 ? colour : 0;
        });
    }
    return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

}  // namespace Gdiplus
