// CButton: the framework's object over a button control.
#pragma once

#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Wnd.h"

// Wraps a window of class WC_BUTTON; the check state lives in the control itself and is read and
// set by messages, so nothing is cached here.
class CButton : public CWnd {
public:
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};
