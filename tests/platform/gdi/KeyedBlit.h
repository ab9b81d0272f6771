// The system's transparent-key drawing, made of plain GDI calls: a monochrome mask that is white
// where the source has the key colour, the key pixels of a copy blackened, then the stretched
// mask ANDed and the stretched copy ORed onto the destination.
#pragma once

#include "platform/gdi/Gdi.h"

inline void DrawKeyed(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                      COLORREF key) {
    HDC copyDc = CreateCompatibleDC(dst);
    HBITMAP copy = CreateBitmap(scx, scy, 1, GetDeviceCaps(dst, BITSPIXEL), nullptr);
    HGDIOBJ copyOld = SelectObject(copyDc, copy);
    BitBlt(copyDc, 0, 0, scx, scy, src, sx, sy, SRCCOPY);

    HDC maskDc = CreateCompatibleDC(dst);
    HBITMAP mask = CreateBitmap(scx, scy, 1, 1, nullptr);
    HGDIOBJ maskOld = SelectObject(maskDc, mask);
    PatBlt(maskDc, 0, 0, scx, scy, BLACKNESS);
    SetBkColor(copyDc, key);
    BitBlt(maskDc, 0, 0, scx, scy, copyDc, 0, 0, SRCINVERT);
    SetBkColor(copyDc, RGB(0, 0, 0));
    SetTextColor(copyDc, RGB(255, 255, 255));
    BitBlt(copyDc, 0, 0, scx, scy, maskDc, 0, 0, SRCAND);

    HDC bigMaskDc = CreateCompatibleDC(dst);
    HBITMAP bigMask = CreateBitmap(cx, cy, 1, GetDeviceCaps(dst, BITSPIXEL), nullptr);
    HGDIOBJ bigMaskOld = SelectObject(bigMaskDc, bigMask);
    SetStretchBltMode(bigMaskDc, COLORONCOLOR);
    StretchBlt(bigMaskDc, 0, 0, cx, cy, maskDc, 0, 0, scx, scy, SRCCOPY);
    HDC bigCopyDc = CreateCompatibleDC(dst);
    HBITMAP bigCopy = CreateBitmap(cx, cy, 1, GetDeviceCaps(dst, BITSPIXEL), nullptr);
    HGDIOBJ bigCopyOld = SelectObject(bigCopyDc, bigCopy);
    StretchBlt(bigCopyDc, 0, 0, cx, cy, copyDc, 0, 0, scx, scy, SRCCOPY);

    BitBlt(dst, x, y, cx, cy, bigMaskDc, 0, 0, SRCAND);
    BitBlt(dst, x, y, cx, cy, bigCopyDc, 0, 0, SRCPAINT);

    SelectObject(copyDc, copyOld);
    SelectObject(maskDc, maskOld);
    SelectObject(bigMaskDc, bigMaskOld);
    SelectObject(bigCopyDc, bigCopyOld);
    for (HBITMAP hbm : {copy, mask, bigMask, bigCopy}) {
        DeleteObject(hbm);
    }
    for (HDC dc : {copyDc, maskDc, bigMaskDc, bigCopyDc}) {
        DeleteDC(dc);
    }
}
