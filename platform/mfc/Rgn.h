/*
 * Declares a GDI object typed for regions. It starts empty: one of the Create methods or Attach
 * must give it a handle before the combining, testing and moving methods have something to work
 * on.
 */
#pragma once

#include "platform/mfc/GdiObject.h"

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN h);

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rc);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
    // This region becomes a op b; the result's type or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT pt) const;
    int GetRgnBox(LPRECT rc) const;
    int OffsetRgn(int dx, int dy);
};
