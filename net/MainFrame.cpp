/*
 * Drives the table's window and its server connection from window messages, timers and socket
 * events. Once connected, SendLogin asks for the first header; from then on the handling of one
 * block asks for the next, so a path that neither requests bytes nor breaks the connection would
 * stop reception. ReceiveHeader leaves the type and length in the members from which ReceiveBody
 * works, and HandleFrameMessage acts on a body before deciding whether the listeners get it. Login
 * and watchdog expiries share one retry counter, and at two they end the game. Closing decided
 * here goes through CloseGame, whose flag lets OnClose pass without questions.
 */
#include "net/MainFrame.h"

#include <algorithm>
#include <cstring>

#include "app/Settings.h"
#include "app/SkinManager.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/ClosingMessages.h"
#include "net/CommunicationLayer.h"
#include "net/MessageRev.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/SequenceState.h"
#include "platform/com/ComError.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/PlayerManager.h"
#include "table/ResumeManager.h"
#include "ui/DialogInformation.h"
#include "ui/DialogVerify.h"
#include "ui/GameCloseDialog.h"
#include "ui/ZuqChatImp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

constexpr long kHeaderBytes = sizeof(MessageHeader);

// The recovery bodies are read at their own size, whatever their headers announce.
long BodyBytesToRead(int nType, std::int32_t nLength) {
    switch (nType) {
        case MSG_RECOVER_TABLE:
            return RecoverTableBody::GetSize();
        case MSG_RECOVER_CONFIG:
            return RecoverConfigBody::GetSize();
        case MSG_RECOVER_GAME:
            return RecoverGameBody::GetSize();
        default:
            return nLength;
    }
}

// Ids are signed on the wire but unsigned in the player list, so the cast makes -1 match
// 4294967295. Without an own player the answer is false.
bool IsMe(std::int32_t nUserId) {
    const PlayerInfo* pMe = CPlayerManager::GetInstance()->GetMe();
    return pMe != nullptr && pMe->id == static_cast<std::uint32_t>(nUserId);
}

// While a game runs, or after the table was closed, but not once the game is over.
void SaveIfGameRuns() {
    const short state = CSingletonGameParas::m_nGameState;
    if (state >= GAMESTATE_PLAYING && state != GAMESTATE_OVER) {
        CResumeManager resume;
        resume.SaveGame(SAVEMODE_END);
    }
}

// The result is used as a format string with the player's name as its one argument, so a text may
// hold at most one %s. Texts without it ignore the name. Reasons not listed, such as 3, get the
// general text.
const char* QuitText(short nReason) {
    switch (nReason) {
        case 1:
            return "用户“%s”强行退出,游戏结束!";
        case 2:
            return "用户“%s”断线无法重连,游戏结束!";
        case 4:
            return "用户“%s”金币值太低,不能进行下一局，游戏结束!";
        case 5:
            return "用户“%s”关数太低,不能进行下一局，游戏结束!";
        case 6:
            return "本局游戏被解散，游戏结束!";
        default:
            return "游戏结束！";
    }
}

void ShowInformation(const CString& text) {
    CDialogInformation dialog(nullptr);
    dialog.SetMessageText(text);
    dialog.DoModal();
}

// The proxy kind the lobby names, with its authentication, as the socket control's proxy type.
void SetProxy(IGameSocketControl& socket) {
    const char* address = CSingletonGameParas::m_strProxyIp;
    const long port = CSingletonGameParas::m_nProxyPort;
    const bool bAuth = CSingletonGameParas::m_bProxyAuth != 0;
    const char* user = CSingletonGameParas::m_strProxyUser;
    const char* password = CSingletonGameParas::m_strProxyPassword;
    switch (CSingletonGameParas::m_nProxyType) {
        case 0:
            socket.SetProxyServer(IGameSocketControl::PROXY_HTTP, address, port);
            break;
        case 1:
            if (bAuth) {
                socket.SetProxyServerAuth(IGameSocketControl::PROXY_SOCKS4_USER, address, port, user,
                                          password);
            } else {
                socket.SetProxyServerAuth(IGameSocketControl::PROXY_SOCKS4, address, port, "", "");
            }
            break;
        // Every value but 0 and 1 is taken as SOCKS5.
        default:
            if (bAuth) {
                socket.SetProxyServerAuth(IGameSocketControl::PROXY_SOCKS5, address, port, user, password);
            } else {
                socket.SetProxyServer(IGameSocketControl::PROXY_SOCKS5, address, port);
            }
            break;
    }
}

}  // namespace

