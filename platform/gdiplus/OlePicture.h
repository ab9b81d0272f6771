// The OLE picture: a BMP, JPEG or GIF read from a stream into a picture object whose size is in
// HIMETRIC (pixels x 2540 / 96) and which renders itself into a DC. A GIF gives its first image
// alone, at that image's own size; its transparent pixels leave the destination as it was.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/com/Stream.h"
#include "platform/com/Unknown.h"

using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

inline constexpr IID IID_IPicture{
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

struct IPicture : IUnknown {
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // Draws the source part (HIMETRIC, y counted up from the picture's bottom edge, so (0, height,
    // width, -height) is the whole picture upright) scaled into (x, y, cx, cy) on the DC.
    virtual HRESULT Render(HDC hdc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                           OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                           LPCRECT metafileBounds) = 0;
};
using LPPICTURE = IPicture*;

// Reads size bytes from the stream's position (all of it when size is 0). The run mode asks the
// picture to keep the data; it never needs to here. iid: IID_IPicture or IID_IUnknown.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** picture);
