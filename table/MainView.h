// The table view. Until it is built this stand-in only takes the view's place in the frame: it
// registers with its own frame for the game messages (releasing each at once) and holds the chat
// panel.
#pragma once

#include "platform/mfc/Wnd.h"
#include "ui/BaseChatView.h"

class CMainView : public CWnd {
public:
    // The chat panel's adapter; null before the panel exists.
    CZuqChatImp* GetChatView() {
        return m_chatView.GetSafeHwnd() != nullptr ? m_chatView.GetChatImp() : nullptr;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Registers with the frame it is made in: while the lobby's ShowWindow makes the frame, the
    // frame is not the application's main window yet. The chat panel follows, and registers itself.
    int OnCreate(LPCREATESTRUCT cs) override;

private:
    CBaseChatView m_chatView;
};
