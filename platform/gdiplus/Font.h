// A font: every family is the one CJK font of the GDI layer, at a size in points (96 dots per
// inch) or in pixels. Only the regular style is drawn.
#pragma once

#include <cmath>

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Font {
public:
    Font([[maybe_unused]] const WCHAR* family, REAL size, [[maybe_unused]] INT style = FontStyleRegular,
         Unit unit = UnitPoint)
        : m_nPixelSize(ToPixels(size, unit)) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    friend class Graphics;

    // Nearest whole pixel; 0 for a size too small to draw.
    static int ToPixels(REAL size, Unit unit) {
        const double pixels = unit == UnitPoint ? size * 96.0 / 72.0 : size;
        return pixels >= 0.5 && pixels < 4096 ? static_cast<int>(std::lround(pixels)) : 0;
    }

    int m_nPixelSize;
};

}  // namespace Gdiplus
