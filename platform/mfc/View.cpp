/*
 * Takes a view's document and its way of being deleted from the create context.
 */
#include "platform/mfc/View.h"

#include "platform/mfc/CreateContext.h"

IMPLEMENT_DYNCREATE(CView, CWnd)

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context) {
    // Set before the window exists, since its messages already arrive during CWnd::Create.
    m_bMadeByFrame = context != nullptr;
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

void CView::PostNcDestroy() {
    if (m_bMadeByFrame) {
        // Nothing may use the object after this.
        delete this;
    }
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context != nullptr) {
        m_pDocument = context->m_pCurrentDoc;
    }
    return 0;
}
