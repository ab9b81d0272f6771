/*
 * Asks for a swap or answers one, depending on m_bRequest: SendReply reads the seats from the
 * player manager when a button is pressed and fills the matching message.
 */
#include "ui/DialogExchange.h"

#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

CDialogExchange::CDialogExchange(CWnd* pParent) : CSkinDialog(IDD, pParent) {
    m_strText = "您真的要交换棋子么？";
}

void CDialogExchange::CreateTextButtons(int nWidth, int nHeight) {
    // Centres a span of 138 pixels; a width of 220 puts the first button at 41 to 99.
    MakeAnswerButtons(CRect((nWidth - 138) / 2, nHeight - 45, (nWidth - 138) / 2 + 58, nHeight - 15),
                      RGB(200, 20, 20));
}

bool CDialogExchange::SendReply(int nCommand) {
    const CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const short nMySeat = pPlayers->GetMySeat();
    if (!m_bRequest) {
        SwapAnswerBody answer;
        answer.m_nSeat = nMySeat;
        answer.m_nAgree = nCommand == ID_DLG_AGREE ? 1 : 0;
        answer.m_nNextSeat = pPlayers->GetNextSeat(pPlayers->GetTurnSeat(), true);
        SendBody(MSG_SWAP_ANSWER, answer);
    } else if (nCommand != ID_DLG_REFUSE) {
        // Sent for a command other than ID_DLG_REFUSE; refusing one's own request sends nothing.
        SwapRequestBody request;
        request.m_nSeat = nMySeat;
        request.m_nOpponentSeat = pPlayers->GetNextSeat(nMySeat, true);
        SendBody(MSG_SWAP_REQUEST, request);
    }
    return true;
}
