/*
 * Builds device contexts and keeps their selected objects, surface and clip in step. Both
 * factories finish a DC before adding it to the handle table, so its handle exists only once it is
 * ready. Select turns a handle into a shared object and stores both; for a bitmap it first
 * redirects drawing through UseSurface.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"

HDC CDeviceContext::CreateMemory() {
    auto dc = std::make_shared<CDeviceContext>(true);
    // Done here and not in the constructor, because Select refuses a bitmap unless the DC is a
    // memory DC.
    dc->Select(CStockObjects::DefaultBitmap());
    return static_cast<HDC>(CGdiHandleTable::Add(std::move(dc)));
}

HDC CDeviceContext::CreateOnSurface(std::shared_ptr<CSurface> surface, POINT origin,
                                    const CRegionData& clip) {
    auto dc = std::make_shared<CDeviceContext>(false);
    dc->m_ptOrigin = origin;
    if (surface != nullptr) {
        // Must come before surface is moved from below; a null surface leaves the clip at its
        // default.
        dc->m_clip = clip.Intersected(RECT{0, 0, surface->Width(), surface->Height()});
    }
    dc->m_surface = std::move(surface);
    return static_cast<HDC>(CGdiHandleTable::Add(std::move(dc)));
}

std::shared_ptr<CDeviceContext> CDeviceContext::Find(HDC hdc) {
    return CGdiHandleTable::Find<CDeviceContext>(hdc);
}

CDeviceContext::CDeviceContext(bool memory) : CGdiObj(kKind), m_bMemory(memory) {
    Select(CStockObjects::Get(BLACK_PEN));
    Select(CStockObjects::Get(WHITE_BRUSH));
    Select(CStockObjects::Get(SYSTEM_FONT));
}

HGDIOBJ CDeviceContext::Select(HGDIOBJ obj) {
    std::shared_ptr<CGdiObj> found = CGdiHandleTable::Find(obj);
    if (found == nullptr) {
        return nullptr;
    }
    switch (found->Kind()) {
        case GdiKind::Bitmap: {
            if (!m_bMemory) {
                return nullptr;
            }
            auto bitmap = std::static_pointer_cast<CBitmapObj>(found);
            UseSurface(bitmap->m_surface);
            // The slot shares ownership, so a selected object outlives the removal of its handle.
            return Swap(m_bitmap, obj, std::move(bitmap));
        }
        case GdiKind::Pen:
            return Swap(m_pen, obj, std::static_pointer_cast<CPenObj>(found));
        case GdiKind::Brush:
            return Swap(m_brush, obj, std::static_pointer_cast<CBrushObj>(found));
        case GdiKind::Font:
            return Swap(m_font, obj, std::static_pointer_cast<CFontObj>(found));
        default:
            return nullptr;
    }
}

// The surface must not be null, as its size is read at once to reset the clip to the whole bitmap.
void CDeviceContext::UseSurface(std::shared_ptr<CSurface> surface) {
    m_surface = std::move(surface);
    m_clip = CRegionData(RECT{0, 0, m_surface->Width(), m_surface->Height()});
}
