// Icons and image lists: a colour image and a monochrome mask. Drawing ANDs the mask (1 keeps the
// destination) and then XORs the image, scaled by nearest neighbour.
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/RasterOp.h"

namespace {

constexpr int kDefaultIconSize = 32;

// A private copy of a bitmap's pixels, as monochrome when asked (any non-black pixel is 1).
std::shared_ptr<const CSurface> CopyOf(HBITMAP hbm, bool mono) {
    // Holding the shared pointer keeps the source surface alive for the whole copy, even if its
    // bitmap handle is deleted meanwhile.
    std::shared_ptr<CSurface> source = CBitmapObj::SurfaceOf(hbm);
    if (source == nullptr) {
        return nullptr;
    }
    auto copy = std::make_shared<CSurface>(source->Width(), source->Height(), mono);
    // Only the source needs the lock, since nobody else can reach the copy yet.
    CSurfaceLock lock(source.get());
    for (int y = 0; y < source->Height(); ++y) {
        for (int x = 0; x < source->Width(); ++x) {
            CSurface::Pixel v = source->At(x, y);
            // In a mono copy 0x000001 and 0xFFFFFF both become kWhite and only 0 stays 0. A colour
            // copy takes the values unchanged.
            copy->Row(y)[x] = mono && v != 0 ? CSurface::kWhite : v;
        }
    }
    return copy;
}

// The image scaled to cx x cy.
std::shared_ptr<const CSurface> Scaled(const CSurface& image, int cx, int cy) {
    // The result keeps the depth of the input, so a scaled mask is still a monochrome mask.
    auto out = std::make_shared<CSurface>(cx, cy, image.IsMono());
    CRegionData all(RECT{0, 0, cx, cy});
    CRasterOp::Source source{&image, 0, 0, image.Width(), image.Height(), 0};
    CRasterOp::Run({out.get(), &all, RECT{0, 0, cx, cy}, 0, 0xFFFFFF}, &source, nullptr, SRCCOPY);
    return out;
}

// With a mask the two passes give a cut-out: where the mask is 1, d AND 0xFFFFFF keeps d, and XOR
// with a black image pixel leaves it so; where it is 0, d AND 0 is 0, and XOR with c gives c. A
// non-black image pixel under a 1 therefore inverts bits of the destination instead of being
// hidden.
void DrawMasked(const CDeviceContext& dc, int x, int y, int cx, int cy, const CSurface& colour,
                const CSurface* mask, bool useImage) {
    CSurface* target = dc.Surface();
    if (target == nullptr) {
        return;
    }
    // The clip region and the target rectangle are in surface coordinates, so the DC's origin is
    // added to the logical position first.
    const POINT o = dc.Origin();
    const RECT rc{x + o.x, y + o.y, x + o.x + cx, y + o.y + cy};
    // Fixed colours: the mask keeps the destination where it is 1, whatever the DC's colours are.
    const CRasterOp::Target t{target, &dc.Clip(), rc, RGB(0, 0, 0), RGB(255, 255, 255)};
    // One lock spans both passes, so no other holder of the lock sees the masked but not yet
    // painted state.
    CSurfaceLock lock(target);
    // The AND must come before the XOR, because it clears the pixels that the image then fills.
    if (mask != nullptr) {
        CRasterOp::Source m{mask, 0, 0, mask->Width(), mask->Height(), RGB(255, 255, 255)};
        CRasterOp::Run(t, &m, nullptr, SRCAND);
    }
    if (useImage) {
        CRasterOp::Source c{&colour, 0, 0, colour.Width(), colour.Height(), RGB(255, 255, 255)};
        // Without a mask nothing has been cleared, so the image has to overwrite the destination;
        // an XOR would mix the two.
        CRasterOp::Run(t, &c, nullptr, mask != nullptr ? SRCINVERT : SRCCOPY);
    }
}

}  // namespace