CMainFrame::~CMainFrame() {
    if (m_pSocket != nullptr) {
        // The control holds a plain pointer to this frame, so it is detached before the reference
        // gained in OnCreateClient is given back; otherwise a late event could reach a destroyed
        // frame.
        m_pSocket->SetEventSink(nullptr);
        m_pSocket->Release();
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~FWS_ADDTOTITLE;
    if (g_bShowOnTop) {
        cs.dwExStyle |= WS_EX_TOPMOST;
    }
    if (!CFrameWnd::PreCreateWindow(cs)) {
        return FALSE;
    }
    // Cleared only after the base call, so that styles it adds go as well. WS_CAPTION includes
    // WS_BORDER, which is why the title bar disappears with the border.
    cs.style &= ~WS_BORDER;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

void CMainFrame::ActivateFrame(int) {
    CFrameWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    // The base call creates the frame's client through OnCreateClient, so the socket control is
    // set up before the view. Returning -1 makes the window creation fail.
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // Created with an empty rectangle; OnSize gives the view its real place.
    m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                     CRect(0, 0, 0, 0), this, IDC_MAINVIEW);
    SetMenu(nullptr);
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    // A size message can arrive while the frame is still being created, before the view has a
    // window.
    if (m_wndView.GetSafeHwnd() != nullptr) {
        m_wndView.SetWindowPos(nullptr, 0, pSkin->m_nViewTop, cx, cy - pSkin->m_nViewTop, SWP_NOZORDER);
    }
    CRect window;
    GetWindowRect(&window);
    CPoint client(0, 0);
    ClientToScreen(&client);
    // A window region is measured from the window's own corner, not from the client area, hence
    // this offset. With an edge of 4 pixels and a client area of 800 by 600, the region runs from
    // 4 to 804 and from 4 to 604, which cuts the edge away.
    const int x = client.x - window.left;
    const int y = client.y - window.top;
    // After a successful call the system owns the region, so it must be neither deleted nor used
    // again here.
    SetWindowRgn(CreateRoundRectRgn(x, y, x + cx, y + cy, pSkin->m_szRectangle.cx, pSkin->m_szRectangle.cy),
                 TRUE);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo) {
    const CSize skin = CSkinManager::GetInstance()->m_szSize;
    // What lies above the client area goes above the screen, so that the table starts at its top:
    // measured, since without WS_BORDER the frame has no caption, only its frame's edge.
    CRect window;
    GetWindowRect(&window);
    CPoint client(0, 0);
    ClientToScreen(&client);
    const int a = std::max(0, static_cast<int>(client.y - window.top));
    const POINT size{skin.cx - 1, skin.cy + a};
    // With a skin of 800 by 600 and a = 4, the window is placed at (0, -4) and is 799 by 604. Its
    // client area then begins at screen row 0 and the window ends at row 600.
    pInfo->ptMaxPosition = POINT{0, -a};
    pInfo->ptMaxSize = size;
    // Equal smallest and largest tracking sizes leave the user no room to resize the window.
    pInfo->ptMinTrackSize = size;
    pInfo->ptMaxTrackSize = size;
}

void CMainFrame::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams) {
    CFrameWnd::OnNcCalcSize(bCalcValidRects, pParams);
    // Without this flag the parameter points to a single RECT rather than the full structure, so
    // the default result is left alone.
    if (!bCalcValidRects) {
        return;
    }
    // The frame is widened out of sight on the sides and at the bottom.
    const int fx = GetSystemMetrics(SM_CXFRAME);
    const int fy = GetSystemMetrics(SM_CYFRAME);
    RECT& client = pParams->rgrc[0];
    client.left -= fx;
    client.right += fx;
    client.bottom += fy;
    // When both sides now lie outside the screen, the widening is taken back. With fx = 4 on a
    // screen 1024 wide, a client area from 0 to 1024 has become -4 to 1028 and returns to 0 to
    // 1024.
    if (client.right > GetSystemMetrics(SM_CXSCREEN) && client.left < 0) {
        client.left = 0;
        client.right -= fx;
        client.bottom -= fy;
    }
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    // Without the control the frame still opens; every socket call then raises the COM error.
    if (m_wndSocket.CreateControl(CLSID_GameSocketControl, "GameZuqSock", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, 0, 0), this, IDC_SOCKET_CONTROL)) {
        void* pInterface = nullptr;
        // QueryInterface adds the reference that m_pSocket keeps until the destructor. If this
        // step or the creation fails, m_pSocket stays null and Socket() throws.
        if (SUCCEEDED(m_wndSocket.GetControlUnknown()->QueryInterface(IID_IGameSocketControl, &pInterface))) {
            m_pSocket = static_cast<IGameSocketControl*>(pInterface);
            m_pSocket->SetEventSink(this);
        }
    }
    return TRUE;
}

