/*
 * Runs both sides of a draw offer through one dialog: m_bRequest decides whether the user's button
 * sends a request or an answer.
 */
#include "ui/DialogPeace.h"

#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

CDialogPeace::CDialogPeace(CWnd* pParent) : CSkinDialog(IDD, pParent) {
    m_strText = "您真的要和棋么？";
}

CString CDialogPeace::InitialMessage() const {
    CString text;
    text.Format("[%d]%s", CountdownSeconds(), m_strText.GetString());
    return text;
}

void CDialogPeace::CreateTextButtons(int nWidth, int nHeight) {
    MakeAnswerButtons(CRect((nWidth - 138) / 2, nHeight - 46, (nWidth - 138) / 2 + 58, nHeight - 16));
}

bool CDialogPeace::SendReply(int nCommand) {
    const short nMySeat = CPlayerManager::GetInstance()->GetMySeat();
    // Answer mode sends a reply for each command, and anything but ID_DLG_AGREE goes out as 0. In
    // request mode ID_DLG_REFUSE sends nothing, so backing out stays unknown to the other player.
    if (!m_bRequest) {
        DrawAnswerBody answer;
        answer.m_nSeat = nMySeat;
        answer.m_nRound = RoundCounter();
        answer.m_nAgree = nCommand == ID_DLG_AGREE ? 1 : 0;
        SendBody(MSG_DRAW_ANSWER, answer);
    } else if (nCommand != ID_DLG_REFUSE) {
        DrawRequestBody request;
        request.m_nSeat = nMySeat;
        request.m_nRound = RoundCounter();
        SendBody(MSG_DRAW_REQUEST, request);
    }
    return true;
}
