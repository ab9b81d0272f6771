/*
 * Runs one dialog in two modes chosen by m_bRequest: asking for moves to be taken back, or
 * answering such a request. The exchange moves the step count between the edit and m_nSteps,
 * CheckSteps vets it for a request, and SendReply turns the pressed button into a message.
 */
#include "ui/DialogBackPace.h"

#include "model/GameFlags.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/DataExchange.h"
#include "table/PlayerManager.h"

namespace {

constexpr const char* kLabel = "悔棋的步数：";

}  // namespace

CDialogBackPace::CDialogBackPace(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

void CDialogBackPace::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TAKEBACK_STEPS, m_nSteps);
    DDV_MinMaxInt(pDX, m_nSteps, 1, g_nMaxTakeBackSteps);
}

CString CDialogBackPace::InitialMessage() const {
    CString text;
    // With 30 seconds allowed and 4 elapsed, the text starts with "[26]".
    text.Format("[%d]%s", CountdownSeconds() - m_nElapsed, m_strText.GetString());
    return text;
}

BOOL CDialogBackPace::OnInitDialog() {
    // Set before the base call, since InitialMessage reads m_strText.
    m_strText = kLabel;
    CSkinDialog::OnInitDialog();
    CWnd* pSteps = GetDlgItem(IDC_TAKEBACK_STEPS);
    if (pSteps != nullptr) {
        if (!m_bRequest) {
            pSteps->SendMessage(EM_SETREADONLY, TRUE);
        }
        pSteps->MoveWindow(CRect(CPoint(146, 40), CSize(36, 16)));
    }
    return TRUE;
}

bool CDialogBackPace::CheckSteps() const {
    if (m_nSteps < 1 || m_nSteps > 3) {
        AfxMessageBox("悔棋步数必须大于1小于3！");
        return false;
    }
    // The count must stay at least 3 below RoundCounter(): one move needs a counter of 4, three
    // moves need 6.
    if (m_nSteps > RoundCounter() - 3) {
        AfxMessageBox("悔棋步数太大，不能悔棋！");
        return false;
    }
    return true;
}

bool CDialogBackPace::SendReply(int nCommand) {
    if (!m_bRequest) {
        TakeBackAnswerBody answer;
        answer.m_nSeat = m_nRequesterSeat;
        answer.m_nTakeBackCount = m_nRequesterCounter;
        answer.m_nSteps = static_cast<short>(m_nSteps);
        // A command other than ID_DLG_AGREE counts as a refusal.
        answer.m_nAgree = nCommand == ID_DLG_AGREE ? 1 : 0;
        SendBody(MSG_TAKEBACK_ANSWER, answer);
        return true;
    }
    if (nCommand == ID_DLG_REFUSE) {
        return true;
    }
    // A refused value gets the exchange's own message; the checks below judge what it left.
    UpdateData(TRUE);
    if (!CheckSteps()) {
        return true;
    }
    // Raised only after the checks have passed and before the body is filled, so the request
    // carries the new number.
    ++g_nTakeBackCount;
    TakeBackRequestBody request;
    request.m_nSeat = CPlayerManager::GetInstance()->GetMySeat();
    request.m_nTakeBackCount = g_nTakeBackCount;
    request.m_nSteps = static_cast<short>(m_nSteps);
    SendBody(MSG_TAKEBACK_REQUEST, request);
    return true;
}
