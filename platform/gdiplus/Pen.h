// A pen: its colour and its width in pixels (at least one).
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Pen {
public:
    explicit Pen(const Color& colour, REAL width = 1.0f) : m_color(colour), m_width(width) {}
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

private:
    friend class Graphics;
    Color m_color;
    REAL m_width;
};

}  // namespace Gdiplus
