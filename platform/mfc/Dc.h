// CDC: the framework's owner of one device context. CDC::FromHandle gives a temporary object for
// a DC owned elsewhere (a window DC), kept until DeleteTempMap or until its handle is gone.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"

class CGdiObject;
class CBitmap;
class CPen;
class CBrush;
class CFont;

class CDC {
public:
    CDC() = default;
    // Deletes a DC it owns.
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC h);
    static void DeleteTempMap();
    BOOL Attach(HDC h);
    HDC Detach();

    // pDC may be NULL (the screen).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Each answers the object selected before, or NULL.
    CGdiObject* SelectObject(CGdiObject* obj);
    CBitmap* SelectObject(CBitmap* bitmap);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);

    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetStretchBltMode(int mode);
    int GetDeviceCaps(int index) const;
    int GetClipBox(LPRECT rc) const;
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT pt) const;

    BOOL BitBlt(int x, int y, int cx, int cy, CDC* pSrcDC, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* pSrcDC, int sx, int sy, int scx, int scy, DWORD rop);
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop);

    // The previous current position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rc);
    void FillRect(LPCRECT rc, CBrush* brush);
    // As the framework does it, the background colour stays set to the fill colour.
    void FillSolidRect(LPCRECT rc, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);

    BOOL TextOut(int x, int y, LPCSTR text, int n);
    BOOL TextOut(int x, int y, const CString& text);
    int DrawText(LPCSTR text, int n, LPRECT rc, UINT format);
    int DrawText(const CString& text, LPRECT rc, UINT format);
    CSize GetTextExtent(LPCSTR text, int n) const;
    CSize GetTextExtent(const CString& text) const;

    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT pt, HICON icon);
};
