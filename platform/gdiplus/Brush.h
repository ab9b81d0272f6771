// Brushes: the system fills and writes with solid colours only.
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Brush {
public:
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

protected:
    explicit Brush(const Color& colour) : m_color(colour) {}

private:
    friend class Graphics;
    Color m_color;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& colour) : Brush(colour) {}
};

}  // namespace Gdiplus
