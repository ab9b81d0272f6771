/*
 * Links the chat control with the game's chat messages. Incoming bodies are decoded in
 * ProcessGameMessage and shown as plain lines; outgoing text gets the speaker's name in SendChat
 * and leaves through the communication layer. CreateComponent must succeed before a line can be
 * shown, because the display methods reach the control through Control(), which throws _com_error
 * without one, just as Check does for a failed call.
 */
#include "ui/ZuqChatImp.h"

#include <cstring>
#include <string>

#include "net/CommunicationLayer.h"
#include "net/wire/ChatBody.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PacketBuffer.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/com/ComError.h"
#include "table/PlayerManager.h"

namespace {

void Check(HRESULT hr) {
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
}

// The style's font, colour and flags, as the line carries them.
template <typename From, typename To>
void CopyLook(const From& from, To& to) {
    // The sizes come from the destination, so the source arrays must be at least as large.
    std::memcpy(to.m_szFaceName, from.m_szFaceName, sizeof(to.m_szFaceName));
    to.m_crColor = from.m_crColor;
    to.m_nSize = from.m_nSize;
    std::memcpy(to.m_nStyles, from.m_nStyles, sizeof(to.m_nStyles));
}

}  // namespace

CZuqChatImp::~CZuqChatImp() {
    if (m_pChatControl != nullptr) {
        // The sink is detached before the release, so that a control still referenced elsewhere
        // cannot call back into the owner.
        m_pChatControl->SetEventSink(nullptr);
        m_pChatControl->Release();
    }
}

BOOL CZuqChatImp::CreateComponent(CWnd* parent, CWnd* owner) {
    m_pParent = parent;
    m_pOwner = owner;
    if (!CreateControl(parent)) {
        AfxMessageBox("创建聊天错误");
        return FALSE;
    }
    // An owner that does not implement the event interface is accepted; it just gets no events.
    if (auto* sink = dynamic_cast<IChatControlEvents*>(owner)) {
        m_pChatControl->SetEventSink(sink);
    }
    return TRUE;
}

void CZuqChatImp::LayoutComponent(int x, int y, int cx, int cy) {
    if (m_wndControl.GetSafeHwnd() != nullptr) {
        m_wndControl.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
    }
}

BOOL CZuqChatImp::CreateControl(CWnd* parent) {
    if (m_pChatControl != nullptr || parent == nullptr ||
        !m_wndControl.CreateControl(CLSID_ChatControl, "Murmel.Parley", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 0, 0), parent, IDC_CHAT_CONTROL)) {
        return FALSE;
    }
    void* chat = nullptr;
    if (m_wndControl.GetControlUnknown()->QueryInterface(IID_IChatControl, &chat) != S_OK) {
        m_wndControl.DestroyWindow();
        return FALSE;
    }
    m_pChatControl = static_cast<IChatControl*>(chat);
    // A failed Setup is undone completely: a pointer left set would make the guard at the top
    // refuse each later attempt.
    if (FAILED(m_pChatControl->Setup(1))) {
        m_pChatControl->Release();
        m_pChatControl = nullptr;
        m_wndControl.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

PlayerInfo* CZuqChatImp::GetLocalPerson() {
    return CPlayerManager::GetInstance()->GetMe();
}

int CZuqChatImp::ProcessGameMessage(int nType, int nLength, const BYTE* pBody) {
    if (nType != MSG_CHAT) {
        return 0;
    }
    // A copy in host order; the shared body stays as it came.
    if (const auto chat = ReadBody<ChatBody>(nLength, pBody)) {
        ChatFont style;
        style.m_nUserId = chat->m_head.m_nUserId;
        CopyLook(chat->m_head, style);
        ShowPlainLine(&style, chat->m_strText.c_str());
    }
    // Chat counts as handled even when its body could not be read; 0 is kept for other message
    // types.
    return 1;
}

void CZuqChatImp::SendChat(const ChatFont* pStyle, long, const char* pText) {
    const PlayerInfo* pMe = GetLocalPerson();
    if (pStyle == nullptr || pText == nullptr || pMe == nullptr ||
        !CCommunicationLayer::GetInstance()->CanSend()) {
        return;
    }
    CString prefix;
    // A watchno of -1 gives a line such as "Ann(ann7)说：hi"; any other value adds the [旁观] mark
    // after the user name.
    if (pMe->watchno == -1) {
        prefix.Format("%s(%s)说", pMe->nickname, pMe->username);
    } else {
        prefix.Format("%s(%s[旁观])说", pMe->nickname, pMe->username);
    }
    ChatBody chat;
    CopyLook(*pStyle, chat.m_head);
    chat.m_head.m_nUserId = static_cast<std::int32_t>(pMe->id);
    chat.m_head.m_nSeatNo = pMe->seatno;
    chat.m_head.m_nWatchNo = pMe->watchno;
    // The line behind the prefix is cut anyway: more of the text than a whole line is never read.
    chat.m_strText =
        std::string(prefix.GetString()) + "：" + std::string(pText, strnlen(pText, CHAT_TEXT_MAX));
    PacketBuffer body;
    chat.WritePacket(body);
    MessageHeader header;
    header.m_nType = MSG_CHAT;
    // The body has variable length, so it must be written before the header can state its size.
    header.m_nLength = static_cast<std::int32_t>(body.GetSize());
    CCommunicationLayer::GetInstance()->SendRawMessage(&header, body.GetData());
}

void CZuqChatImp::SetChatFont(ChatFont* pStyle, const char* pLink, const char* pText) {
    if (pStyle != nullptr) {
        const COLORREF c = pStyle->m_crColor;
        // Swaps the red and blue bytes and drops the top one: 0x00112233 becomes 0x00332211. The
        // result is stored in the caller's style, so passing the same style again swaps it back.
        pStyle->m_crColor = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    Check(Control().ShowAdvertisement(pStyle, pLink, pText));
}

void CZuqChatImp::ShowChatLine(const ChatFont* pStyle, const char* pText) {
    const PlayerInfo* pMe = GetLocalPerson();
    // Without a style or a local player the line counts as someone else's.
    const int own =
        pStyle != nullptr && pMe != nullptr && pMe->id == static_cast<std::uint32_t>(pStyle->m_nUserId);
    Check(Control().AddLine(pStyle, own, pText));
}

void CZuqChatImp::ShowPlainLine(const ChatFont* pStyle, const char* pText) {
    Check(Control().AddLine(pStyle, 0, pText));
}

void CZuqChatImp::InsertInputText(const char* pText) {
    Check(Control().InsertInputText(pText));
}

IChatControl& CZuqChatImp::Control() const {
    if (m_pChatControl == nullptr) {
        _com_issue_error(E_POINTER);
    }
    return *m_pChatControl;
}
