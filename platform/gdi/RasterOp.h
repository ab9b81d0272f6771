// The pixel engine behind BitBlt, StretchBlt, PatBlt, fills, lines and icons: a ternary raster
// operation of pattern, source and destination over the destination's clip, with the
// monochrome conversion rules and nearest-neighbour stretching. Callers hold the surface locks.
#pragma once

#include <vector>

#include "platform/gdi/GdiObj.h"
#include "platform/gdi/RegionData.h"
#include "platform/gdi/Surface.h"

class CRasterOp {
public:
    using Pixel = CSurface::Pixel;

    // A brush made ready for one destination.
    struct Pattern {
        enum class Kind { Hollow, Solid, Tiled };
        Kind kind = Kind::Hollow;
        Pixel solid = 0;
        int width = 0;
        int height = 0;
        std::vector<Pixel> tile;
        // Surface point where the tile's top-left pixel lies (the DC's origin).
        POINT origin{0, 0};

        static Pattern Solid(Pixel p);
        // A monochrome pattern on a colour destination draws 0 in text and 1 in bk.
        static Pattern FromBrush(const CBrushObj& brush, const CSurface& target, COLORREF text, COLORREF bk,
                                 POINT origin);
    };

    // The source part in source-surface coordinates; bk is the source DC's background colour,
    // which a colour source turns into white on a monochrome destination.
    struct Source {
        const CSurface* surface;
        int x;
        int y;
        int cx;
        int cy;
        COLORREF bk;
        // With a key, the operation is a copy that leaves the destination alone where the source
        // has the key colour.
        bool keyed = false;
        COLORREF key = 0;
    };

    // The destination rectangle in surface coordinates, cut to clip; a monochrome source draws
    // 0 in text and 1 in bk on a colour destination.
    struct Target {
        CSurface* surface;
        const CRegionData* clip;
        RECT rect;
        COLORREF text;
        COLORREF bk;
    };

    static bool UsesSource(DWORD rop);
    static bool UsesPattern(DWORD rop);
    // Nothing is drawn where a source pixel would come from outside the source surface.
    static void Run(const Target& target, const Source* source, const Pattern* pattern, DWORD rop);
};
