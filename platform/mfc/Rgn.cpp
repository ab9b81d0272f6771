/*
 * Passes region calls to GDI on the handle this object holds. The Create methods fill an empty
 * object; the others work on a region that must already be there, because combining and copying
 * replace the contents of an existing region and do not make a handle.
 */
#include "platform/mfc/Rgn.h"

CRgn* CRgn::FromHandle(HRGN h) {
    return FromHandleAs<CRgn>(h);
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    // An object that holds a region answers FALSE before a new handle is made, so none is left
    // without an owner.
    return m_hObject == nullptr && Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rc) {
    return m_hObject == nullptr && Attach(::CreateRectRgnIndirect(rc));
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
    return m_hObject == nullptr && Attach(::CreateRoundRectRgn(left, top, right, bottom, w, h));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a != nullptr ? static_cast<HRGN>(*a) : nullptr,
                        b != nullptr ? static_cast<HRGN>(*b) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* source) {
    return ::CombineRgn(*this, source != nullptr ? static_cast<HRGN>(*source) : nullptr, nullptr, RGN_COPY);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT pt) const {
    return ::PtInRegion(*this, pt.x, pt.y);
}

int CRgn::GetRgnBox(LPRECT rc) const {
    return ::GetRgnBox(*this, rc);
}

int CRgn::OffsetRgn(int dx, int dy) {
    return ::OffsetRgn(*this, dx, dy);
}
