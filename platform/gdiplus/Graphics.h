// Drawing on a DC or on a bitmap: images (scaled by nearest pixel, as the GDI layer stretches)
// and fills, lines and text, all blended over the destination by their alpha. A Graphics on a DC
// draws through the DC's origin and clip into its surface each time it draws, so it may be made
// once per call.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Pen.h"
#include "platform/gdiplus/StringFormat.h"

class CDrawTarget;

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(HDC hdc);
    // On a still image's pixels (a Bitmap, or a decoded image that is not an animation).
    explicit Graphics(Image* image);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const { return m_status; }

    // The whole image at its own size in pixels.
    Status DrawImage(Image* image, INT x, INT y);
    // The whole image stretched into the rectangle.
    Status DrawImage(Image* image, const Rect& destination);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    // The source part (in pixels) stretched into the rectangle; source pixels beyond the image
    // draw nothing.
    Status DrawImage(Image* image, const Rect& destination, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                     Unit srcUnit);

    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    // Both end points drawn.
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    // The outline through (x, y) and (x + width, y + height), both corners drawn.
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);

    // length -1 draws up to the terminator.
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                      const Brush* brush);

private:
    CDrawTarget Target() const;

    HDC m_hdc = nullptr;
    Image* m_image = nullptr;
    Status m_status = Ok;
};

}  // namespace Gdiplus
