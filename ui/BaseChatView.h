// The table's chat panel: a child of the table view holding the chat control through its adapter.
// It writes short lines for the table's events, shows the chat lines that arrive, sends what the
// user types and has the table view replay a magic action whose link the user clicked.
#pragma once

#include "platform/controls/Chat.h"
#include "ui/TablePanel.h"
#include "ui/ZuqChatImp.h"

inline constexpr UINT IDC_CHATVIEW = 222;
// To the window an action line names: wParam the line's link value, lParam 0.
inline constexpr UINT WM_REPLAY_ACTION = WM_USER + 1078;

class CBaseChatView : public CTablePanel, public IChatControlEvents {
public:
    CZuqChatImp* GetChatImp() { return &m_chatImp; }

protected:
    // The control, then the panel listens to the frame it sits in.
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void HandleGameMessage(const CMessageRev& rev) override;
    void OnSendLine(const ChatFont* style, long ignored, const char* text) override;
    void OnActionLink(DWORD link, HWND window) override;

    CZuqChatImp m_chatImp;
};
