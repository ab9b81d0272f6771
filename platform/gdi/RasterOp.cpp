/*
 * Combines source, pattern and destination pixels under a ternary raster operation, one clipped
 * row at a time. The operation's truth table decides which inputs are needed; Run then works out
 * the source columns, fetches and converts each source row, lays out the pattern row and hands
 * them to Apply. Brushes are turned into pixels of the target's kind beforehand, so the row loop
 * converts nothing but the source. Rectangles and origins are in surface coordinates, and nothing
 * here takes a lock, so the caller must hold it.
 */
#include "platform/gdi/RasterOp.h"

#include <algorithm>
#include <cstring>

namespace {

using Pixel = CSurface::Pixel;

// Bits 16 to 23 of the rop are the truth table, so SRCCOPY (0x00CC0020) gives 0xCC; the other bits
// are ignored.
int Code(DWORD rop) {
    return static_cast<int>((rop >> 16) & 0xFF);
}

// The % operator keeps the sign of a, so positions left of or above a tile origin need the
// correction: -3 with m = 8 gives -3, then 5.
int PositiveMod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

// The truth table of a ternary operation, bit (p << 2 | s << 1 | d), applied bit-wise.
Pixel Evaluate(int code, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    for (int i = 0; i < 8; ++i) {
        if ((code >> i) & 1) {
            // Each set table bit adds the pixel bits where p, s and d match its index. For 0x88,
            // bits 3 and 7 are set: (~p & s & d) | (p & s & d), which is s & d.
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    // The complements also set bits above the colour bits; the mask removes them so that later
    // comparisons with stored pixels hold.
    return r & CSurface::kWhite;
}

// Combines n pixels into d. A null p stands for the solid colour, and s may be null when the code
// does not depend on the source. The named cases are shortcuts for what Evaluate would give.
void Apply(int code, Pixel* d, const Pixel* s, const Pixel* p, Pixel solid, int n) {
    switch (code) {
        case 0xCC:
            // memcpy needs separate memory; Run ensures it by copying a source that is also the
            // target.
            std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Pixel));
            return;
        case 0x88:
            for (int i = 0; i < n; ++i) {
                d[i] &= s[i];
            }
            return;
        case 0xEE:
            for (int i = 0; i < n; ++i) {
                d[i] |= s[i];
            }
            return;
        case 0x66:
            for (int i = 0; i < n; ++i) {
                d[i] ^= s[i];
            }
            return;
        case 0x00:
            std::fill(d, d + n, 0);
            return;
        case 0xFF:
            std::fill(d, d + n, CSurface::kWhite);
            return;
        case 0xF0:
            if (p == nullptr) {
                std::fill(d, d + n, solid);
            } else {
                std::memcpy(d, p, static_cast<std::size_t>(n) * sizeof(Pixel));
            }
            return;
        default:
            for (int i = 0; i < n; ++i) {
                d[i] = Evaluate(code, p != nullptr ? p[i] : solid, s != nullptr ? s[i] : 0, d[i]);
            }
            return;
    }
}

// How source pixels change when exactly one of the two surfaces is monochrome.
enum class Conversion { None, ToMono, ToColour };

}  // namespace

CRasterOp::Pattern CRasterOp::Pattern::Solid(Pixel p) {
    Pattern pattern;
    pattern.kind = Kind::Solid;
    pattern.solid = p;
    return pattern;
}

// The tile is copied and converted here, so the result no longer depends on the brush. The text
// and background colours matter just for a monochrome tile on a colour target.
CRasterOp::Pattern CRasterOp::Pattern::FromBrush(const CBrushObj& brush, const CSurface& target,
                                                 COLORREF text, COLORREF bk, POINT origin) {
    Pattern pattern;
    switch (brush.m_style) {
        case CBrushObj::Style::Hollow:
            return pattern;
        case CBrushObj::Style::Solid:
            return Solid(target.Realize(brush.m_clr));
        case CBrushObj::Style::Pattern:
            break;
    }
    // A brush of style Pattern must carry a surface, as it is dereferenced unchecked.
    const CSurface& bits = *brush.m_pattern;
    if (bits.Width() == 0 || bits.Height() == 0) {
        return pattern;
    }
    pattern.kind = Kind::Tiled;
    pattern.width = bits.Width();
    pattern.height = bits.Height();
    pattern.origin = origin;
    pattern.tile.reserve(static_cast<std::size_t>(pattern.width) * pattern.height);
    Pixel textPixel = target.Realize(text);
    Pixel bkPixel = target.Realize(bk);
    for (int y = 0; y < bits.Height(); ++y) {
        for (int x = 0; x < bits.Width(); ++x) {
            Pixel v = bits.At(x, y);
            if (bits.IsMono() && !target.IsMono()) {
                v = v != 0 ? bkPixel : textPixel;
            } else if (!bits.IsMono() && target.IsMono()) {
                v = target.Realize(CSurface::ToColorRef(v));
            }
            pattern.tile.push_back(v);
        }
    }
    return pattern;
}

