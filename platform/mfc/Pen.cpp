/*
 * Creates pens and wraps existing handles.
 */
#include "platform/mfc/Pen.h"

CPen::CPen(int style, int width, COLORREF colour) {
    CreatePen(style, width, colour);
}

CPen* CPen::FromHandle(HPEN h) {
    return FromHandleAs<CPen>(h);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    // Checked first, as Attach would refuse a second handle and leave it ownerless.
    return m_hObject == nullptr && Attach(::CreatePen(style, width, colour));
}