void CMainFrame::CloseGame() {
    // Set before the message is posted, so that OnClose finds it and closes without asking the
    // user or sending a quit message.
    m_bClosing = true;
    if (CWnd* pMain = AfxGetMainWnd()) {
        pMain->PostMessage(WM_CLOSE);
    }
}

void CMainFrame::AddMessageListener(HWND hWnd) {
    // Duplicates are not filtered: a window registered twice gets each message twice and must
    // release it twice.
    m_listeners.push_back(hWnd);
}

void CMainFrame::PostToListeners(const MessageHeader& header, const void* pBody) {
    auto* pMessage = new CMessageRev(header, pBody);
    if (m_listeners.empty()) {
        delete pMessage;
        return;
    }
    // The count must be complete before the first post, because a failed post releases at once.
    // With three listeners of which one is gone, it starts at 3 and drops to 2 in the loop,
    // leaving one share for each living window.
    pMessage->SetRefCount(static_cast<int>(m_listeners.size()));
    // A window destroyed since it registered never releases its share: it is released here.
    for (HWND hWnd : m_listeners) {
        if (!::PostMessage(hWnd, WM_GAME_MESSAGE, reinterpret_cast<WPARAM>(pMessage), 0)) {
            pMessage->Release();
        }
    }
}

void CMainFrame::RestartTimer(UINT_PTR nId, UINT nElapse) {
    if (m_hWnd != nullptr) {
        KillTimer(nId);
        SetTimer(nId, nElapse);
    }
}

void CMainFrame::ConnectGameServer() {
    if (CSingletonGameParas::m_nReviewMode != 0) {
        return;
    }
    IGameSocketControl& socket = Socket();
    socket.CloseSocket();
    // The proxy has to be set before ConnectSocket for this attempt to go through it. The outcome
    // is reported later to OnSocketConnect.
    if (CSingletonGameParas::m_bUseProxy != 0) {
        SetProxy(socket);
    }
    socket.ConnectSocket(CSingletonGameParas::m_strServerIp, CSingletonGameParas::m_nServerPort);
}

void CMainFrame::OnSocketConnect(short nResult) {
    // 1 is a made connection and 0 a failed one; other results are ignored.
    if (nResult == 1) {
        CCommunicationLayer::GetInstance()->SetConnected(true);
        CSingletonGameParas::m_bConnectionLost = 0;
        // A new stream begins with a header, even if the old one broke off while a body was
        // awaited.
        m_bExpectHeader = true;
        SendLogin();
        // Gives the server 150 seconds to answer the login. MSG_LOGIN_RESULT or MSG_TABLE_PLAYERS
        // stops this timer.
        RestartTimer(LOGIN_TIMER, LOGIN_PERIOD);
        m_nRetryCount = 0;
    } else if (nResult == 0) {
        LoseConnection();
        // The short period of 5 seconds replaces the usual 45, so the next attempt follows soon
        // after a failed one.
        RestartTimer(WATCHDOG_TIMER, WATCHDOG_RETRY_PERIOD);
        ShowNotice("没能成功连上游戏服务器！！");
    }
}

