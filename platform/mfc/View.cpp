/*
 * Hands a view its document while its window is being created; without a creation context the
 * document stays as it was.
 */
#include "platform/mfc/View.h"

#include "platform/mfc/CreateContext.h"

IMPLEMENT_DYNCREATE(CView, CWnd)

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
