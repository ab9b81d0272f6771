// Lines, rectangles and fills. A pen w pixels wide stamps a w x w square, offset by w / 2 up and
// left, on every pixel of the thin line.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/RasterOp.h"

namespace {

// Fills a rectangle of logical coordinates; the caller holds the surface lock.
void Fill(const CDeviceContext& dc, RECT rc, const CRasterOp::Pattern& pattern) {
    const POINT o = dc.Origin();
    CRasterOp::Run(
        {dc.Surface(), &dc.Clip(), RECT{rc.left + o.x, rc.top + o.y, rc.right + o.x, rc.bottom + o.y},
         dc.m_clrText, dc.m_clrBk},
        nullptr, &pattern, PATCOPY);
}

// The stamps of the thin pixels from (x0, y0) to (x1, y1), both ends included, in a straight row.
void FillStraight(const CDeviceContext& dc, int x0, int y0, int x1, int y1, int width,
                  const CRasterOp::Pattern& ink) {
    const int off = width / 2;
    Fill(dc,
         RECT{std::min(x0, x1) - off, std::min(y0, y1) - off, std::max(x0, x1) - off + width,
              std::max(y0, y1) - off + width},
         ink);
}

void DrawLine(const CDeviceContext& dc, int x0, int y0, int x1, int y1, const CRasterOp::Pattern& ink) {
    const int width = dc.Pen().m_nWidth;
    if (x0 == x1 && y0 == y1) {
        return;
    }
    // The end point itself is left out.
    if (y0 == y1) {
        FillStraight(dc, x0, y0, x1 > x0 ? x1 - 1 : x1 + 1, y0, width, ink);
        return;
    }
    if (x0 == x1) {
        FillStraight(dc, x0, y0, x0, y1 > y0 ? y1 - 1 : y1 + 1, width, ink);
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        FillStraight(dc, x, y, x, y, width, ink);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y += stepY;
        }
    }
}

CRasterOp::Pattern PenInk(const CDeviceContext& dc) {
    return CRasterOp::Pattern::Solid(dc.Surface()->Realize(dc.Pen().m_clr));
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->m_ptCurrent;
    }
    dc->m_ptCurrent = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    const POINT from = dc->m_ptCurrent;
    dc->m_ptCurrent = POINT{x, y};
    if (dc->Surface() == nullptr || dc->Pen().m_nStyle == PS_NULL) {
        return TRUE;
    }
    CSurfaceLock lock(dc->Surface());
    DrawLine(*dc, from.x, from.y, x, y, PenInk(*dc));
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    if (dc->Surface() == nullptr) {
        return TRUE;
    }
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    CSurfaceLock lock(dc->Surface());
    const bool outline = dc->Pen().m_nStyle != PS_NULL;
    CRasterOp::Pattern brush =
        CRasterOp::Pattern::FromBrush(dc->Brush(), *dc->Surface(), dc->m_clrText, dc->m_clrBk, dc->Origin());
    // Without an outline the filled area ends one pixel short on the right and at the bottom.
    Fill(*dc,
         outline ? RECT{left + 1, top + 1, right - 1, bottom - 1} : RECT{left, top, right - 1, bottom - 1},
         brush);
    if (outline && right > left && bottom > top) {
        const int width = dc->Pen().m_nWidth;
        CRasterOp::Pattern ink = PenInk(*dc);
        FillStraight(*dc, left, top, right - 1, top, width, ink);
        FillStraight(*dc, left, bottom - 1, right - 1, bottom - 1, width, ink);
        FillStraight(*dc, left, top, left, bottom - 1, width, ink);
        FillStraight(*dc, right - 1, top, right - 1, bottom - 1, width, ink);
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH hbrush) {
    auto dc = CDeviceContext::Find(hdc);
    auto brush = CGdiHandleTable::Find<CBrushObj>(hbrush);
    if (dc == nullptr || brush == nullptr || rc == nullptr) {
        return 0;
    }
    if (dc->Surface() != nullptr) {
        CSurfaceLock lock(dc->Surface());
        Fill(*dc, *rc,
             CRasterOp::Pattern::FromBrush(*brush, *dc->Surface(), dc->m_clrText, dc->m_clrBk, dc->Origin()));
    }
    return 1;
}
