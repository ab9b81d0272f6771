/*
 * A brush object that starts empty, solid or patterned, can be filled later by a Create call, and
 * converts to an HBRUSH.
 */
#pragma once

#include "platform/mfc/GdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    explicit CBrush(CBitmap* pattern);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH h);

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreatePatternBrush(CBitmap* pattern);
    BOOL CreateSysColorBrush(int index);
};
