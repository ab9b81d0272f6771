#include "ui/DialogResumeAnswer.h"

#include "net/CommunicationLayer.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "platform/com/ComError.h"
#include "table/PlayerManager.h"

CDialogResumeAnswer::CDialogResumeAnswer(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

bool CDialogResumeAnswer::SendReply(int nCommand) {
    if (m_bRequest) {
        return true;
    }
    MessageHeader header;
    header.m_nType = MSG_RESUME_ANSWER;
    header.m_nLength = ResumeAnswerBody::GetSize();
    ResumeAnswerBody body{CPlayerManager::GetInstance()->GetMySeat(),
                          static_cast<short>(nCommand == ID_DLG_AGREE ? 1 : 0)};
    try {
        CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
    } catch (const _com_error&) {
        // Without a socket control the answer is lost; the dialog still closes.
    }
    return true;
}

void CDialogResumeAnswer::OnDialogButton(int nCommand) {
    if (nCommand == ID_DLG_AGREE || nCommand == ID_DLG_REFUSE) {
        CSkinDialog::OnDialogButton(nCommand);
    }
}
