#include "table/MainView.h"

#include "net/MainFrame.h"
#include "net/MessageRev.h"

int CMainView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) {
        frame->AddMessageListener(m_hWnd);
    }
    m_chatView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_CHATVIEW);
    return 0;
}

LRESULT CMainView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GAME_MESSAGE) {
        reinterpret_cast<CMessageRev*>(wParam)->Release();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