void CMainFrame::SendLogin() {
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const PlayerInfo* pMe = pPlayers->GetMe();
    if (pMe == nullptr) {
        MessageBox("无法获得用户号！");
        return;
    }
    LoginBody login;
    login.m_nUserId = static_cast<std::int32_t>(pMe->id);
    login.m_nDeskNo = CSingletonGameParas::m_nDeskNo;
    login.m_nSeatNo = pPlayers->GetMySeat();
    login.m_nWatchNo = pMe->watchno;
    login.m_nServiceType = CSingletonGameParas::m_nServiceType;
    login.m_nGameType = CSingletonGameParas::m_nGameType;
    login.m_nSubType = CSingletonGameParas::m_nSubTypeParam;
    // Without a socket control the login timer reconnects.
    if (CCommunicationLayer::GetInstance()->SendBody(MSG_LOGIN, login)) {
        RequestHeader();
    }
}

void CMainFrame::LoseConnection() {
    ResetSequenceState();
    g_bOpponentDisconnected = false;
    CSingletonGameParas::m_bConnectionLost = 1;
}

void CMainFrame::ShowNotice(const CString& text) {
    CZuqChatImp* chat = m_wndView.GetChatView();
    if (chat == nullptr) {
        return;
    }
    const ChatFont style = ChatFont::RedNotice();
    try {
        chat->ShowPlainLine(&style, text);
    } catch (const _com_error&) {
        // Without a chat control the notice is lost.
    }
}

void CMainFrame::OnTimer(UINT_PTR nId) {
    // A COM error of the socket control ends the handling of this expiry.
    try {
        switch (nId) {
            case KEEPALIVE_TIMER:
                CCommunicationLayer::GetInstance()->SendKeepAlive();
                break;
            case WATCHDOG_TIMER:
                OnWatchdogTimer();
                break;
            case LOGIN_TIMER:
                OnLoginTimer();
                break;
            default:
                CFrameWnd::OnTimer(nId);
                break;
        }
    } catch (const _com_error&) {
    }
}

void CMainFrame::OnWatchdogTimer() {
    // Window timers repeat until killed. This one is to fire once per setting; a failed connect or
    // arriving data sets it again.
    KillTimer(WATCHDOG_TIMER);
    ++m_nRetryCount;
    Socket().CloseSocket();
    LoseConnection();
    ConnectGameServer();
    ShowNotice("正在断线重连，请稍后……");
    // The first expiry only reconnects. If that attempt fails too, the watchdog fires 5 seconds
    // later, the counter reaches 2 and the game is given up; a successful connect sets it back to
    // 0 in between.
    if (m_nRetryCount < 2) {
        return;
    }
    m_nRetryCount = 0;
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    // The dialog below runs its own message loop, in which a watchdog still set could fire and
    // start this handling again.
    KillTimer(WATCHDOG_TIMER);
    CDialogVerify dialog(nullptr);
    dialog.SetMessageText("不能连接服务器，游戏结束，您要保存棋局么？");
    dialog.m_strAgreeCaption = "保存";
    dialog.m_strRefuseCaption = "放弃";
    // SaveIfGameRuns skips a game in the state OVER, so the save is made directly here, and only
    // if the user agrees.
    if (dialog.DoModal() == IDOK) {
        CResumeManager resume;
        resume.SaveGame(SAVEMODE_SAVEAS);
    }
    CloseGame();
}

void CMainFrame::OnLoginTimer() {
    // Shares its counter with the watchdog: a login that times out counts 1, and a failed
    // reconnect after it brings the watchdog to 2.
    ++m_nRetryCount;
    Socket().CloseSocket();
    CSingletonGameParas::m_bConnectionLost = 1;
    ConnectGameServer();
    KillTimer(LOGIN_TIMER);
    if (m_nRetryCount < 2) {
        return;
    }
    m_nRetryCount = 0;
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    MessageBox("不能连接服务器，游戏结束", CSkinManager::GetInstance()->m_strTitle,
               MB_OK | MB_ICONINFORMATION);
    CloseGame();
}

