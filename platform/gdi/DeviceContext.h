// A device context: the drawing state (selected objects, colours, modes, current position) and
// where it draws: a surface, an origin that maps logical onto surface coordinates, and a clip in
// surface coordinates.
//
// A memory DC draws on the bitmap selected into it. A window DC is a DC on its top-level window's
// surface: origin = the client area's top-left corner in the surface, clip = what of the window
// may be drawn (visible area, window region, update region), both given by the window layer
// through CreateOnSurface and released with DeleteDC.
#pragma once

#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObj.h"
#include "platform/gdi/RegionData.h"
#include "platform/gdi/Surface.h"

class CDeviceContext : public CGdiObj {
public:
    static constexpr GdiKind kKind = GdiKind::Dc;

    static HDC CreateMemory();
    // surface may be null for a DC that only answers questions (the screen without a surface).
    static HDC CreateOnSurface(std::shared_ptr<CSurface> surface, POINT origin, const CRegionData& clip);
    static std::shared_ptr<CDeviceContext> Find(HDC hdc);

    explicit CDeviceContext(bool memory);

    bool IsMemory() const { return m_bMemory; }
    CSurface* Surface() const { return m_surface.get(); }
    POINT Origin() const { return m_ptOrigin; }
    // In surface coordinates, never beyond the surface.
    const CRegionData& Clip() const { return m_clip; }
    // Whether a memory DC holds a monochrome bitmap (compatible bitmaps are then monochrome too).
    bool HoldsMono() const { return m_bMemory && m_surface != nullptr && m_surface->IsMono(); }

    // The previous handle of that kind, or NULL when obj cannot be selected here.
    HGDIOBJ Select(HGDIOBJ obj);

    const CPenObj& Pen() const { return *m_pen.obj; }
    const CBrushObj& Brush() const { return *m_brush.obj; }
    const CFontObj& Font() const { return *m_font.obj; }

    COLORREF m_clrText = 0;
    COLORREF m_clrBk = 0xFFFFFF;
    int m_nBkMode = OPAQUE;
    int m_nStretchMode = BLACKONWHITE;
    POINT m_ptCurrent{0, 0};

private:
    template <typename T>
    struct Selected {
        HGDIOBJ handle = nullptr;
        std::shared_ptr<T> obj;
    };

    template <typename T>
    HGDIOBJ Swap(Selected<T>& slot, HGDIOBJ handle, std::shared_ptr<T> obj) {
        HGDIOBJ previous = slot.handle;
        slot.handle = handle;
        slot.obj = std::move(obj);
        return previous;
    }

    void UseSurface(std::shared_ptr<CSurface> surface);

    bool m_bMemory;
    std::shared_ptr<CSurface> m_surface;
    POINT m_ptOrigin{0, 0};
    CRegionData m_clip;
    Selected<CBitmapObj> m_bitmap;
    Selected<CPenObj> m_pen;
    Selected<CBrushObj> m_brush;
    Selected<CFontObj> m_font;
};
