/*
 * Holds BeginPaint's DC for the object's lifetime, detaching it before EndPaint.
 */
#include "platform/mfc/PaintDC.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{}, m_hWnd(wnd->GetSafeHwnd()) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