bool CRasterOp::UsesSource(DWORD rop) {
    int code = Code(rop);
    // Compares the table entries with s = 1 to those with s = 0, two bits lower. 0xCC gives (0x33
    // ^ 0xCC) & 0x33 = 0x33, so the source matters; 0xF0 gives (0x3C ^ 0xF0) & 0x33 = 0, so it
    // does not.
    return (((code >> 2) ^ code) & 0x33) != 0;
}

bool CRasterOp::UsesPattern(DWORD rop) {
    int code = Code(rop);
    // The same test for p, whose entries lie four bits apart: 0xF0 gives 0x0F, while 0xCC gives 0.
    return (((code >> 4) ^ code) & 0x0F) != 0;
}

void CRasterOp::Run(const Target& target, const Source* source, const Pattern* pattern, DWORD rop) {
    const int code = Code(rop);
    const bool useSource = UsesSource(rop);
    const bool usePattern = UsesPattern(rop);
    if (useSource && (source == nullptr || source->surface == nullptr)) {
        return;
    }
    // A hollow brush suppresses the whole operation, including any part that reads the source.
    if (usePattern && (pattern == nullptr || pattern->kind == Pattern::Kind::Hollow)) {
        return;
    }
    const RECT& r = target.rect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    CSurface& dst = *target.surface;

    const CSurface* src = nullptr;
    std::unique_ptr<CSurface> copy;
    bool stretch = false;
    // Source columns of the destination columns mapFrom onwards.
    std::vector<int> xmap;
    int mapFrom = 0;
    // The drawable columns, counted from r.left with the end excluded; they are narrowed below to
    // those that have a source pixel.
    int firstColumn = 0;
    int endColumn = w;
    Conversion conversion = Conversion::None;
    Pixel srcBk = 0;
    Pixel dstText = 0;
    Pixel dstBk = 0;
    if (useSource) {
        src = source->surface;
        if (source->cx <= 0 || source->cy <= 0) {
            return;
        }
        if (src == &dst) {
            // Overlapping source and destination: read from a copy.
            copy = std::make_unique<CSurface>(src->Width(), src->Height(), src->IsMono());
            for (int y = 0; y < src->Height(); ++y) {
                std::memcpy(copy->Row(y), src->Row(y),
                            static_cast<std::size_t>(src->Width()) * sizeof(Pixel));
            }
            src = copy.get();
        }
        stretch = source->cx != w || source->cy != h;
        if (stretch) {
            // Only the columns the clip lets through are mapped, however wide the rectangle is.
            const RECT bounds = target.clip->Bounds();
            const int from = std::max(0, static_cast<int>(bounds.left) - static_cast<int>(r.left));
            const int to = std::min(w, static_cast<int>(bounds.right) - static_cast<int>(r.left));
            mapFrom = from;
            xmap.assign(static_cast<std::size_t>(std::max(0, to - from)), 0);
            // Starting with an empty range means nothing is drawn if no mapped column falls inside
            // the source.
            firstColumn = w;
            endColumn = 0;
            for (int i = from; i < to; ++i) {
                // Samples at the centre of each destination column, in 64 bits to avoid overflow.
                // Stretching cx = 2 to w = 4 gives offsets 0, 0, 1, 1; shrinking 4 to 2 gives 1,
                // 3.
                int sx = source->x + static_cast<int>(((2LL * i + 1) * source->cx) / (2LL * w));
                xmap[static_cast<std::size_t>(i - from)] = sx;
                // The mapped columns do not decrease with i, so the valid ones are contiguous and
                // every entry between the two limits is a valid index into a source row.
                if (sx >= 0 && sx < src->Width()) {
                    firstColumn = std::min(firstColumn, i);
                    endColumn = i + 1;
                }
            }
        } else {
            // With source->x = -3, drawing starts at column 3; with source->x = 4 and a source 10
            // wide, it ends before column 6.
            firstColumn = std::max(0, -source->x);
            endColumn = std::min(w, src->Width() - source->x);
        }
        if (src->IsMono() != dst.IsMono()) {
            conversion = dst.IsMono() ? Conversion::ToMono : Conversion::ToColour;
        }
        srcBk = CSurface::FromColorRef(source->bk);
        dstText = CSurface::FromColorRef(target.text);
        dstBk = CSurface::FromColorRef(target.bk);
    }

    const bool keyed = useSource && source->keyed;
    const Pixel key = keyed ? CSurface::FromColorRef(source->key) : 0;
    std::vector<Pixel> sbuf;
    std::vector<Pixel> pbuf;
    const bool tiled = usePattern && pattern->kind == Pattern::Kind::Tiled;
    const Pixel solid = usePattern && !tiled ? pattern->solid : 0;

    target.clip->ForEachRectIn(r, [&](const RECT& c) {
        const int x0 = std::max(static_cast<int>(c.left), static_cast<int>(r.left) + firstColumn);
        const int x1 = std::min(static_cast<int>(c.right), static_cast<int>(r.left) + endColumn);
        if (x0 >= x1) {
            return;
        }
        const int n = x1 - x0;
        sbuf.resize(static_cast<std::size_t>(n));
        pbuf.resize(static_cast<std::size_t>(n));
        // A stretched source row serves every destination row it maps to.
        int fetchedRow = -1;
        for (int y = c.top; y < c.bottom; ++y) {
            Pixel* d = dst.Row(y) + x0;
            const Pixel* s = nullptr;
            if (useSource) {
                int rel = y - r.top;
                int sy = source->y +
                         (stretch ? static_cast<int>(((2LL * rel + 1) * source->cy) / (2LL * h)) : rel);
                // Rows without a source pixel leave the destination as it was.
                if (sy < 0 || sy >= src->Height()) {
                    continue;
                }
                // When stretching, the map holds absolute source columns, so the row pointer stays
                // at column 0.
                const Pixel* row = src->Row(sy) + (stretch ? 0 : source->x + x0 - r.left);
                if (!stretch && conversion == Conversion::None) {
                    s = row;
                } else {
                    Pixel* out = sbuf.data();
                    // The buffer holds the columns of the current clip rectangle, which is why
                    // fetchedRow restarts at -1 for each one; sy is at least 0 here, so the first
                    // row is fetched.
                    if (sy != fetchedRow) {
                        fetchedRow = sy;
                        if (stretch) {
                            const int* map = xmap.data() + (x0 - r.left - mapFrom);
                            for (int i = 0; i < n; ++i) {
                                out[i] = row[map[i]];
                            }
                        } else {
                            std::memcpy(out, row, static_cast<std::size_t>(n) * sizeof(Pixel));
                        }
                        if (conversion == Conversion::ToMono) {
                            for (int i = 0; i < n; ++i) {
                                // Any colour other than the source background becomes 0, not just
                                // black.
                                out[i] = out[i] == srcBk ? CSurface::kWhite : 0;
                            }
                        } else if (conversion == Conversion::ToColour) {
                            for (int i = 0; i < n; ++i) {
                                out[i] = out[i] != 0 ? dstBk : dstText;
                            }
                        }
                    }
                    s = out;
                }
            }
            const Pixel* p = nullptr;
            if (tiled) {
                const Pixel* tileRow = pattern->tile.data() + static_cast<std::size_t>(PositiveMod(
                                                                  y - pattern->origin.y, pattern->height)) *
                                                                  pattern->width;
                int tx = PositiveMod(x0 - pattern->origin.x, pattern->width);
                for (int i = 0; i < n; ++i) {
                    pbuf[i] = tileRow[tx];
                    // Wrapping by hand continues the tile across the row without a division per
                    // pixel.
                    if (++tx == pattern->width) {
                        tx = 0;
                    }
                }
                p = pbuf.data();
            }
            // A keyed run is a plain copy that skips key pixels; the rop and the pattern play no
            // part in it beyond the checks above.
            if (keyed) {
                for (int i = 0; i < n; ++i) {
                    if (s[i] != key) {
                        d[i] = s[i];
                    }
                }
            } else {
                Apply(code, d, s, p, solid, n);
            }
        }
    });
}
