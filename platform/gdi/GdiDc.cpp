// Device contexts: creation, selection, colours, modes and what they answer.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

constexpr int kScreenBits = 32;
constexpr int kPixelsPerInch = 96;

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != nullptr && CDeviceContext::Find(hdc) == nullptr) {
        return nullptr;
    }
    return CDeviceContext::CreateMemory();
}

BOOL DeleteDC(HDC hdc) {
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
            return kScreenBits;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kPixelsPerInch;
        default:
            return 0;
    }
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    COLORREF previous = dc->m_clrBk;
    dc->m_clrBk = colour & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? dc->m_clrBk : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    COLORREF previous = dc->m_clrText;
    dc->m_clrText = colour & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? dc->m_clrText : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    int previous = dc->m_nBkMode;
    dc->m_nBkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    auto dc = CDeviceContext::Find(hdc);
    return dc != nullptr ? dc->m_nBkMode : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    int previous = dc->m_nStretchMode;
    dc->m_nStretchMode = mode;
    return previous;
}

int GetClipBox(HDC hdc, LPRECT rc) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || rc == nullptr) {
        return ERROR;
    }
    const CRegionData& clip = dc->Clip();
    *rc = clip.Bounds();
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
    if (!dc->Clip().Contains(x + o.x, y + o.y)) {
        return CLR_INVALID;
    }
    CSurfaceLock lock(dc->Surface());
    return CSurface::ToColorRef(dc->Surface()->At(x + o.x, y + o.y));
}
