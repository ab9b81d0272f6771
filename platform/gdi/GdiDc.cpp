// Device contexts: creation, selection, colours, modes and what they answer.
#include <utility>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

constexpr int kScreenBits = 32;
constexpr int kPixelsPerInch = 96;

// Sets a setting of the DC and answers its previous value, or failure for a bad handle.
template <typename T>
T Exchange(HDC hdc, T CDeviceContext::*setting, T value, T failure) {
    // The shared pointer keeps the DC alive through the exchange even if its handle is removed
    // meanwhile.
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? std::exchange((*dc).*setting, value) : failure;
}

// The lookup of Exchange without the write.
template <typename T>
T Read(HDC hdc, T CDeviceContext::*setting, T failure) {
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? (*dc).*setting : failure;
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
    // hdc is only checked, not copied from: the new DC starts with the same defaults whatever it
    // is.
    if (hdc != nullptr && CDeviceContext::Find(hdc) == nullptr) {
        return nullptr;
    }
    return CDeviceContext::CreateMemory();
}

BOOL DeleteDC(HDC hdc) {
    // The kind is passed along so that a pen or bitmap handle given by mistake is left in the
    // table.
    return CGdiHandleTable::Remove(hdc, GdiKind::Dc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? dc->Select(obj) : nullptr;
}

int GetDeviceCaps(HDC hdc, int index) {
    if (CDeviceContext::Find(hdc) == nullptr) {
        return 0;
    }
    switch (index) {
        case BITSPIXEL:
            // Reported for every DC, also for a memory DC that holds a monochrome bitmap.
            return kScreenBits;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kPixelsPerInch;
        default:
            return 0;
    }
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    // The mask keeps stored colours to 24 bits, so a previous colour set here can't be mistaken
    // for CLR_INVALID.
    return Exchange(hdc, &CDeviceContext::m_clrBk, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc) {
    return Read(hdc, &CDeviceContext::m_clrBk, CLR_INVALID);
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return Exchange(hdc, &CDeviceContext::m_clrText, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc) {
    return Read(hdc, &CDeviceContext::m_clrText, CLR_INVALID);
}

int SetBkMode(HDC hdc, int mode) {
    // An unknown mode leaves the DC unchanged. 0 is neither mode, so it clearly marks failure.
    return mode == TRANSPARENT || mode == OPAQUE ? Exchange(hdc, &CDeviceContext::m_nBkMode, mode, 0) : 0;
}

int GetBkMode(HDC hdc) {
    return Read(hdc, &CDeviceContext::m_nBkMode, 0);
}

int SetStretchBltMode(HDC hdc, int mode) {
    // The four modes are the consecutive values 1 to 4, so a range check covers them.
    return mode >= BLACKONWHITE && mode <= HALFTONE ? Exchange(hdc, &CDeviceContext::m_nStretchMode, mode, 0)
                                                    : 0;
}

int GetClipBox(HDC hdc, LPRECT rc) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || rc == nullptr) {
        return ERROR;
    }
    const CRegionData& clip = dc->Clip();
    *rc = clip.Bounds();
    // The clip is kept in surface coordinates, so the origin is subtracted: with origin (10, 20),
    // bounds of (10, 20, 110, 70) become (0, 0, 100, 50). An empty clip's bounds are passed on
    // unshifted.
    if (!clip.IsEmpty()) {
        const POINT o = dc->Origin();
        rc->left -= o.x;
        rc->right -= o.x;
        rc->top -= o.y;
        rc->bottom -= o.y;
    }
    return clip.Type();
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || dc->Surface() == nullptr) {
        return CLR_INVALID;
    }
    const POINT o = dc->Origin();
    // This also guards the read below: the clip never reaches beyond the surface, so a point
    // inside it is a valid pixel.
    if (!dc->Clip().Contains(x + o.x, y + o.y)) {
        return CLR_INVALID;
    }
    CSurfaceLock lock(dc->Surface());
    return CSurface::ToColorRef(dc->Surface()->At(x + o.x, y + o.y));
}
