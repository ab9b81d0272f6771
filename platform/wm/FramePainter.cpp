/*
 * Works out where the caption and its boxes lie and paints the frame from the outside in. Paint
 * keeps one rectangle, whole, and shrinks it past each part it has drawn, so the order of the
 * steps decides where the next part lands. CaptionBand and CaptionBox also serve the hit test of
 * DefWindowProc, which keeps the clickable areas on the painted ones.
 */
#include "platform/wm/FramePainter.h"

#include "platform/gdi/Gdi.h"
#include "platform/wm/ScreenMetrics.h"
#include "platform/wm/WindowDc.h"

namespace {

constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kCaption = RGB(10, 36, 106);
constexpr COLORREF kTitle = RGB(255, 255, 255);
constexpr int kTitleIndent = 4;
constexpr int kBoxMargin = 2;

void Fill(HDC dc, const CRect& rc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// A one-pixel ring: topLeft on the top and left sides, bottomRight on the others.
void Ring(HDC dc, const CRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    // The right and bottom strips are drawn last, so the top right and bottom left corner pixels
    // take the bottomRight colour.
    Fill(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), topLeft);
    Fill(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), topLeft);
    Fill(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), bottomRight);
    Fill(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), bottomRight);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void PaintBox(HDC dc, const CRect& box, bool close) {
    Fill(dc, box, GetSysColor(COLOR_BTNFACE));
    Ring(dc, box, kLight, kDark);
    // A stock pen, so it is not deleted; the earlier pen goes back at the end.
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    if (close) {
        // An X two pixels thick.
        for (int d = 0; d < 2; ++d) {
            // LineTo leaves out its end pixel. In a box from 0 to 14 the first pair of lines
            // covers columns 4 to 9 and 9 back to 4, and the second pair lies one column to the
            // right.
            Line(dc, box.left + 4 + d, box.top + 4, box.right - 4 + d, box.bottom - 4);
            Line(dc, box.right - 5 + d, box.top + 4, box.left + 3 + d, box.bottom - 4);
        }
    } else {
        // A bar two pixels high: rows 8 and 9 in a box from 0 to 14.
        Fill(dc, CRect(box.left + 4, box.bottom - 6, box.right - 6, box.bottom - 4), RGB(0, 0, 0));
    }
    SelectObject(dc, pen);
}

void PaintCaption(HDC dc, const WindowRecord& w) {
    const CRect band = CFramePainter::CaptionBand(w);
    Fill(dc, band, kCaption);
    // Moves left with each box drawn, so that the title ends before the boxes.
    int textRight = band.right;
    const bool close = (w.style & WS_SYSMENU) != 0;
    if (close) {
        CRect box = CFramePainter::CaptionBox(w, 0);
        PaintBox(dc, box, true);
        textRight = box.left;
    }
    if ((w.style & WS_MINIMIZEBOX) != 0) {
        CRect box = CFramePainter::CaptionBox(w, close ? 1 : 0);
        PaintBox(dc, box, false);
        textRight = box.left;
    }
    HFONT font = CreateFont(12, 6, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kTitle);
    CRect text(band.left + kTitleIndent, band.top, textRight - kBoxMargin, band.bottom);
    DrawText(dc, w.text.GetString(), w.text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
    // The font must be out of the DC before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

// Without a caption the empty rectangle contains no point, so a hit test falls through to the
// border.
CRect CFramePainter::CaptionBand(const WindowRecord& w) {
    if (!HasCaption(w.style)) {
        return CRect();
    }
    CSize frame = OuterFrameSize(w.style, w.exStyle);
    return CRect(frame.cx, frame.cy, w.rect.Width() - frame.cx, frame.cy + GetSystemMetrics(SM_CYCAPTION));
}

// Boxes are square. With a band 18 high that ends at x 197, the size is 14: box 0 runs from 181 to
// 195 and box 1 from 165 to 179.
CRect CFramePainter::CaptionBox(const WindowRecord& w, int indexFromRight) {
    CRect band = CaptionBand(w);
    int size = band.Height() - 2 * kBoxMargin;
    int right = band.right - kBoxMargin - indexFromRight * (size + kBoxMargin);
    int top = band.top + kBoxMargin;
    return CRect(right - size, top, right, top + size);
}

void CFramePainter::Paint(WindowRecord& w) {
    if (!w.HasFrame()) {
        return;
    }
    CRect whole(0, 0, w.rect.Width(), w.rect.Height());
    // Leaving the client area out of the region lets the fill below cover the whole rectangle
    // without touching what the program drew.
    CRegionData outside = CRegionData::Combine(CRegionData(whole), CRegionData(w.client), RGN_DIFF);
    HDC dc = CWindowDc::Create(w, false, &outside);
    CSize frame = OuterFrameSize(w.style, w.exStyle);
    // Frames thicker than one pixel get a face-coloured body and a raised ring one pixel in; a
    // thin border gets just the dark ring below.
    if (frame.cx > 1) {
        Fill(dc, whole, GetSysColor(COLOR_BTNFACE));
        CRect inner = whole;
        inner.DeflateRect(1, 1);
        Ring(dc, inner, kLight, kShadow);
    }
    if (frame.cx > 0) {
        Ring(dc, whole, kDark, kDark);
        whole.DeflateRect(frame.cx, frame.cy);
    }
    if (HasCaption(w.style)) {
        PaintCaption(dc, w);
        whole.top += GetSystemMetrics(SM_CYCAPTION);
    }
    // The client edge takes two pixels, so a static edge on the same window lies inside it.
    if ((w.exStyle & WS_EX_CLIENTEDGE) != 0) {
        Ring(dc, whole, kShadow, kLight);
        whole.DeflateRect(1, 1);
        Ring(dc, whole, kDark, GetSysColor(COLOR_BTNFACE));
        whole.DeflateRect(1, 1);
    }
    if ((w.exStyle & WS_EX_STATICEDGE) != 0) {
        Ring(dc, whole, kShadow, kLight);
    }
    DeleteDC(dc);
}
