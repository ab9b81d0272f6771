// Pixels of a surface as rows of characters, one per pixel, for tests that compare pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"

// The rectangle part of the surface, read under its lock; a colour missing from the legend shows
// as '?'.
inline std::vector<std::string> SurfacePicture(const CSurface& s, const std::map<COLORREF, char>& legend,
                                               const RECT& part) {
    CSurfaceLock lock(&s);
    std::vector<std::string> rows;
    for (int y = part.top; y < part.bottom; ++y) {
        std::string row;
        for (int x = part.left; x < part.right; ++x) {
            auto it = legend.find(CSurface::ToColorRef(s.At(x, y)));
            row += it != legend.end() ? it->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> SurfacePicture(const CSurface& s, const std::map<COLORREF, char>& legend) {
    return SurfacePicture(s, legend, RECT{0, 0, s.Width(), s.Height()});
}
