// The table's GDI drawing helpers: a stretched copy that leaves a key colour transparent, and the
// skin bitmap painter with its nine-grid filler, by which one skin bitmap covers windows of any
// size. Coordinates are device pixels; each returns false, having drawn nothing, when a GDI
// object cannot be made.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/mfc/Dc.h"

// Copies the source part to (x, y), stretched to cx x cy, leaving every destination pixel as it
// was where the source pixel has the key colour. False when a size is below 1.
bool TransparentStretchBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int sx, int sy, int scx,
                           int scy, COLORREF key);

// Paints the source part of the bitmap over the destination rectangle. Of equal sizes it is one
// copy of the bitmap's whole size from src's top-left corner, clipped by the DC; otherwise the
// nine-grid, centre filled, drawn off screen and copied. The callers pass no inner rectangle.
bool DrawSkinBitmap(CDC* pDC, const CRect& dst, HBITMAP bitmap, const CRect& src, const CRect* inner);

// Paints the source part (the whole bitmap without one) over dst: edge strips that carry their own
// ends, tiled, with black transparent, and the centre (when fillCentre is set) in 4 x 4 blocks
// scaled from the source's centre. Margins come from the inner rectangle (bitmap coordinates), or
// are half the source's width and height. The integer is not read.
bool DrawNineGrid(CDC* pDC, const CRect& dst, HBITMAP bitmap, const CRect* src, const CRect* inner,
                  int unused, bool fillCentre);
