// The chat panel's adapter: hosts the platform's chat control in the panel, sends the user's lines
// to the table and writes the table's lines into the control. Every call that needs the control
// raises the COM error for a null pointer while there is none, and a failure the control returns as
// its COM error; callers that only write a notice catch it and lose the line.
#pragma once

#include "board/VRoomImp.h"
#include "platform/controls/Chat.h"

struct PlayerInfo;

inline constexpr UINT IDC_CHAT_CONTROL = 32784;

class CZuqChatImp : public CVRoomImp {
public:
    CZuqChatImp() = default;
    ~CZuqChatImp() override;

    void InitComponent() override {}
    void ApplyColors() override {}
    // The control as a child of parent; an owner that listens for the control's events hears them.
    // On failure a message box says so and the panel stays empty.
    BOOL CreateComponent(CWnd* parent, CWnd* owner) override;
    void LayoutComponent(int x, int y, int cx, int cy) override;

    // FALSE when the control cannot be made or does not offer its chat interface.
    BOOL CreateControl(CWnd* parent);
    // The local user, or null.
    static PlayerInfo* GetLocalPerson();
    // MSG_CHAT only, with the body as received (network order, never changed): shows the line, if
    // the body holds one, as nobody's own. 1 for MSG_CHAT, else 0.
    int ProcessGameMessage(int nType, int nLength, const BYTE* pBody);
    // The user's line from the control: to the table as MSG_CHAT in the user's style, behind who
    // says it, cut to the longest line on a whole character. Nothing unless online, connected and
    // the local user is known.
    void SendChat(const ChatFont* pStyle, long nIgnored, const char* pText);
    // The lobby's advertisement: the style's colour turns from 0x00BBGGRR into 0x00RRGGBB in the
    // caller's record, then the control shows the link and the text.
    void SetChatFont(ChatFont* pStyle, const char* pLink, const char* pText);
    // A line marked as the local user's own when the style names the local user.
    void ShowChatLine(const ChatFont* pStyle, const char* pText);
    // A line that is nobody's own.
    void ShowPlainLine(const ChatFont* pStyle, const char* pText);
    // Into the input box at its caret.
    void InsertInputText(const char* pText);

    // The control's interface, null until the control exists; the table view adds its action lines
    // through it.
    IChatControl* m_pChatControl = nullptr;
    CWnd m_wndControl;
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;

private:
    IChatControl& Control() const;
};
