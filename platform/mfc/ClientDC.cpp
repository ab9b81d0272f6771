/*
 * Pairs GetDC with ReleaseDC on one stored window; a null wnd means the screen.
 */
#include "platform/mfc/ClientDC.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
