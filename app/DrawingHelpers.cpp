/*
 * Paints skin bitmaps through temporary memory DCs, which two scope-bound classes set up and undo
 * in the order GDI needs. DrawSkinBitmap copies straight when the sizes agree and otherwise has
 * DrawNineGrid paint on an off-screen canvas that is then copied in one go. DrawNineGrid fills the
 * centre with plain copies first and lays the edge strips over it through TransparentStretchBlt,
 * with black as the key colour.
 */
#include "app/DrawingHelpers.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The centre is filled in blocks of this side.
constexpr int kBlock = 4;

// A memory DC compatible with the screen holding a bitmap of its own; both go with it.
class CMemoryBitmap {
public:
    // bitsPerPixel 0: the screen's.
    CMemoryBitmap(int width, int height, int bitsPerPixel) : m_dc(CreateCompatibleDC(nullptr)) {
        if (m_dc == nullptr) {
            return;
        }
        m_bitmap = CreateBitmap(width, height, 1,
                                bitsPerPixel != 0 ? bitsPerPixel : GetDeviceCaps(m_dc, BITSPIXEL), nullptr);
        if (m_bitmap != nullptr) {
            m_previous = SelectObject(m_dc, m_bitmap);
        }
    }
    ~CMemoryBitmap() {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // in first, then the bitmap goes, then the DC.
        if (m_previous != nullptr) {
            SelectObject(m_dc, m_previous);
        }
        if (m_bitmap != nullptr) {
            DeleteObject(m_bitmap);
        }
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    CMemoryBitmap(const CMemoryBitmap&) = delete;
    CMemoryBitmap& operator=(const CMemoryBitmap&) = delete;

    // m_previous is set only when the DC, the bitmap and the selection all succeeded, so this one
    // test covers the three steps.
    bool Ready() const { return m_previous != nullptr; }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A bitmap selected into a memory DC for as long as the object lives.
class CSelectedBitmap {
public:
    // The DC is held by reference and must outlive this object; declared after the DC in the same
    // function, it is destroyed before it.
    CSelectedBitmap(CDC& dc, HBITMAP bitmap) : m_dc(dc), m_previous(SelectObject(dc, bitmap)) {}
    ~CSelectedBitmap() {
        if (m_previous != nullptr) {
            SelectObject(m_dc, m_previous);
        }
    }
    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;

    bool Ready() const { return m_previous != nullptr; }

private:
    CDC& m_dc;
    HGDIOBJ m_previous;
};

CSize BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObject(bitmap, sizeof info, &info) == 0) {
        return CSize();
    }
    return CSize(info.bmWidth, info.bmHeight);
}

}  // namespace

bool TransparentStretchBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int sx, int sy, int scx,
                           int scy, COLORREF key) {
    if (cx < 1 || scx < 1 || cy < 1 || scy < 1) {
        return false;
    }
    // At 1:1 the platform's keyed copy gives the same picture without the four temporary bitmaps.
    if (cx == scx && cy == scy && TransparentBlt(hdcDest, x, y, cx, cy, hdcSrc, sx, sy, scx, scy, key)) {
        return true;
    }
    CMemoryBitmap copy(scx, scy, 0);
    if (!copy.Ready() || !BitBlt(copy.dc(), 0, 0, scx, scy, hdcSrc, sx, sy, SRCCOPY)) {
        return false;
    }

    // White in the mask exactly where the copy has the key colour; there the copy turns black.
    CMemoryBitmap mask(scx, scy, 1);
    if (!mask.Ready()) {
        return false;
    }
    PatBlt(mask.dc(), 0, 0, scx, scy, BLACKNESS);
    // A colour to monochrome copy turns pixels of the source DC's background colour white and the
    // others black. The mask was cleared to black, so SRCINVERT leaves that result as it is.
    SetBkColor(copy.dc(), key);
    BitBlt(mask.dc(), 0, 0, scx, scy, copy.dc(), 0, 0, SRCINVERT);
    // In the other direction white mask bits take the background colour and black bits the text
    // colour. Key pixels are thus ANDed with black and vanish, the rest with white and stay.
    SetBkColor(copy.dc(), kBlack);
    SetTextColor(copy.dc(), kWhite);
    BitBlt(copy.dc(), 0, 0, scx, scy, mask.dc(), 0, 0, SRCAND);

    CMemoryBitmap bigMask(cx, cy, 0);
    CMemoryBitmap bigCopy(cx, cy, 0);
    if (!bigMask.Ready() || !bigCopy.Ready()) {
        return false;
    }
    SetStretchBltMode(bigMask.dc(), COLORONCOLOR);
    StretchBlt(bigMask.dc(), 0, 0, cx, cy, mask.dc(), 0, 0, scx, scy, SRCCOPY);
    StretchBlt(bigCopy.dc(), 0, 0, cx, cy, copy.dc(), 0, 0, scx, scy, SRCCOPY);

    // AND with the mask keeps the destination where the key was and blackens it elsewhere; OR then
    // puts the copy into the blackened pixels, its own key pixels being black and changing
    // nothing.
    BitBlt(hdcDest, x, y, cx, cy, bigMask.dc(), 0, 0, SRCAND);
    BitBlt(hdcDest, x, y, cx, cy, bigCopy.dc(), 0, 0, SRCPAINT);
    return true;
}

