/*
 * Answers a request to seal the game with a single message, and gives the two answer buttons a
 * size of their own.
 */
#include "ui/DialogResumeExit.h"

#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

CDialogResumeExit::CDialogResumeExit(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

void CDialogResumeExit::CreateTextButtons(int nWidth, int nHeight) {
    // 136 is twice the button width of 68: in a dialog 220 wide the first button runs from 42 to
    // 110.
    const int left = (nWidth - 136) / 2;
    MakeAnswerButtons(CRect(left, nHeight - 50, left + 68, nHeight - 2));
}

bool CDialogResumeExit::SendReply(int nCommand) {
    if (m_bRequest) {
        return true;
    }
    SealAnswerBody answer;
    answer.m_nSeat = CPlayerManager::GetInstance()->GetMySeat();
    answer.m_nRound = RoundCounter();
    answer.m_nAgree = nCommand == ID_DLG_AGREE ? 1 : 0;
    answer.m_nReserved = 0;
    SendBody(MSG_SEAL_ANSWER, answer);
    return true;
}
