// The shape of a region: horizontal bands, each a sorted list of disjoint spans. Rectangles are
// Windows rectangles (left and top inside, right and bottom outside). Used by region objects, by
// the clip of every DC and by the window layer for window shapes and visible areas.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#ifndef ERROR
#define ERROR 0
#endif
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

class CRegionData {
public:
    struct Span {
        int left;
        int right;
        bool operator==(const Span&) const = default;
    };
    struct Band {
        int top;
        int bottom;
        std::vector<Span> spans;
        bool operator==(const Band&) const = default;
    };

    CRegionData() = default;
    // An inverted or empty rectangle gives an empty region.
    explicit CRegionData(const RECT& rc);
    // The rectangle with its corners cut by a corner ellipse of w x h.
    static CRegionData RoundRect(int left, int top, int right, int bottom, int w, int h);
    // mode is RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a without b) or RGN_COPY (a).
    static CRegionData Combine(const CRegionData& a, const CRegionData& b, int mode);

    bool IsEmpty() const { return m_bands.empty(); }
    // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
    int Type() const;
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    void Offset(int dx, int dy);
    CRegionData Intersected(const RECT& rc) const;
    const std::vector<Band>& Bands() const { return m_bands; }
    bool operator==(const CRegionData&) const = default;

    // Calls f(RECT) for every rectangle of the region that meets rc, cut to rc, top to bottom.
    template <typename F>
    void ForEachRectIn(const RECT& rc, F&& f) const {
        for (const Band& band : m_bands) {
            if (band.bottom <= rc.top) {
                continue;
            }
            if (band.top >= rc.bottom) {
                break;
            }
            int top = band.top > rc.top ? band.top : rc.top;
            int bottom = band.bottom < rc.bottom ? band.bottom : rc.bottom;
            for (const Span& s : band.spans) {
                int left = s.left > rc.left ? s.left : rc.left;
                int right = s.right < rc.right ? s.right : rc.right;
                if (left < right) {
                    f(RECT{left, top, right, bottom});
                }
            }
        }
    }

private:
    // Appends a band below the last one, merging it into the last when they touch and match.
    void AppendBand(int top, int bottom, std::vector<Span>&& spans);

    std::vector<Band> m_bands;
};