bool DrawSkinBitmap(CDC* pDC, const CRect& dst, HBITMAP bitmap, const CRect& src, const CRect* inner) {
    // Without a skin bitmap there is nothing to paint; the off-screen copy would paint black.
    if (pDC == nullptr || bitmap == nullptr) {
        return false;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) {
        return false;
    }
    if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
        CSelectedBitmap selected(memory, bitmap);
        if (!selected.Ready()) {
            return false;
        }
        const CSize size = BitmapSize(bitmap);
        pDC->BitBlt(dst.left, dst.top, size.cx, size.cy, &memory, src.left, src.top, SRCCOPY);
        return true;
    }
    HBITMAP canvas = CreateBitmap(dst.Width(), dst.Height(), 1, pDC->GetDeviceCaps(BITSPIXEL), nullptr);
    if (canvas == nullptr) {
        return false;
    }
    bool drawn = false;
    {
        // The enclosing braces end the selection before DeleteObject, which fails on a bitmap
        // still selected into a DC.
        CSelectedBitmap selected(memory, canvas);
        if (selected.Ready()) {
            DrawNineGrid(&memory, CRect(0, 0, dst.Width(), dst.Height()), bitmap, &src, inner, 0, true);
            pDC->BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), &memory, 0, 0, SRCCOPY);
            drawn = true;
        }
    }
    DeleteObject(canvas);
    return drawn;
}

bool DrawNineGrid(CDC* pDC, const CRect& dst, HBITMAP bitmap, const CRect* src, const CRect* inner, int,
                  bool fillCentre) {
    if (pDC == nullptr || bitmap == nullptr) {
        return false;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) {
        return false;
    }
    CSelectedBitmap selected(memory, bitmap);
    if (!selected.Ready()) {
        return false;
    }
    const CSize bitmapSize = BitmapSize(bitmap);
    const int bw = bitmapSize.cx;
    const int bh = bitmapSize.cy;

    const CRect& D = dst;
    CRect S(0, 0, bw, bh);
    int left = bw / 2;
    int top = bh / 2;
    int right = left;
    int bottom = top;
    if (src != nullptr) {
        S = *src;
        if (inner != nullptr) {
            // inner is in bitmap coordinates, so S is subtracted: S from 10 to 70 with inner from
            // 18 to 60 gives left 8 and right 10.
            left = inner->left - S.left;
            top = inner->top - S.top;
            right = S.right - inner->right;
            bottom = S.bottom - inner->bottom;
        } else {
            left = right = S.Width() / 2;
            top = bottom = S.Height() / 2;
        }
    }
    left = std::min(left, bw);
    right = std::min(right, bw);
    top = std::min(top, bh);
    bottom = std::min(bottom, bh);
    const int W = S.Width();
    const int H = S.Height();

    if (fillCentre) {
        const CRect centre(D.left + left, D.top + top, D.right - right, D.bottom - bottom);
        const long long wd = centre.Width();
        const long long hd = centre.Height();
        const long long wc = W - left - right;
        const long long hc = H - top - bottom;
        if (wd > 0 && hd > 0) {
            for (long long dy = 0; dy < hd; dy += kBlock) {
                const auto sy = static_cast<int>(S.top + top + hc * dy / hd);
                for (long long dx = 0; dx < wd; dx += kBlock) {
                    // Maps the block's offset into the source centre in proportion: with wc 10 and
                    // wd 100, dx 40 reads from offset 4. With wc 0 every block reads from the same
                    // column.
                    const auto sx = static_cast<int>(S.left + left + wc * dx / wd);
                    pDC->BitBlt(static_cast<int>(centre.left + dx), static_cast<int>(centre.top + dy), kBlock,
                                kBlock, &memory, sx, sy, SRCCOPY);
                }
            }
        }
    }

    // Every piece at its own size, black transparent.
    auto piece = [&](int x, int y, int cx, int cy, int sx, int sy) {
        TransparentStretchBlt(*pDC, x, y, cx, cy, memory, sx, sy, cx, cy, kBlack);
    };

    // Splits a strip into left end, tile and right end: W 60 gives 30, 20 and 10, starting at 0,
    // 30 and 50 in the source. Only the tile repeats, so the ends keep their shape.
    const int half = W / 2;
    const int tile = W - W / 2 - W / 6;
    const int end = W - W / 2 - W / 3;
    const int endX = D.right - end;
    // A source without width has no tile to step by.
    const bool tiles = tile > 0;
    if (top > 0) {
        piece(D.left, D.top, half, top, S.left, S.top);
        for (int x = D.left + half; tiles && x < endX; x += tile) {
            piece(x, D.top, tile, top, S.left + half, S.top);
        }
        piece(endX, D.top, end, top, S.left + half + W / 3, S.top);
    }
    if (bottom > 0) {
        const int y = D.bottom - bottom;
        const int sy = S.bottom - bottom;
        piece(D.left, y, half, bottom, S.left, sy);
        for (int x = D.left + half; tiles && x < endX; x += tile) {
            // The last tile is pulled back to end at endX: with D from 0 to 105 and W 60, endX is
            // 95 and the tile due at 90 goes to 75.
            piece(std::min(x, endX - tile), y, tile, bottom, S.right - half, sy);
        }
        piece(endX, y, end, bottom, S.left + half + W / 3, sy);
    }

    const int hh = H / 2;
    // At least 1, as a step of 0 for H below 6 would never end the loop in column.
    const int th = std::max(H / 6, 1);
    const int endY = D.bottom - hh;
    auto column = [&](int x, int width, int sx) {
        piece(x, D.top, width, hh, sx, S.top);
        piece(x, D.bottom - hh, width, hh, sx, S.bottom - hh);
        // Fills the gap between the two halves: H 60 and D from 0 to 100 give endY 70, so tiles of
        // 10 run from 30, and the one due at 70 is put at 60.
        for (int y = D.top + hh; y <= endY; y += th) {
            piece(x, std::min(y, endY - th), width, th, sx, S.top + hh);
        }
    };
    if (left > 0) {
        column(D.left, left, S.left);
    }
    if (right > 0) {
        column(D.right - right, right, S.right - right);
    }
    return true;
}
