#include "platform/wm/UpdateRegion.h"

namespace {

// A region of many small pieces is as good as its bounds for painting, and cheaper to keep.
constexpr std::size_t kMaxRects = 32;

// Appends the parts of a that lie outside b.
void AppendDifference(const CRect& a, const CRect& b, std::vector<CRect>& out) {
    CRect overlap;
    if (!overlap.IntersectRect(a, b)) {
        out.push_back(a);
        return;
    }
    if (a.top < overlap.top) {
        out.emplace_back(a.left, a.top, a.right, overlap.top);
    }
    if (overlap.bottom < a.bottom) {
        out.emplace_back(a.left, overlap.bottom, a.right, a.bottom);
    }
    if (a.left < overlap.left) {
        out.emplace_back(a.left, overlap.top, overlap.left, overlap.bottom);
    }
    if (overlap.right < a.right) {
        out.emplace_back(overlap.right, overlap.top, a.right, overlap.bottom);
    }
}

}  // namespace

CRect CUpdateRegion::Bounds() const {
    CRect bounds;
    for (const CRect& r : m_rects) {
        bounds.UnionRect(bounds, r);
    }
    return bounds;
}

CRegionData CUpdateRegion::ToRegion() const {
    CRegionData region;
    for (const CRect& r : m_rects) {
        region = CRegionData::Combine(region, CRegionData(r), RGN_OR);
    }
    return region;
}

void CUpdateRegion::Add(const CRect& rect) {
    if (rect.IsRectEmpty()) {
        return;
    }
    // Most often the area is invalid already (a button invalidated again before the paint).
    for (const CRect& existing : m_rects) {
        if (existing.left <= rect.left && existing.top <= rect.top && rect.right <= existing.right &&
            rect.bottom <= existing.bottom) {
            return;
        }
    }
    // Only the parts not yet covered are added, so the pieces never overlap.
    std::vector<CRect> pieces{rect};
    for (const CRect& existing : m_rects) {
        std::vector<CRect> rest;
        for (const CRect& piece : pieces) {
            AppendDifference(piece, existing, rest);
        }
        pieces.swap(rest);
        if (pieces.empty()) {
            return;
        }
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
    if (m_rects.size() > kMaxRects) {
        CRect bounds = Bounds();
        m_rects.assign(1, bounds);
    }
}

void CUpdateRegion::Subtract(const CRect& rect) {
    if (rect.IsRectEmpty()) {
        return;
    }
    std::vector<CRect> rest;
    for (const CRect& existing : m_rects) {
        AppendDifference(existing, rect, rest);
    }
    m_rects.swap(rest);
}
