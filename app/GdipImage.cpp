/*
 * Decodes an image file with GDI+ and draws it through a Graphics object made for each call. Load
 * replaces the image held, and the drawing methods skip their work without an image or a DC. They
 * return 1 in either case, so the result does not tell whether anything was drawn.
 */
#include "app/GdipImage.h"

#include <vector>

#include "platform/base/Gbk.h"
#include "platform/gdiplus/Graphics.h"

GdipImage::~GdipImage() {
    Free();
}

bool GdipImage::Load(const char* path) {
    Free();
    if (path == nullptr) {
        return false;
    }
    // The first call only measures. With -1 as the length the count includes the terminating zero,
    // so the converted path ends with one.
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length == 0) {
        return false;
    }
    std::vector<WCHAR> widePath(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath.data(), length);
    m_pImage = new Gdiplus::Image(widePath.data(), m_bUseEmbeddedColorManagement);
    return m_pImage->GetLastStatus() == Gdiplus::Ok;
}

int GdipImage::Draw(CDC* pDC, const CRect& dst, const CRect& src) {
    if (m_pImage != nullptr && pDC != nullptr) {
        Gdiplus::Graphics graphics(pDC->GetSafeHdc());
        graphics.DrawImage(m_pImage, Gdiplus::Rect(dst.left, dst.top, dst.Width(), dst.Height()), src.left,
                           src.top, src.Width(), src.Height(), Gdiplus::UnitPixel);
    }
    return 1;
}

int GdipImage::DrawAt(CDC* pDC, int x, int y) {
    if (m_pImage != nullptr && pDC != nullptr) {
        Gdiplus::Graphics graphics(pDC->GetSafeHdc());
        graphics.DrawImage(m_pImage, x, y);
    }
    return 1;
}

int GdipImage::DrawInRect(CDC* pDC, const CRect& rc) {
    if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0) {
        return DrawAt(pDC, 0, 0);
    }
    if (m_pImage != nullptr && pDC != nullptr) {
        Gdiplus::Graphics graphics(pDC->GetSafeHdc());
        graphics.DrawImage(m_pImage, Gdiplus::Rect(rc.left, rc.top, rc.Width(), rc.Height()));
    }
    return 1;
}

CSize GdipImage::GetSize(CDC*) {
    if (m_pImage == nullptr) {
        return CSize(0, 0);
    }
    return CSize(static_cast<int>(m_pImage->GetWidth()), static_cast<int>(m_pImage->GetHeight()));
}

// Clearing the pointer lets Load and the destructor call this repeatedly. It has to run while GDI+
// is still started.
void GdipImage::Free() {
    delete m_pImage;
    m_pImage = nullptr;
}
