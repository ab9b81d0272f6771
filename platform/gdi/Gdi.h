// The GDI calls the system draws with: device contexts on bitmaps, raster operations, pens,
// brushes, lines, shapes, regions, fonts and text, icons and image lists, BMP files.
// Coordinates are logical: a DC's origin maps them onto its surface.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiObj.h"
#include "platform/gdi/RegionData.h"

// Raster operations.
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042

// Device capabilities.
#define BITSPIXEL 12
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Background modes and stretch modes.
#define TRANSPARENT 1
#define OPAQUE 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// Stock objects.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

// Object types.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define CLR_INVALID 0xFFFFFFFF
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))

// System colours.
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

// Font attributes.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GB2312_CHARSET 134
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

// DrawText formats.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100

// Icons and images.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define ILC_COLOR 0x0000
#define ILC_MASK 0x0001
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// Device contexts.
// A memory DC: black text on a white background, opaque, a 1 x 1 monochrome bitmap, the default
// font, a black pen and a white brush. hdc may be NULL (the screen) or any DC.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// The previous object of that kind; NULL when the object cannot be selected (a bitmap into a DC
// that is not a memory DC, a stale handle).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
int GetDeviceCaps(HDC hdc, int index);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
// The bounding box of what may be drawn, in logical coordinates; the region type.
int GetClipBox(HDC hdc, LPRECT rc);
COLORREF GetPixel(HDC hdc, int x, int y);

// Objects.
// 1-bit or 32-bit bitmaps; bits (rows padded to 16 bits) may be NULL for a black bitmap. A zero
// width or height gives a 1 x 1 monochrome bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Colour at the screen depth, except for a memory DC holding a monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// Tiled from the DC's origin; a monochrome pattern draws 0 in the text and 1 in the background colour.
HBRUSH CreatePatternBrush(HBITMAP hbm);
HGDIOBJ GetStockObject(int index);
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
BOOL DeleteObject(HGDIOBJ obj);
// Bitmaps only: fills a BITMAP; returns the bytes written, or sizeof(BITMAP) when buffer is NULL.
int GetObject(HGDIOBJ obj, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ obj);

// Raster operations. Source pixels outside the source bitmap are not copied: the destination
// stays as it was there.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
// Nearest neighbour in every stretch mode.
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);
// A copy, stretched as StretchBlt does, that leaves the destination as it was where the source
// has the key colour; colour bitmaps only (FALSE when either side is monochrome).
BOOL TransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                    COLORREF key);

// Lines and shapes. A line covers its start point but not its end point.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
// dst receives a op b; returns the type of the result or ERROR.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, LPRECT rc);
int OffsetRgn(HRGN rgn, int dx, int dy);

// Fonts and text (GBK). Every face maps to the one CJK font.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// The top left corner of the text's cell at (x, y); n is the length in bytes, -1 up to the NUL.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int n);
int DrawText(HDC hdc, LPCSTR text, int n, LPRECT rc, UINT format);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int n, LPSIZE size);

// Icons and image lists.
HICON CreateIconIndirect(PICONINFO info);
BOOL DestroyIcon(HICON icon);
// An icon at 32 x 32.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// cx = cy = 0 draws at the icon's own size (32 x 32 with DI_DEFAULTSIZE).
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// The icon scaled to the list's size; the new index or -1.
int ImageList_AddIcon(HIMAGELIST list, HICON icon);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);

// Images. IMAGE_BITMAP with LR_LOADFROMFILE reads a BMP file (a Windows-form path) at its own
// size, or scaled to cx x cy when they are not 0; NULL when it is missing or damaged. Without
// LR_LOADFROMFILE, name is a resource of the program or of a resource library (as FindResource
// finds it): a bitmap likewise, or an icon, the image of size cx x cy or else its largest one.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// The bitmap resource at its own size.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// The icon resource at its own (largest) size.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
