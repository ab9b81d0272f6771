/*
 * Declares a GDI object typed for pens, which starts empty or with a pen already made.
 */
#pragma once

#include "platform/mfc/GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h);

    BOOL CreatePen(int style, int width, COLORREF colour);
};
