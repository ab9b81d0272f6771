/*
 * Paints a horizontal band from two end bitmaps and a stretched middle. Load must come first; Draw
 * then makes a mask for each end when needed and passes image and mask to DrawMasked, which
 * refills the mask from the image on each call. The masks therefore only have to match their
 * images in size.
 */
#include "ui/MaskedBarPainter.h"

#include "platform/mfc/Dc.h"

namespace {

CSize SizeOf(const CBitmap& bitmap) {
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// A failed LoadBitmap leaves the bitmap without a handle, which is what Draw tests before it
// paints.
void LoadInto(CBitmap& bitmap, HINSTANCE hInstance, UINT nId) {
    bitmap.DeleteObject();
    bitmap.Attach(::LoadBitmap(hInstance, MAKEINTRESOURCE(nId)));
}

// A monochrome bitmap of the image's size, once.
void MakeMask(CBitmap& mask, const CBitmap& image) {
    if (mask.GetSafeHandle() == nullptr) {
        const CSize size = SizeOf(image);
        mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    }
}

}  // namespace

void MaskedBarPainter::Load(HINSTANCE hInstance, UINT nLeftId, UINT nMiddleId, UINT nRightId) {
    LoadInto(m_left, hInstance, nLeftId);
    LoadInto(m_middle, hInstance, nMiddleId);
    LoadInto(m_right, hInstance, nRightId);
    // MakeMask keeps an existing mask, so the old ones must go here or they would keep the size of
    // the former images.
    m_leftMask.DeleteObject();
    m_rightMask.DeleteObject();
}

void MaskedBarPainter::Draw(CDC* pDC, short x, short y, short cx, short cy) {
    if (m_left.GetSafeHandle() == nullptr || m_middle.GetSafeHandle() == nullptr ||
        m_right.GetSafeHandle() == nullptr) {
        return;
    }
    MakeMask(m_leftMask, m_left);
    MakeMask(m_rightMask, m_right);
    const CSize left = SizeOf(m_left);
    const CSize middle = SizeOf(m_middle);
    const CSize right = SizeOf(m_right);
    DrawMasked(pDC, m_left, m_leftMask, x, y);
    // With cx 300 and ends 40 and 50 wide, the middle gets 210 pixels starting at x + 40; at zero
    // or below, only the ends are drawn.
    const int nMiddleWidth = cx - left.cx - right.cx;
    CDC source;
    if (nMiddleWidth > 0 && source.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = source.SelectObject(&m_middle);
        pDC->StretchBlt(x + left.cx, y + cy - middle.cy, nMiddleWidth, middle.cy, &source, 0, 0, middle.cx,
                        middle.cy, SRCCOPY);
        source.SelectObject(pOld);
    }
    DrawMasked(pDC, m_right, m_rightMask, x + cx - right.cx, y);
}

void MaskedBarPainter::DrawMasked(CDC* pDC, CBitmap& image, CBitmap& mask, int x, int y) {
    const CSize size = SizeOf(image);
    CDC imageDc;
    CDC maskDc;
    if (!imageDc.CreateCompatibleDC(pDC) || !maskDc.CreateCompatibleDC(pDC)) {
        return;
    }
    CBitmap* pOldImage = imageDc.SelectObject(&image);
    CBitmap* pOldMask = maskDc.SelectObject(&mask);
    // Black pixels become the mask's set pixels.
    imageDc.SetBkColor(RGB(0, 0, 0));
    // Copying colour to monochrome sets the bits whose source pixel equals the source DC's
    // background colour, so the black set just above picks the transparent pixels.
    maskDc.BitBlt(0, 0, size.cx, size.cy, &imageDc, 0, 0, SRCCOPY);
    // The key pixels of the image black (set mask pixels give the background colour).
    imageDc.SetTextColor(RGB(255, 255, 255));
    imageDc.BitBlt(0, 0, size.cx, size.cy, &maskDc, 0, 0, SRCAND);
    // The image's own pixels cleared in the destination, then the image put in.
    const COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    // Under a black image pixel the mask gives white, so AND keeps the destination and OR adds
    // nothing. Under RGB(200, 10, 10) it gives black, so AND clears the destination and OR puts in
    // exactly that colour.
    pDC->BitBlt(x, y, size.cx, size.cy, &maskDc, 0, 0, SRCAND);
    pDC->BitBlt(x, y, size.cx, size.cy, &imageDc, 0, 0, SRCPAINT);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
    imageDc.SelectObject(pOldImage);
    maskDc.SelectObject(pOldMask);
}
