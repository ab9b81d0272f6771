/*
 * Builds, combines and queries regions stored as bands of spans. Combine sweeps down the edges of
 * both regions and lets CombineSpans do the same sweep from left to right inside each strip. Its
 * results, like those of RoundRect and Intersected, go through AppendBand, which joins equal
 * neighbours. Bands therefore stay sorted, disjoint, non-empty and as few as possible, which
 * Bounds, Contains, Type and the comparison of regions rely on.
 */
#include "platform/gdi/RegionData.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool Keep(int mode, bool inA, bool inB) {
    switch (mode) {
        case RGN_AND:
            return inA && inB;
        case RGN_OR:
            return inA || inB;
        case RGN_XOR:
            return inA != inB;
        case RGN_DIFF:
            return inA && !inB;
        default:
            return inA;
    }
}

// Both lists must be sorted and disjoint, as the two indices just move forward. For [0,10) and
// [5,15) the edges are 0, 5, 10, 15: XOR keeps [0,5) and [10,15), while OR joins its three pieces
// into [0,15).
std::vector<CRegionData::Span> CombineSpans(const std::vector<CRegionData::Span>& a,
                                            const std::vector<CRegionData::Span>& b, int mode) {
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const auto& s : a) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    for (const auto& s : b) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<CRegionData::Span> out;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        int x = xs[i];
        while (ia < a.size() && a[ia].right <= x) {
            ++ia;
        }
        while (ib < b.size() && b[ib].right <= x) {
            ++ib;
        }
        // No edge lies inside the interval from xs[i] to xs[i + 1], so testing its left end
        // decides for all of it.
        bool inA = ia < a.size() && a[ia].left <= x;
        bool inB = ib < b.size() && b[ib].left <= x;
        if (!Keep(mode, inA, inB)) {
            continue;
        }
        if (!out.empty() && out.back().right == x) {
            out.back().right = xs[i + 1];
        } else {
            out.push_back({x, xs[i + 1]});
        }
    }
    return out;
}

// Finds the spans at row y, or null in a gap. The index i is kept between calls, so y must not
// decrease from one call to the next. The result points into bands.
const std::vector<CRegionData::Span>* SpansAt(const std::vector<CRegionData::Band>& bands, std::size_t& i,
                                              int y) {
    while (i < bands.size() && bands[i].bottom <= y) {
        ++i;
    }
    if (i < bands.size() && bands[i].top <= y) {
        return &bands[i].spans;
    }
    return nullptr;
}

}  // namespace

CRegionData::CRegionData(const RECT& rc) {
    if (rc.left < rc.right && rc.top < rc.bottom) {
        m_bands.push_back({rc.top, rc.bottom, {{rc.left, rc.right}}});
    }
}

CRegionData CRegionData::RoundRect(int left, int top, int right, int bottom, int w, int h) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    // An ellipse larger than the rectangle is cut to it, so the insets of the two sides cannot
    // cross.
    w = std::min(std::abs(w), right - left);
    h = std::min(std::abs(h), bottom - top);
    CRegionData result;
    if (w < 2 || h < 2) {
        result = CRegionData(RECT{left, top, right, bottom});
        return result;
    }
    // Each corner row is cut where the ellipse meets the row's pixel centres.
    double a = w / 2.0;
    double b = h / 2.0;
    int cornerRows = h / 2;
    for (int y = top; y < bottom; ++y) {
        // Distance to the nearer of the top and bottom edges, which makes the corners mirror each
        // other.
        int fromEdge = std::min(y - top, bottom - 1 - y);
        int inset = 0;
        if (fromEdge < cornerRows) {
            double dy = (b - (fromEdge + 0.5)) / b;
            // For a 10 x 10 ellipse the outermost row has dy = 0.9 and an inset of 2.82, rounded
            // to 3; the fifth row has dy = 0.1 and an inset of 0.
            inset = static_cast<int>(std::floor(a * (1.0 - std::sqrt(1.0 - dy * dy)) + 0.5));
        }
        if (left + inset < right - inset) {
            result.AppendBand(y, y + 1, {{left + inset, right - inset}});
        }
    }
    return result;
}

CRegionData CRegionData::Combine(const CRegionData& a, const CRegionData& b, int mode) {
    if (mode == RGN_COPY) {
        return a;
    }
    std::vector<int> ys;
    ys.reserve(2 * (a.m_bands.size() + b.m_bands.size()));
    for (const Band& band : a.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    static const std::vector<Span> kNone;
    CRegionData result;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<Span>* sa = SpansAt(a.m_bands, ia, ys[i]);
        const std::vector<Span>* sb = SpansAt(b.m_bands, ib, ys[i]);
        // A strip in neither region is empty in all modes. Leaving it out keeps a gap between
        // bands.
        if (sa == nullptr && sb == nullptr) {
            continue;
        }
        std::vector<Span> spans =
            CombineSpans(sa != nullptr ? *sa : kNone, sb != nullptr ? *sb : kNone, mode);
        if (!spans.empty()) {
            // OR of rows 0-10 and 5-15 with the same spans yields strips 0-5, 5-10 and 10-15,
            // which merge into one band, so Type reports a simple region.
            result.AppendBand(ys[i], ys[i + 1], std::move(spans));
        }
    }
    return result;
}

// Callers pass non-empty spans and a top not above the last band's bottom; neither is checked
// here.
void CRegionData::AppendBand(int top, int bottom, std::vector<Span>&& spans) {
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(spans)});
}

int CRegionData::Type() const {
    if (m_bands.empty()) {
        return NULLREGION;
    }
    return m_bands.size() == 1 && m_bands[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT CRegionData::Bounds() const {
    if (m_bands.empty()) {
        return RECT{0, 0, 0, 0};
    }
    // Top and bottom come from the first and last band, but left and right may come from any band.
    RECT rc{INT_MAX, m_bands.front().top, INT_MIN, m_bands.back().bottom};
    for (const Band& band : m_bands) {
        rc.left = std::min(rc.left, band.spans.front().left);
        rc.right = std::max(rc.right, band.spans.back().right);
    }
    return rc;
}

bool CRegionData::Contains(int x, int y) const {
    // Finds the first band that ends below y; y may still lie in the gap above it, hence the test
    // of top. The spans are searched the same way.
    auto band = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                                 [](int value, const Band& b) { return value < b.bottom; });
    if (band == m_bands.end() || band->top > y) {
        return false;
    }
    auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                 [](int value, const Span& s) { return value < s.right; });
    return span != band->spans.end() && span->left <= x;
}

// Moving all edges by the same amount keeps order and gaps, so nothing has to be merged again.
void CRegionData::Offset(int dx, int dy) {
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
        for (Span& s : band.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
}

CRegionData CRegionData::Intersected(const RECT& rc) const {
    CRegionData result;
    for (const Band& band : m_bands) {
        int top = std::max(band.top, static_cast<int>(rc.top));
        int bottom = std::min(band.bottom, static_cast<int>(rc.bottom));
        if (top >= bottom) {
            continue;
        }
        std::vector<Span> spans;
        for (const Span& s : band.spans) {
            int left = std::max(s.left, static_cast<int>(rc.left));
            int right = std::min(s.right, static_cast<int>(rc.right));
            if (left < right) {
                spans.push_back({left, right});
            }
        }
        if (!spans.empty()) {
            // Cutting can make touching bands equal: spans [0,10) and [0,20) both become [0,10)
            // when rc ends at 10, and are then merged.
            result.AppendBand(top, bottom, std::move(spans));
        }
    }
    return result;
}
