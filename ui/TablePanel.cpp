/*
 * Connects a panel to its frame's game messages: ListenToFrame registers the window, WindowProc
 * takes the message pointer from wParam, and OnGameMessage hands it to the derived panel and then
 * releases it.
 */
#include "ui/TablePanel.h"

#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "platform/com/ComError.h"

// Needs an existing window, since m_hWnd is what gets registered.
void CTablePanel::ListenToFrame() {
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = dynamic_cast<CMainFrame*>(parent)) {
            frame->AddMessageListener(m_hWnd);
            return;
        }
    }
}

LRESULT CTablePanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GAME_MESSAGE) {
        OnGameMessage(reinterpret_cast<CMessageRev*>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTablePanel::OnGameMessage(CMessageRev* pRev) {
    if (pRev == nullptr) {
        return;
    }
    try {
        HandleGameMessage(*pRev);
    } catch (const _com_error&) {
        // Without a control the panel's lines or rows are lost, never the message.
    }
    // HandleGameMessage must not keep its reference beyond the call.
    pRev->Release();
}
