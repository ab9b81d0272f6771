/*
 * Handles leaving the table from both sides, the user's own wish to go and the answer to another
 * player's request, with m_bRequest telling them apart. OnInitDialog sets m_nButtons before the
 * base class initialises, as CreateTextButtons lays out two or three buttons by it. SendReply
 * turns the command into at most one of four messages. It judges by the role and game state at
 * that moment, not by the buttons shown, because the game may end while the dialog is open.
 */
#include "ui/GameCloseDialog.h"

#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"

namespace {

// The image button's own hover colour, and the one of the refusing buttons.
constexpr COLORREF kDefaultHoverColour = RGB(200, 20, 20);
constexpr COLORREF kRefuseHoverColour = RGB(200, 20, 14);

// Without a socket control nothing could go out; what follows the send happens all the same.
template <typename Body>
void Send(std::int16_t nType, const Body& body) {
    CCommunicationLayer::GetInstance()->SendBody(nType, body);
}

void CloseTable() {
    // The cast gives null when there is no main window or it is of another class; then nothing is
    // closed.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        pFrame->CloseGame();
    }
}

}  // namespace

CGameCloseDialog::CGameCloseDialog(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

bool CGameCloseDialog::InPlay() {
    // The state alone is not enough: a watcher, a lost connection or review mode 1 gets the plain
    // exit even while a game runs.
    return CSingletonGameParas::m_nGameState == GAMESTATE_PLAYING &&
           CSingletonGameParas::m_nMyRole != PERSONSTATUS_WATCHING &&
           CSingletonGameParas::m_bConnectionLost == 0 && CSingletonGameParas::m_nReviewMode != 1;
}

CString CGameCloseDialog::InitialMessage() const {
    return m_strText.IsEmpty() ? CString("您真的要结束本局游戏么？") : m_strText;
}

BOOL CGameCloseDialog::OnInitDialog() {
    // Must come before the base call, which would otherwise work with an outdated count.
    m_nButtons = InPlay() ? 3 : 2;
    return CSkinDialog::OnInitDialog();
}

void CGameCloseDialog::CreateTextButtons(int nWidth, int nHeight) {
    const CSize size(58, 30);
    if (!m_bRequest) {
        const CPoint first((nWidth - 138) / 2, nHeight - 40);
        m_pAgreeButton = MakeTextButton(CRect(first, size), "同意", "同意", ID_DLG_AGREE, kRefuseHoverColour);
        m_pRefuseButton = MakeTextButton(CRect(first + CSize(kButtonPitch, 0), size), "不同意", "不同意",
                                         ID_DLG_REFUSE, kRefuseHoverColour);
        return;
    }
    const bool bInPlay = m_nButtons == 3;
    // The row is taken as m_nButtons pitches less 12 and centred, so two buttons start further
    // right than three.
    CPoint at((nWidth - m_nButtons * kButtonPitch + 12) / 2, 65);
    // Both captions carry the same ID_DLG_OPTION1; whether the exit counts as forced is decided in
    // SendReply.
    m_pAgreeButton = MakeTextButton(CRect(at, size), bInPlay ? "强退" : "退出",
                                    bInPlay ? "强行退出" : "正常退出", ID_DLG_OPTION1, kDefaultHoverColour);
    if (bInPlay) {
        at.x += kButtonPitch;
        MakeTextButton(CRect(at, size), "请求退出", "请求退出", ID_DLG_OPTION2, kDefaultHoverColour);
    }
    at.x += kButtonPitch;
    m_pRefuseButton = MakeTextButton(CRect(at, size), "取消", "取消", ID_DLG_REFUSE, kRefuseHoverColour);
}

bool CGameCloseDialog::SendReply(int nCommand) {
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const PlayerInfo* pMe = pPlayers->GetMe();
    // The 0 is only a filler: each send below requires pMe, so no message goes out with it as the
    // sender's id.
    const auto nMyId = pMe != nullptr ? static_cast<std::int32_t>(pMe->id) : 0;
    const short nMySeat = pPlayers->GetMySeat();
    if (!m_bRequest) {
        if (pMe == nullptr) {
            return true;
        }
        const PlayerInfo* pRequester = pPlayers->GetPlayerBySeat(m_nRequesterSeat);
        QuitAnswerBody answer;
        answer.m_nUserId = nMyId;
        answer.m_nSeat = nMySeat;
        // If the requester's seat is empty by now, the answer still goes out, with id 0 and the
        // seat.
        answer.m_nRequesterId = pRequester != nullptr ? static_cast<std::int32_t>(pRequester->id) : 0;
        answer.m_nRequesterSeat = m_nRequesterSeat;
        // The flag marks refusal, unlike the m_nAgree of the other answers: 1 for ID_DLG_REFUSE, 0
        // for any other command.
        answer.m_nRefuse = nCommand == ID_DLG_REFUSE ? 1 : 0;
        Send(MSG_QUIT_ANSWER, answer);
        return true;
    }
    // Any other command means staying: nothing is sent and the table remains open.
    if (nCommand != ID_DLG_OPTION1 && nCommand != ID_DLG_OPTION2) {
        return true;
    }
    // A watcher leaves with a different message, which carries the watch number, and the table is
    // not closed from here.
    if (CSingletonGameParas::m_nMyRole == PERSONSTATUS_WATCHING) {
        if (pMe != nullptr) {
            UserLeaveBody leave;
            leave.m_nUserId = nMyId;
            leave.m_nSeatNo = nMySeat;
            leave.m_nWatchNo = pMe->watchno;
            leave.m_nKind = 0;
            Send(MSG_USER_LEAVE, leave);
        }
        return true;
    }
    const bool bPlaying = CSingletonGameParas::m_nGameState == GAMESTATE_PLAYING;
    // A request only asks, so this branch returns before CloseTable and the player stays in the
    // game.
    if (nCommand == ID_DLG_OPTION2 && bPlaying) {
        if (pMe != nullptr) {
            QuitRequestBody request;
            request.m_nUserId = nMyId;
            request.m_nSeat = nMySeat;
            request.m_nRequest = 1;
            Send(MSG_QUIT_REQUEST, request);
        }
        return true;
    }
    // Leaving: forced while the game runs. A request made after the game ended leaves as well,
    // since nobody is left to answer it.
    if (pMe != nullptr) {
        PlayerQuitBody quit;
        quit.m_nUserId = nMyId;
        quit.m_nSeat = nMySeat;
        // With OPTION2 pressed just after the game ended, bPlaying is false, the branch above is
        // skipped and the reason here is 0, a normal exit.
        quit.m_nReason = bPlaying ? 1 : 0;
        Send(MSG_PLAYER_QUIT, quit);
    }
    // Stands outside the test, so the table closes even when there is no own player to report.
    CloseTable();
    return true;
}
