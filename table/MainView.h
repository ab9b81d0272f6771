// The table view. Until it is built this stand-in only takes the view's place in the frame: it
// registers with its own frame for the game messages (releasing each at once) and holds the chat
// panel.
#pragma once

#include "platform/mfc/Wnd.h"
#include "ui/ZuqChatImp.h"

class CMainView : public CWnd {
public:
    CZuqChatImp* GetChatView() { return &m_chatView; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Registers with the frame it is made in: while the lobby's ShowWindow makes the frame, the
    // frame is not the application's main window yet.
    int OnCreate(LPCREATESTRUCT cs) override;

private:
    CZuqChatImp m_chatView;
};
