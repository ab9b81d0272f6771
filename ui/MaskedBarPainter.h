// A title band drawn from three bitmaps: the two ends with black cut out, and between them the
// middle bitmap stretched across and set on the band's bottom line.
#pragma once

#include "platform/mfc/Bitmap.h"

class CDC;

class MaskedBarPainter {
public:
    // Replaces what was loaded; a bitmap that is missing leaves the painter drawing nothing.
    void Load(HINSTANCE hInstance, UINT nLeftId, UINT nMiddleId, UINT nRightId);
    // The band in (x, y) to (x + cx, y + cy); nothing unless all three bitmaps are loaded.
    void Draw(CDC* pDC, short x, short y, short cx, short cy);
    // The image at (x, y) with black transparent; the mask, a monochrome bitmap of the image's
    // size, is filled from it.
    static void DrawMasked(CDC* pDC, CBitmap& image, CBitmap& mask, int x, int y);

private:
    CBitmap m_left;
    CBitmap m_right;
    CBitmap m_middle;
    // Made at the first Draw.
    CBitmap m_leftMask;
    CBitmap m_rightMask;
};
