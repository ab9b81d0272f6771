/*
 * Creates GDI brushes for a CBrush, testing for a held handle before GDI is called, so a refused
 * call leaves no stray brush behind.
 */
#include "platform/mfc/Brush.h"

#include "platform/mfc/Bitmap.h"

CBrush::CBrush(COLORREF colour) {
    CreateSolidBrush(colour);
}

CBrush::CBrush(CBitmap* pattern) {
    CreatePatternBrush(pattern);
}

CBrush* CBrush::FromHandle(HBRUSH h) {
    return FromHandleAs<CBrush>(h);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    return m_hObject == nullptr && Attach(::CreateSolidBrush(colour));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
    return m_hObject == nullptr && pattern != nullptr &&
           Attach(::CreatePatternBrush(static_cast<HBITMAP>(pattern->m_hObject)));
}

// GetSysColorBrush hands out the system's shared brush, not a new one.
BOOL CBrush::CreateSysColorBrush(int index) {
    return m_hObject == nullptr && Attach(::GetSysColorBrush(index));
}
