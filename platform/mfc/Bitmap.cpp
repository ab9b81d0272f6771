/*
 * Fills a CBitmap with a GDI bitmap. The creating methods test m_hObject before calling GDI, so an
 * object that already holds a handle gives FALSE and no second bitmap is made.
 */
#include "platform/mfc/Bitmap.h"

#include "platform/mfc/Dc.h"
#include "platform/mfc/WinApp.h"

CBitmap* CBitmap::FromHandle(HBITMAP h) {
    return FromHandleAs<CBitmap>(h);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return m_hObject == nullptr && Attach(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return m_hObject == nullptr && Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
    return m_hObject == nullptr && pDC != nullptr &&
           Attach(::CreateCompatibleBitmap(pDC->m_hDC, width, height));
}

// Gives the number of bytes written to bm, or 0 on failure.
int CBitmap::GetBitmap(BITMAP* bm) const {
    return ::GetObject(m_hObject, sizeof(BITMAP), bm);
}
