// Region objects over CRegionData.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

HRGN AddRegion(CRegionData data) {
    return static_cast<HRGN>(CGdiHandleTable::Add(std::make_shared<CRgnObj>(std::move(data))));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // The corners may come in either order.
    return AddRegion(CRegionData(
        RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

// Goes through CreateRectRgn, so swapped corners are put in order here too.
HRGN CreateRectRgnIndirect(const RECT* rc) {
    return rc != nullptr ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
    return AddRegion(CRegionData::RoundRect(left, top, right, bottom, w, h));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    auto target = CGdiHandleTable::Find<CRgnObj>(dst);
    auto first = CGdiHandleTable::Find<CRgnObj>(a);
    // RGN_COPY uses only the first source, so b may be null or stale. Reusing first lets the
    // shared null check below pass.
    auto second = mode == RGN_COPY ? first : CGdiHandleTable::Find<CRgnObj>(b);
    if (target == nullptr || first == nullptr || second == nullptr || mode < RGN_AND || mode > RGN_COPY) {
        return ERROR;
    }
    // The target may also be one of the sources, because the combination is worked out before it
    // is assigned.
    target->m_data = CRegionData::Combine(first->m_data, second->m_data, mode);
    return target->m_data.Type();
}

// An unknown handle answers FALSE, the same as a point outside the region.
BOOL PtInRegion(HRGN rgn, int x, int y) {
    auto region = CGdiHandleTable::Find<CRgnObj>(rgn);
    return region != nullptr && region->m_data.Contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT rc) {
    auto region = CGdiHandleTable::Find<CRgnObj>(rgn);
    // On failure the caller's rectangle is left untouched.
    if (region == nullptr || rc == nullptr) {
        return ERROR;
    }
    *rc = region->m_data.Bounds();
    return region->m_data.Type();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    auto region = CGdiHandleTable::Find<CRgnObj>(rgn);
    if (region == nullptr) {
        return ERROR;
    }
    // The region object is changed in place, so the handle stays the same and later lookups see
    // the moved shape.
    region->m_data.Offset(dx, dy);
    return region->m_data.Type();
}
