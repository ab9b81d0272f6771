/*
 * Sends the user's agreement or refusal together with the player's seat, in answer mode only, and
 * filters the button commands before the skinned dialog handles them.
 */
#include "ui/DialogResumeAnswer.h"

#include "net/CommunicationLayer.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

CDialogResumeAnswer::CDialogResumeAnswer(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

bool CDialogResumeAnswer::SendReply(int nCommand) {
    if (m_bRequest) {
        return true;
    }
    // Without a socket control the answer is lost; the dialog still closes.
    CCommunicationLayer::GetInstance()->SendBody(
        MSG_RESUME_ANSWER, ResumeAnswerBody{CPlayerManager::GetInstance()->GetMySeat(),
                                            static_cast<short>(nCommand == ID_DLG_AGREE ? 1 : 0)});
    return true;
}

void CDialogResumeAnswer::OnDialogButton(int nCommand) {
    // Other ids are dropped here, before the base class sees them, so they cannot be taken for a
    // refusal.
    if (nCommand == ID_DLG_AGREE || nCommand == ID_DLG_REFUSE) {
        CSkinDialog::OnDialogButton(nCommand);
    }
}
