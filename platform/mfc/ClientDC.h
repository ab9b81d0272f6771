// CClientDC: a DC on the window's client area (GetDC), released when it goes.
#pragma once

#include "platform/mfc/Dc.h"
#include "platform/mfc/Wnd.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
