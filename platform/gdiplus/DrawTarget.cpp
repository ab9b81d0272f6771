/*
 * Clips a source raster to what a DC or in-memory bitmap can show, then maps each destination
 * column and row to a source index before touching any pixel. From there control splits: a DC with
 * a colour surface and columns that run one to one gets whole row segments through BlendRow, and
 * everything else goes pixel by pixel through Paint. Rectangles stay in logical coordinates until
 * the DC's origin is added, just before the clip is walked.
 */
#include "platform/gdiplus/DrawTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Four pixels at once, as the compiler's vector extension has them.
using Quad = std::uint32_t __attribute__((vector_size(16)));

// Far inside the int range, and beyond any surface.
constexpr long long kFar = 1LL << 29;

LONG Limit(long long v) {
    return static_cast<LONG>(std::clamp(v, -kFar, kFar));
}

// One row of an unscaled raster onto a colour surface: opaque pixels replace and clear ones leave
// what is there, four at a time; the few in between are blended after.
void BlendRow(const CArgbRaster::Pixel* from, CSurface::Pixel* to, int count) {
    // Comparisons give all ones or zero per lane, so partial ends up nonzero if any lane had an
    // alpha from 1 to 254. Such pixels keep their old destination value in this pass, which the
    // blending pass below still needs.
    Quad partial{0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Quad over;
        Quad under;
        // Copied with memcpy because a clip part can start at any column, so neither pointer is
        // sure to be 16-byte aligned.
        std::memcpy(&over, from + i, sizeof over);
        std::memcpy(&under, to + i, sizeof under);
        const Quad alpha = over >> 24;
        const Quad opaque = alpha == 255;
        partial |= (alpha != 255) & (alpha != 0);
        const Quad result = (over & 0x00FFFFFF & opaque) | (under & ~opaque);
        std::memcpy(to + i, &result, sizeof result);
    }
    bool blend = (partial[0] | partial[1] | partial[2] | partial[3]) != 0;
    for (; i < count; ++i) {
        const CArgbRaster::Pixel alpha = from[i] >> 24;
        if (alpha == 255) {
            to[i] = from[i] & 0x00FFFFFF;
        }
        blend = blend || (alpha != 255 && alpha != 0);
    }
    for (int j = 0; blend && j < count; ++j) {
        const CArgbRaster::Pixel alpha = from[j] >> 24;
        if (alpha != 255 && alpha != 0) {
            to[j] = CDrawTarget::BlendOpaque(to[j], from[j]);
        }
    }
}

}  // namespace

CDrawTarget::CDrawTarget(HDC hdc) : m_dc(CDeviceContext::Find(hdc)) {}

// The raster is only borrowed and must outlive this object.
CDrawTarget::CDrawTarget(CArgbRaster& raster) : m_raster(&raster) {}

RECT CDrawTarget::MakeRect(long long left, long long top, long long right, long long bottom) {
    return RECT{Limit(left), Limit(top), Limit(right), Limit(bottom)};
}