// Both bitmaps must resolve and be of the same size. The icon holds copies, so the caller still
// owns the two bitmaps and may delete them. The other fields of the structure are not read.
HICON CreateIconIndirect(PICONINFO info) {
    if (info == nullptr) {
        return nullptr;
    }
    auto colour = CopyOf(info->hbmColor, false);
    auto mask = CopyOf(info->hbmMask, true);
    if (colour == nullptr || mask == nullptr || colour->Width() != mask->Width() ||
        colour->Height() != mask->Height()) {
        return nullptr;
    }
    return static_cast<HICON>(
        CGdiHandleTable::Add(std::make_shared<CIconObj>(std::move(colour), std::move(mask))));
}

BOOL DestroyIcon(HICON icon) {
    return CGdiHandleTable::Remove(icon, GdiKind::Icon) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// The animation step and the brush are ignored. DI_MASK and DI_IMAGE choose the passes, and at
// least one of them must be set: the mask alone only blackens the icon's shape, the image alone is
// copied as an opaque rectangle.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hicon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    auto dc = CDeviceContext::Find(hdc);
    auto icon = CGdiHandleTable::Find<CIconObj>(hicon);
    if (dc == nullptr || icon == nullptr || cx < 0 || cy < 0 || (flags & DI_NORMAL) == 0) {
        return FALSE;
    }
    // Each side is settled by itself: a 16 x 16 icon drawn with cx 0 and cy 48 comes out 16 x 48,
    // or 32 x 48 with DI_DEFAULTSIZE.
    if (cx == 0) {
        cx = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->m_colour->Width();
    }
    if (cy == 0) {
        cy = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->m_colour->Height();
    }
    DrawMasked(*dc, x, y, cx, cy, *icon->m_colour, (flags & DI_MASK) ? icon->m_mask.get() : nullptr,
               (flags & DI_IMAGE) != 0);
    return TRUE;
}

// The initial count and the growth step are ignored, as the vector grows on demand. The sides are
// checked here because every added icon is scaled to them.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0 || cx > CSurface::kMaxSide || cy > CSurface::kMaxSide) {
        return nullptr;
    }
    return static_cast<HIMAGELIST>(CGdiHandleTable::Add(std::make_shared<CImageListObj>(cx, cy, flags)));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    return CGdiHandleTable::Remove(list, GdiKind::ImageList) ? TRUE : FALSE;
}

int ImageList_AddIcon(HIMAGELIST hlist, HICON hicon) {
    auto list = CGdiHandleTable::Find<CImageListObj>(hlist);
    auto icon = CGdiHandleTable::Find<CIconObj>(hicon);
    if (list == nullptr || icon == nullptr) {
        return -1;
    }
    // Both parts are stored at the list's size as separate copies, so the icon may be destroyed
    // afterwards. The mask is kept even when the list lacks ILC_MASK, which matters only when
    // drawing.
    list->m_images.push_back(
        {Scaled(*icon->m_colour, list->m_cx, list->m_cy), Scaled(*icon->m_mask, list->m_cx, list->m_cy)});
    return static_cast<int>(list->m_images.size()) - 1;
}

int ImageList_GetImageCount(HIMAGELIST hlist) {
    auto list = CGdiHandleTable::Find<CImageListObj>(hlist);
    return list != nullptr ? static_cast<int>(list->m_images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST hlist, int index, HDC hdc, int x, int y, UINT) {
    auto list = CGdiHandleTable::Find<CImageListObj>(hlist);
    auto dc = CDeviceContext::Find(hdc);
    // The sign is tested before the cast below, where -1 would turn into a huge index.
    if (list == nullptr || dc == nullptr || index < 0 || index >= static_cast<int>(list->m_images.size())) {
        return FALSE;
    }
    const CImageListObj::Image& image = list->m_images[static_cast<std::size_t>(index)];
    // A list without ILC_MASK passes no mask, so its images are drawn as opaque rectangles.
    DrawMasked(*dc, x, y, list->m_cx, list->m_cy, *image.colour,
               (list->m_flags & ILC_MASK) ? image.mask.get() : nullptr, true);
    return TRUE;
}