void CMainFrame::OnClose() {
    // The close was already decided by CloseGame, so nothing is asked or sent any more.
    if (m_bClosing) {
        CFrameWnd::OnClose();
        return;
    }
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const PlayerInfo* pMe = pPlayers->GetMe();
    // The order of these cases matters. A lost opponent is checked first, so the user is then
    // asked only whether to stop waiting, even if the game still counts as playing.
    if (g_bOpponentDisconnected) {
        if (MessageBox("对方断线了，您确定不再等待一会了么？", CSkinManager::GetInstance()->m_strTitle,
                       MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
            return;
        }
        if (pMe != nullptr) {
            SendQuitOnClosing(*pMe);
        }
    } else if (CSingletonGameParas::m_nMyRole == PERSONSTATUS_WATCHING) {
        if (pMe != nullptr) {
            UserLeaveBody leave;
            leave.m_nUserId = static_cast<std::int32_t>(pMe->id);
            leave.m_nSeatNo = pPlayers->GetMySeat();
            leave.m_nWatchNo = pMe->watchno;
            leave.m_nKind = 0;
            SendLeaveOnClosing(leave);
        }
    } else if (CSingletonGameParas::m_nGameState == GAMESTATE_PLAYING &&
               CSingletonGameParas::m_bConnectionLost == 0 && CSingletonGameParas::m_nReviewMode != 1) {
        // The dialog's choices decide whether the table closes.
        CGameCloseDialog dialog(this);
        dialog.SetRequestMode(TRUE);
        dialog.DoModal();
        // The window stays open here: the base handler, which would destroy it, is not called.
        return;
    } else if (pMe != nullptr) {
        // Reached by a player whose game is not running, whose connection is lost or who is in
        // review mode 1. Without an own player nothing is sent, but the window still closes.
        SendQuitOnClosing(*pMe);
    }
    CFrameWnd::OnClose();
}

void CMainFrame::OnSocketReceive(const BYTE* pData, long nCount) {
    // Restarted before any check, so every delivery, even an empty one, shows that the connection
    // lives. After 45 seconds of silence the watchdog reconnects.
    RestartTimer(WATCHDOG_TIMER, WATCHDOG_PERIOD);
    if (pData == nullptr || nCount <= 0) {
        return;
    }
    if (m_bExpectHeader) {
        if (nCount != kHeaderBytes) {
            BreakConnection();
            return;
        }
        ReceiveHeader(pData);
    } else {
        ReceiveBody(pData, nCount);
    }
}

void CMainFrame::ReceiveHeader(const BYTE* pData) {
    MessageHeader header = MessageHeader::FromWire(pData);
    // The digest is checked on the header as it arrived, so this must come before ToHostOrder
    // changes the fields.
    const bool bDigestOk = header.CheckDigest();
    header.ToHostOrder();
    // Read as unsigned, so that a type with its top bit set stays positive: -32768 becomes 32768.
    // Post narrows it to 16 bits again.
    m_nCurType = static_cast<std::uint16_t>(header.m_nType);
    m_nCurLength = header.m_nLength;
    if (!bDigestOk) {
        CString text;
        text.Format("信息传输错误！type=%d,length=%d\n", m_nCurType, m_nCurLength);
        MessageBox(text);
    }
    // No body will follow, so the next header is requested at once. An empty message goes straight
    // to the listeners and does not pass through HandleFrameMessage.
    if (m_nCurLength == 0) {
        RequestHeader();
        Post(m_nCurType, 0, nullptr);
        return;
    }
    // Checked for every type, also for those read at a fixed size. 65536 is still accepted, 65537
    // ends the connection.
    if (m_nCurLength < 0 || m_nCurLength > MAX_RECEIVED_LENGTH) {
        BreakConnection();
        return;
    }
    // Changed before the request, so that the block it brings is taken as a body.
    m_bExpectHeader = false;
    RequestBytes(BodyBytesToRead(m_nCurType, m_nCurLength));
}

void CMainFrame::ReceiveBody(const BYTE* pData, long nCount) {
    // A recovered game comes as two blocks under one header: the fixed record, then its moves.
    // m_nCurType and m_bExpectHeader stay unchanged between them, so the second block arrives here
    // too and is recognised by its different size.
    if (m_nCurType == MSG_RECOVER_GAME) {
        if (nCount != RecoverGameBody::GetSize()) {
            Post(MSG_RECOVER_MOVES, nCount, pData);
            RequestHeader();
            return;
        }
        Post(MSG_RECOVER_GAME, nCount, pData);
        // The size was compared above, so the record can be read without another check.
        const long nMoves = ReadBody<RecoverGameBody>(nCount, pData)->m_nMoveCount;
        // Without moves there is no second block, and the next thing in the stream is a header.
        if (nMoves < 1) {
            RequestHeader();
        } else if (nMoves * MoveRecord::GetSize() > MAX_RECEIVED_LENGTH) {
            BreakConnection();
        } else {
            RequestBytes(nMoves * MoveRecord::GetSize());
        }
        return;
    }
    // While the handler shows a modal dialog, no further block is requested, because RequestHeader
    // follows only after it returns.
    if (HandleFrameMessage(pData, nCount)) {
        // Both kinds of chat reach the listeners under one type. Posting copies the body, so pData
        // is no longer needed when the next block is requested.
        Post(m_nCurType == MSG_CHAT_UNSYNCED ? MSG_CHAT : m_nCurType, nCount, pData);
    }
    RequestHeader();
}

bool CMainFrame::HandleFrameMessage(const BYTE* pBody, long nLength) {
    switch (m_nCurType) {
        case MSG_USER_ENTER: {
            const auto enter = ReadBody<UserEnterBody>(nLength, pBody);
            if (!enter) {
                return false;
            }
            // Without an own player the table cannot tell its role, so it closes.
            if (CPlayerManager::GetInstance()->GetMe() == nullptr) {
                CloseGame();
                return false;
            }
            // Only the own entry sets the role; that of another person is just passed on.
            if (!IsMe(enter->m_nUserId)) {
                return true;
            }
            if (enter->m_nStateA == 1 || enter->m_nStateA == 2) {
                CloseGame();
                return false;
            }
            // 1 and 2 in m_nStateB mean a seat at the table; every other value makes the user a
            // watcher, which later decides what OnClose sends.
            const bool bPlayer = enter->m_nStateB == 1 || enter->m_nStateB == 2;
            CSingletonGameParas::m_nMyRole = bPlayer ? PERSONSTATUS_SEATED : PERSONSTATUS_WATCHING;
            return true;
        }
        case MSG_LOGIN_RESULT: {
            const auto result = ReadBody<LoginResultBody>(nLength, pBody);
            if (!result) {
                return false;
            }
            // Any answer of the right size ends the wait, a refusal included. A body of another
            // size leaves the timer running.
            KillTimer(LOGIN_TIMER);
            // 0 is the refusal; everything else counts as success and is posted.
            if (result->m_nResult != 0) {
                return true;
            }
            const auto* pRefused =
                CPlayerManager::GetInstance()->GetPlayerById(static_cast<std::uint32_t>(result->m_nUserId));
            if (pRefused != nullptr) {
                CDialogVerify dialog(nullptr);
                CString text;
                text.Format("用户\"%s\"连接失败，游戏结束！", pRefused->nickname);
                dialog.SetMessageText(text);
                dialog.DoModal();
            }
            CloseGame();
            return false;
        }
        case MSG_LOGGED_IN_ELSEWHERE:
            // Set before the message box, whose message loop lets other handlers run while it is
            // open.
            CSingletonGameParas::m_nGameState = GAMESTATE_CLOSED;
            MessageBox("你的账号已经在别处登陆了,关闭游戏", CSkinManager::GetInstance()->m_strTitle,
                       MB_OK | MB_ICONINFORMATION);
            CloseGame();
            return false;
        case MSG_SEQUENCE_SYNC: {
            const auto sync = ReadBody<SequenceSyncBody>(nLength, pBody);
            if (!sync) {
                return false;
            }
            g_bSequenceSynced = true;
            m_nSequence_Client = sync->m_nSequenceClient;
            m_nSequence_Comm = sync->m_nSequenceComm;
            m_nSequence_Server = sync->m_nSequenceServer;
            // Sent only after the three sequence numbers have been taken over.
            CCommunicationLayer::GetInstance()->SendKeepAlive();
            return true;
        }
        case MSG_PLAYER_QUIT: {
            // A body that does not fit changes nothing: the watchdog must still notice the close
            // that follows a quit.
            const auto quit = ReadBody<PlayerQuitBody>(nLength, pBody);
            if (!quit) {
                return false;
            }
            // The server ends the connection after a quit. With these timers still running, that
            // would set off a reconnect while the dialog is open.
            KillTimer(KEEPALIVE_TIMER);
            KillTimer(LOGIN_TIMER);
            KillTimer(WATCHDOG_TIMER);
            const auto* pLeaving =
                CPlayerManager::GetInstance()->GetPlayerById(static_cast<std::uint32_t>(quit->m_nUserId));
            if (pLeaving != nullptr) {
                CString text;
                text.Format(QuitText(quit->m_nReason), pLeaving->username);
                ShowInformation(text);
            }
            // Judges the state the game had until now, so it must run before the state becomes
            // CLOSED; a game that is already over is not saved.
            SaveIfGameRuns();
            CSingletonGameParas::m_nGameState = GAMESTATE_CLOSED;
            CloseGame();
            return false;
        }
        case MSG_USER_LEAVE: {
            const auto leave = ReadBody<UserLeaveBody>(nLength, pBody);
            if (!leave) {
                return false;
            }
            // Only the user's own leaving closes the table. The message is posted in either case.
            if (IsMe(leave->m_nUserId)) {
                SaveIfGameRuns();
                CloseGame();
            }
            return true;
        }
        case MSG_QUIT_REQUEST: {
            const auto request = ReadBody<QuitRequestBody>(nLength, pBody);
            if (!request) {
                return false;
            }
            // The player who made the request needs no question about it.
            if (request->m_nSeat != CPlayerManager::GetInstance()->GetMySeat()) {
                // On the heap because a modeless dialog outlives this call; messages keep arriving
                // while the player decides.
                auto* pDialog = new CGameCloseDialog(nullptr);
                pDialog->SetRequestMode(FALSE);
                pDialog->m_nRequesterSeat = request->m_nSeat;
                pDialog->SetMessageText("对方请求退出，你同意么？");
                pDialog->ShowModeless();
            }
            return true;
        }
        case MSG_QUIT_DENIED: {
            const auto denied = ReadBody<QuitDeniedBody>(nLength, pBody);
            if (!denied) {
                return false;
            }
            if (IsMe(denied->m_nUserId)) {
                ShowInformation("请不要中途退出，下玩这把好吧！");
            }
            return true;
        }
        // A player list shows that the login went through, so it stops the login timer just as a
        // login result does.
        case MSG_TABLE_PLAYERS:
            KillTimer(LOGIN_TIMER);
            return true;
        default:
            return true;
    }
}

void CMainFrame::Post(int nType, std::int32_t nLength, const void* pBody) {
    // Only type and length are filled in, since these are the two fields CMessageRev takes over.
    MessageHeader header;
    header.m_nType = static_cast<std::int16_t>(nType);
    header.m_nLength = nLength;
    PostToListeners(header, pBody);
}

IGameSocketControl& CMainFrame::Socket() {
    if (m_pSocket == nullptr) {
        // Raised as _com_error, which OnTimer catches for the work its timers start.
        _com_issue_error(E_POINTER);
    }
    return *m_pSocket;
}

void CMainFrame::RequestBytes(long n) {
    Socket().ReceiveBytes(n);
}

void CMainFrame::RequestHeader() {
    // Set before the request, so that the arriving block meets the right phase.
    m_bExpectHeader = true;
    RequestBytes(kHeaderBytes);
}

void CMainFrame::BreakConnection() {
    m_bExpectHeader = true;
    // Tested here instead of calling Socket(), so that breaking off never throws for a missing
    // control.
    if (m_pSocket != nullptr) {
        m_pSocket->CloseSocket();
    }
}
