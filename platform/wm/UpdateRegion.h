// The part of a window's client area that waits to be painted: a union of rectangles that do not
// overlap, in client coordinates.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/RegionData.h"

class CUpdateRegion {
public:
    bool IsEmpty() const { return m_rects.empty(); }
    // The smallest rectangle holding the region; empty when the region is.
    CRect Bounds() const;
    CRegionData ToRegion() const;

    void Add(const CRect& rect);
    void Subtract(const CRect& rect);
    void Clear() { m_rects.clear(); }

private:
    std::vector<CRect> m_rects;
};
