// Bitmaps, pens, brushes and stock objects; deleting and describing objects.
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"

namespace {

// Bytes per row of a bitmap as the system describes it: 16-bit aligned.
int WidthBytes(const CSurface& s) {
    // A monochrome row of 16 pixels takes 2 bytes and one of 17 takes 4. A colour row has 4 bytes
    // per pixel and so is aligned already.
    return s.IsMono() ? ((s.Width() + 15) / 16) * 2 : s.Width() * 4;
}

// A zero side gives a 1 x 1 monochrome bitmap, whatever depth was asked for. If the surface cannot
// be created, the null passes through CBitmapObj::Create and comes back as a null handle.
HBITMAP NewBitmap(int width, int height, bool mono) {
    if (width == 0 || height == 0) {
        return CBitmapObj::Create(CSurface::Create(1, 1, true));
    }
    return CBitmapObj::Create(CSurface::Create(width, height, mono));
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // One plane with 1 or 32 bits per pixel is all that the copy loop below can read.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return nullptr;
    }
    const bool mono = bitsPerPixel == 1;
    HBITMAP hbm = NewBitmap(width, height, mono);
    // A zero side must leave here, since the surface is then 1 x 1 and no longer matches width and
    // height. Without bits the new bitmap is returned as it was created.
    if (hbm == nullptr || bits == nullptr || width == 0 || height == 0) {
        return hbm;
    }
    CSurface& s = *CBitmapObj::SurfaceOf(hbm);
    const auto* bytes = static_cast<const BYTE*>(bits);
    // The caller's rows are expected in the same 16-bit aligned layout that GetObject reports.
    const int stride = WidthBytes(s);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bytes + static_cast<std::size_t>(y) * stride;
        CSurface::Pixel* out = s.Row(y);
        for (int x = 0; x < width; ++x) {
            if (mono) {
                // The leftmost pixel is the highest bit of its byte: x = 0 reads bit 7 of row[0],
                // and x = 9 reads bit 6 of row[1].
                out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? CSurface::kWhite : 0;
            } else {
                const BYTE* p = row + 4 * x;
                // The bytes are put together lowest first and the fourth is dropped: 0x10, 0x20,
                // 0x30, 0xFF give 0x302010.
                out[x] = static_cast<CSurface::Pixel>(p[0]) | (static_cast<CSurface::Pixel>(p[1]) << 8) |
                         (static_cast<CSurface::Pixel>(p[2]) << 16);
            }
        }
    }
    return hbm;
}

// The depth follows what the DC holds at the time of the call, so a DC holding a monochrome
// surface yields a monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return nullptr;
    }
    return NewBitmap(width, height, dc->HoldsMono());
}

// Any style but PS_NULL draws as solid, dashed ones included. The mask drops the top byte of the
// COLORREF, which is not part of the colour.
HPEN CreatePen(int style, int width, COLORREF colour) {
    return static_cast<HPEN>(CGdiHandleTable::Add(
        std::make_shared<CPenObj>(style == PS_NULL ? PS_NULL : PS_SOLID, width, colour & 0xFFFFFF)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(
        CGdiHandleTable::Add(std::make_shared<CBrushObj>(CBrushObj::Style::Solid, colour & 0xFFFFFF)));
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
    std::shared_ptr<CSurface> source = CBitmapObj::SurfaceOf(hbm);
    if (source == nullptr) {
        return nullptr;
    }
    // The brush keeps its own copy, so the bitmap may change or go.
    auto copy = std::make_shared<CSurface>(source->Width(), source->Height(), source->IsMono());
    {
        // The inner block releases the surface lock before the handle table is entered. The copy
        // has the same depth as the source, so raw rows can be copied without converting pixels.
        CSurfaceLock lock(source.get());
        for (int y = 0; y < source->Height(); ++y) {
            std::memcpy(copy->Row(y), source->Row(y),
                        static_cast<std::size_t>(source->Width()) * sizeof(CSurface::Pixel));
        }
    }
    return static_cast<HBRUSH>(
        CGdiHandleTable::Add(std::make_shared<CBrushObj>(CBrushObj::Style::Pattern, 0, std::move(copy))));
}

HGDIOBJ GetStockObject(int index) {
    return CStockObjects::Get(index);
}

COLORREF GetSysColor(int index) {
    return CStockObjects::SysColor(index);
}

HBRUSH GetSysColorBrush(int index) {
    return CStockObjects::SysColorBrush(index);
}

// DCs, icons and image lists are refused here; the last two have their own destroy functions. The
// shared pointer keeps the object valid while its table entry is removed.
BOOL DeleteObject(HGDIOBJ obj) {
    std::shared_ptr<CGdiObj> found = CGdiHandleTable::Find(obj);
    if (found == nullptr) {
        return FALSE;
    }
    switch (found->Kind()) {
        case GdiKind::Bitmap:
        case GdiKind::Pen:
        case GdiKind::Brush:
        case GdiKind::Font:
        case GdiKind::Region:
            // Deleting a stock object is harmless.
            return found->m_bStock || CGdiHandleTable::Remove(obj, found->Kind()) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

// Only bitmaps are described; any other object gives 0. A null buffer asks for the size needed,
// and a short buffer receives just the first bytes of the structure.
int GetObject(HGDIOBJ obj, int size, LPVOID buffer) {
    auto bitmap = CGdiHandleTable::Find<CBitmapObj>(obj);
    if (bitmap == nullptr) {
        return 0;
    }
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(BITMAP));
    }
    const CSurface& s = *bitmap->m_surface;
    BITMAP bm{0, s.Width(), s.Height(), WidthBytes(s), 1, static_cast<WORD>(s.IsMono() ? 1 : 32), nullptr};
    int n = size < static_cast<int>(sizeof(BITMAP)) ? size : static_cast<int>(sizeof(BITMAP));
    // A negative size must stop here, as the cast for memcpy would make it enormous.
    if (n <= 0) {
        return 0;
    }
    std::memcpy(buffer, &bm, static_cast<std::size_t>(n));
    return n;
}

DWORD GetObjectType(HGDIOBJ obj) {
    std::shared_ptr<CGdiObj> found = CGdiHandleTable::Find(obj);
    if (found == nullptr) {
        return 0;
    }
    switch (found->Kind()) {
        case GdiKind::Dc:
            // The kind has just been checked, which is what makes the unchecked downcast valid.
            return std::static_pointer_cast<CDeviceContext>(found)->IsMemory() ? OBJ_MEMDC : OBJ_DC;
        case GdiKind::Bitmap:
            return OBJ_BITMAP;
        case GdiKind::Pen:
            return OBJ_PEN;
        case GdiKind::Brush:
            return OBJ_BRUSH;
        case GdiKind::Font:
            return OBJ_FONT;
        case GdiKind::Region:
            return OBJ_REGION;
        // Icons and image lists have no type code here and answer 0, just like an unknown handle.
        default:
            return 0;
    }
}
