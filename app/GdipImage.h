// One image loaded from a file through GDI+ (the stones, the stone frame, the turn markers), drawn
// on a DC. An image that failed to load is still held and draws nothing.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdiplus/Image.h"
#include "platform/mfc/Dc.h"

class GdipImage {
public:
    GdipImage() = default;
    ~GdipImage();
    GdipImage(const GdipImage&) = delete;
    GdipImage& operator=(const GdipImage&) = delete;

    // path: GBK, Windows form. Frees what is held first; true when the image decoded.
    bool Load(const char* path);
    // The source part stretched into the destination rectangle (pixels).
    int Draw(CDC* pDC, const CRect& dst, const CRect& src);
    // The whole image at its natural size with its top-left corner at (x, y).
    int DrawAt(CDC* pDC, int x, int y);
    // The whole image stretched into the rectangle; a rectangle of four zeros means the natural
    // size at (0, 0).
    int DrawInRect(CDC* pDC, const CRect& rc);
    // (0, 0) when nothing is held.
    CSize GetSize(CDC* pDC);
    void Free();

private:
    BOOL m_bUseEmbeddedColorManagement = FALSE;
    Gdiplus::Image* m_pImage = nullptr;
};
