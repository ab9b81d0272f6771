/*
 * Wraps the GDI calls on one device context and ties handles to CDC objects through a map shared
 * by the whole class. Attach enters an object as the permanent one for its handle and Detach takes
 * it out; creating and deleting a DC go through these two, which keeps the map in step with m_hDC.
 * FromHandle looks in the same map and supplies the function that makes a temporary object. The
 * drawing methods pass their arguments on to GDI and keep no state of their own.
 */
#include "platform/mfc/Dc.h"

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Pen.h"
#include "platform/mfc/TempObjectMap.h"

namespace {

CTempObjectMap<HDC, CDC>& Map() {
    // ~CDC deletes whatever m_hDC holds, so the first function clears it in a temporary object,
    // whose DC belongs to someone else. The second tells whether a handle is still alive:
    // GetObjectType answers 0 for one that is not.
    static CTempObjectMap<HDC, CDC> map([](CDC* dc) { dc->m_hDC = nullptr; },
                                        [](HDC h) { return GetObjectType(h) != 0; });
    return map;
}

HGDIOBJ HandleOf(const CGdiObject* obj) {
    return obj != nullptr ? obj->m_hObject : nullptr;
}

}  // namespace

CDC::~CDC() {
    if (m_hDC != nullptr) {
        ::DeleteDC(Detach());
    }
}

CDC* CDC::FromHandle(HDC h) {
    return Map().Find<CDC>(h, [](HDC handle) {
        CDC* dc = new CDC;
        // Set directly and not through Attach, which would enter the temporary as the permanent
        // owner of the handle.
        dc->m_hDC = handle;
        return dc;
    });
}

void CDC::DeleteTempMap() {
    Map().DeleteTemps();
}

BOOL CDC::Attach(HDC h) {
    // A second handle is refused because storing it would lose the first one undeleted. Refusing
    // null lets CreateCompatibleDC pass its result straight in and answer FALSE when GDI made
    // nothing.
    if (m_hDC != nullptr || h == nullptr) {
        return FALSE;
    }
    m_hDC = h;
    Map().AddPermanent(h, this);
    return TRUE;
}

HDC CDC::Detach() {
    // The map entry goes while the handle is still known. The caller gets the handle and with it
    // the duty to delete it; an empty object gives null.
    HDC h = m_hDC;
    if (h != nullptr) {
        Map().RemovePermanent(h, this);
    }
    m_hDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    // m_hDC is tested before the DC is made: Attach would refuse a second one, and nothing would
    // then delete it.
    return m_hDC == nullptr && Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    // Detach runs first, so the map holds no entry for a deleted handle, whose value the system
    // may give out again.
    return m_hDC != nullptr && ::DeleteDC(Detach());
}

CGdiObject* CDC::SelectObject(CGdiObject* obj) {
    // GDI answers with the handle that was selected before, and FromHandle turns it into an
    // object. Callers keep that object to select it back when they finish drawing. The typed
    // overloads differ only in the class they answer.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(obj)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(bitmap))));
}

CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pen))));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(brush))));
}

CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(font))));
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return ::SetBkColor(m_hDC, colour);
}

COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hDC);
}

int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetBkMode() const {
    return ::GetBkMode(m_hDC);
}

int CDC::SetStretchBltMode(int mode) {
    return ::SetStretchBltMode(m_hDC, mode);
}

int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}

int CDC::GetClipBox(LPRECT rc) const {
    return ::GetClipBox(m_hDC, rc);
}

COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT pt) const {
    return ::GetPixel(m_hDC, pt.x, pt.y);
}

BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC* pSrcDC, int sx, int sy, DWORD rop) {
    // A null source suits raster operations that read no source, such as BLACKNESS or PATCOPY.
    return ::BitBlt(m_hDC, x, y, cx, cy, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, sx, sy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int cx, int cy, CDC* pSrcDC, int sx, int sy, int scx, int scy, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, cx, cy, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, sx, sy, scx, scy,
                        rop);
}

BOOL CDC::PatBlt(int x, int y, int cx, int cy, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, cx, cy, rop);
}

CPoint CDC::MoveTo(int x, int y) {
    // Stays (0, 0) when MoveToEx fails, so the answer is defined in that case too.
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::MoveTo(POINT pt) {
    return MoveTo(pt.x, pt.y);
}

BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT pt) {
    return ::LineTo(m_hDC, pt.x, pt.y);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(LPCRECT rc) {
    return rc != nullptr && ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
}

void CDC::FillRect(LPCRECT rc, CBrush* brush) {
    ::FillRect(m_hDC, rc, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF colour) {
    ::SetBkColor(m_hDC, colour);
    // The brush lives for this one fill and is deleted after it, since each call would otherwise
    // leave a GDI handle behind.
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_hDC, rc, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // FillRect leaves out the right and bottom edges, so x = 10 and cx = 20 give right = 30 and
    // fill columns 10 to 29.
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, colour);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int n) {
    return ::TextOut(m_hDC, x, y, text, n);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return ::TextOut(m_hDC, x, y, text.GetString(), text.GetLength());
}

int CDC::DrawText(LPCSTR text, int n, LPRECT rc, UINT format) {
    return ::DrawText(m_hDC, text, n, rc, format);
}

int CDC::DrawText(const CString& text, LPRECT rc, UINT format) {
    return ::DrawText(m_hDC, text.GetString(), text.GetLength(), rc, format);
}

CSize CDC::GetTextExtent(LPCSTR text, int n) const {
    // Starts at zero, so a failed measurement gives an empty size.
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, n, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}

BOOL CDC::DrawIcon(POINT pt, HICON icon) {
    return ::DrawIcon(m_hDC, pt.x, pt.y, icon);
}