CDrawTarget::Pixel CDrawTarget::BlendAlpha(Pixel under, Pixel over) {
    const Pixel a = over >> 24;
    const Pixel underA = under >> 24;
    if (a == 255 || underA == 0) {
        return over;
    }
    // Both alphas scaled by 255: the new alpha is a + underA (1 - a).
    const Pixel weightUnder = underA * (255 - a);
    // Never zero here, since underA is at least 1 and a at most 254. Two alphas of 128 give 32640
    // + 16256 = 48896, hence a new alpha of 192. The channel sums below stay under 2^24, so 32
    // bits suffice.
    const Pixel total = a * 255 + weightUnder;
    Pixel result = ((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const Pixel s = (over >> shift) & 0xFF;
        const Pixel d = (under >> shift) & 0xFF;
        result |= ((s * a * 255 + d * weightUnder + total / 2) / total) << shift;
    }
    return result;
}

RECT CDrawTarget::Bounds() const {
    if (m_raster != nullptr) {
        return RECT{0, 0, m_raster->Width(), m_raster->Height()};
    }
    if (m_dc == nullptr || m_dc->Surface() == nullptr || m_dc->Clip().IsEmpty()) {
        return RECT{0, 0, 0, 0};
    }
    const POINT o = m_dc->Origin();
    const RECT clip = m_dc->Clip().Bounds();
    // The clip is kept in surface coordinates; taking the origin off makes it logical.
    return RECT{clip.left - o.x, clip.top - o.y, clip.right - o.x, clip.bottom - o.y};
}

void CDrawTarget::DrawRaster(const CArgbRaster& src, long long dstX, long long dstY, long long dstWidth,
                             long long dstHeight, double srcX, double srcY, double srcWidth,
                             double srcHeight) {
    // Also keeps the divisor in map positive; mirroring comes only from a negative source extent.
    if (dstWidth <= 0 || dstHeight <= 0) {
        return;
    }
    // Only the part that can show is mapped, however far the rectangle reaches.
    const RECT whole = MakeRect(dstX, dstY, dstX + dstWidth, dstY + dstHeight);
    const RECT bounds = Bounds();
    const RECT rect{std::max(whole.left, bounds.left), std::max(whole.top, bounds.top),
                    std::min(whole.right, bounds.right), std::min(whole.bottom, bounds.bottom)};
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        return;
    }
    // The source column of every destination column, -1 beyond the source; rows the same.
    auto map = [](long long from, long long to, long long dst, long long extent, double start, double span,
                  int limit) {
        std::vector<int> index(static_cast<std::size_t>(to - from));
        for (long long d = from; d < to; ++d) {
            // Uses the unclamped dst, so cutting the rectangle does not shift the image. Two
            // source pixels over four columns give 0, 0, 1, 1; start 2 with span -2 over two
            // columns gives 1, 0. floor keeps -0.5 from truncating to column 0.
            const double s = std::floor(start + (static_cast<double>(d - dst) + 0.5) * span / extent);
            index[static_cast<std::size_t>(d - from)] = s >= 0 && s < limit ? static_cast<int>(s) : -1;
        }
        return index;
    };
    const std::vector<int> columns = map(rect.left, rect.right, dstX, dstWidth, srcX, srcWidth, src.Width());
    const std::vector<int> rows = map(rect.top, rect.bottom, dstY, dstHeight, srcY, srcHeight, src.Height());
    CSurface* surface = m_dc != nullptr ? m_dc->Surface() : nullptr;
    // Only columns must be consecutive; rows may still be scaled, mirrored or missing. The lambda
    // takes c by reference because its address yields the index.
    const bool unscaled = std::all_of(columns.begin(), columns.end(), [&](const int& c) {
        return c == columns.front() + (&c - columns.data()) && c >= 0;
    });
    if (surface != nullptr && !surface->IsMono() && unscaled) {
        // An animation draws every frame this way: the source row straight onto the surface's row.
        const POINT o = m_dc->Origin();
        const RECT onSurface{rect.left + o.x, rect.top + o.y, rect.right + o.x, rect.bottom + o.y};
        // Held in this branch only: Paint locks the same non-recursive mutex itself.
        CSurfaceLock lock(surface);
        m_dc->Clip().ForEachRectIn(onSurface, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                const int row = rows[static_cast<std::size_t>(y - onSurface.top)];
                if (row < 0) {
                    continue;
                }
                // columns.front() belongs to onSurface.left, so a part starting further right
                // skips that many source pixels.
                const Pixel* from = src.Row(row) + columns.front() + (part.left - onSurface.left);
                CSurface::Pixel* to = surface->Row(y) + part.left;
                BlendRow(from, to, part.right - part.left);
            }
        });
        return;
    }
    Paint(rect, [&](int x, int y) -> Pixel {
        const int column = columns[static_cast<std::size_t>(x - rect.left)];
        const int row = rows[static_cast<std::size_t>(y - rect.top)];
        // Alpha 0 makes Paint skip the pixel.
        return column >= 0 && row >= 0 ? src.At(column, row) : 0;
    });
}
