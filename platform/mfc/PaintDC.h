// CPaintDC: the DC of BeginPaint for the window's WM_PAINT, ended with EndPaint when it goes.
#pragma once

#include "platform/mfc/Dc.h"
#include "platform/mfc/Wnd.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
