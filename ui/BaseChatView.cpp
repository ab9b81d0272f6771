/*
 * Turns the table's messages into lines of the chat control and carries the user's typing and
 * clicks the other way. HandleGameMessage decodes a body by its type, mostly takes the person's
 * name from CPlayerManager and writes through m_chatImp; a body that cannot be decoded there gives
 * no line. It also keeps g_bOpponentDisconnected in step with seated players who drop out or come
 * in. OnCreate makes the control before it listens to the frame, so a message finds a control to
 * write to.
 */
#include "ui/BaseChatView.h"

#include <cstring>
#include <string>

#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/MessageRev.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "platform/com/ComError.h"
#include "table/PlayerManager.h"

namespace {

// The default style with its colour changed, for the disconnect and playing-time lines.
ChatFont Red() {
    ChatFont style;
    style.m_crColor = RGB(255, 0, 0);
    return style;
}

// A name that fills its whole field has no terminating zero, so strnlen stops at the field's size
// and the std::string copy supplies the zero that %s needs. The format must hold exactly one %s.
CString Named(const char* format, const char* name, std::size_t field) {
    CString text;
    text.Format(format, std::string(name, strnlen(name, field)).c_str());
    return text;
}

}  // namespace

int CBaseChatView::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 from here makes the creation of the window fail.
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    m_chatImp.CreateComponent(this, this);
    m_chatImp.InitComponent();
    ListenToFrame();
    return 0;
}

void CBaseChatView::OnSize(UINT, int cx, int cy) {
    m_chatImp.LayoutComponent(0, 0, cx, cy);
}

void CBaseChatView::HandleGameMessage(const CMessageRev& rev) {
    const std::int32_t nLength = rev.m_header.m_nLength;
    const BYTE* pBody = rev.m_pBody.get();
    CPlayerManager* players = CPlayerManager::GetInstance();
    // May be null, so each case that uses it tests it first.
    const PlayerInfo* pMe = players->GetMe();
    switch (rev.m_header.m_nType) {
        case MSG_MOVE:
            // Moves of other kinds write nothing here; the type is read only once the body has
            // decoded.
            if (const auto move = ReadBody<MoveRecord>(nLength, pBody); move && move->m_nType == MOVE_SWAP) {
                const ChatFont style;
                m_chatImp.ShowChatLine(&style, "提示：黑方第三手，白方进行了交换!");
            }
            break;
        case MSG_USER_ENTER: {
            const auto enter = ReadBody<UserEnterBody>(nLength, pBody);
            const PlayerInfo* pWho =
                enter ? players->GetPlayerById(static_cast<std::uint32_t>(enter->m_nUserId)) : nullptr;
            if (pMe == nullptr || pWho == nullptr) {
                break;
            }
            // Another seated person coming in ends the disconnected state. The local user's own
            // entry and that of someone not seated leave the flag alone.
            if (pWho->id != pMe->id && pWho->status == PERSONSTATUS_SEATED) {
                g_bOpponentDisconnected = false;
            }
            const ChatFont style;
            m_chatImp.ShowChatLine(&style, Named("%s 进来了!", pWho->username, sizeof(pWho->username)));
            break;
        }
        case MSG_USER_DISCONNECTED: {
            const auto dropped = ReadBody<UserDisconnectedBody>(nLength, pBody);
            const PlayerInfo* pWho =
                dropped ? players->GetPlayerById(static_cast<std::uint32_t>(dropped->m_nUserId)) : nullptr;
            if (pWho == nullptr) {
                break;
            }
            // A dropped person who is not seated still gets a line but does not set the flag.
            if (pWho->status == PERSONSTATUS_SEATED) {
                g_bOpponentDisconnected = true;
            }
            const ChatFont style = Red();
            m_chatImp.ShowChatLine(&style,
                                   Named("%s断线了，请稍候……", pWho->username, sizeof(pWho->username)));
            break;
        }
        case MSG_CHAT:
            // The body is passed on undecoded, with its length; the adapter does the reading.
            m_chatImp.ProcessGameMessage(MSG_CHAT, nLength, pBody);
            break;
        case MSG_USER_LEAVE: {
            const auto leave = ReadBody<UserLeaveBody>(nLength, pBody);
            const PlayerInfo* pWho =
                leave ? players->GetPlayerById(static_cast<std::uint32_t>(leave->m_nUserId)) : nullptr;
            // The name comes from the manager's record, and CBaseGameinfoView calls RemoveWatcher
            // on this same message. If the record is already gone, no line is written.
            if (pWho != nullptr) {
                const ChatFont style;
                m_chatImp.ShowChatLine(&style, Named("%s 离开了!", pWho->username, sizeof(pWho->username)));
            }
            break;
        }
        case MSG_PLAY_TIME_NOTICE: {
            const auto notice = ReadBody<PlayTimeNoticeBody>(nLength, pBody);
            // The notice is shown only when it names the local user's seat and watchno is
            // negative: with seatno 0, a notice for seat 1 is ignored.
            if (!notice || pMe == nullptr || pMe->watchno >= 0 || notice->m_nSeat != pMe->seatno) {
                break;
            }
            const ChatFont style = Red();
            // Kinds other than 1 and 2 write nothing.
            if (notice->m_nKind == 1) {
                m_chatImp.ShowChatLine(&style,
                                       "防沉迷提示：您连续游戏时间累计大于三小时，接下来的赢分减半！");
            } else if (notice->m_nKind == 2) {
                m_chatImp.ShowChatLine(&style, "防沉迷提示：您连续游戏时间累计大于三小时，接下来的赢分为0！");
            }
            break;
        }
        case MSG_PLAYER_INFO: {
            const auto person = ReadBody<PlayerInfoBody>(nLength, pBody);
            // The name is taken from the message itself, so the line does not depend on the
            // manager knowing the person yet. The local user's own record gives no line.
            if (person && pMe != nullptr && static_cast<std::uint32_t>(person->id) != pMe->id) {
                const ChatFont style;
                m_chatImp.ShowChatLine(&style,
                                       Named("%s 进来了!", person->username, sizeof(person->username)));
            }
            break;
        }
        default:
            break;
    }
}

void CBaseChatView::OnSendLine(const ChatFont* style, long ignored, const char* text) {
    try {
        m_chatImp.SendChat(style, ignored, text);
    } catch (const _com_error&) {
        // Without a socket control the line is not sent.
    }
}

// Posted, not sent: the control's click event returns before the window starts to handle the
// action.
void CBaseChatView::OnActionLink(DWORD link, HWND window) {
    ::PostMessage(window, WM_REPLAY_ACTION, link, 0);
}
