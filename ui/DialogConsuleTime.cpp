/*
 * Lets one player propose time limits and the other answer them. Openers load the times in
 * seconds, which are split into minute and second members; the data exchange carries these to and
 * from the edits, and SendReply joins them again for the message. m_bRequest decides whether the
 * edits can be changed and which of the two messages goes out. The buttons made here are also the
 * anchor for the field with the seconds left.
 */
#include "ui/DialogConsuleTime.h"

#include <algorithm>

#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/DialogManager.h"
#include "table/PlayerManager.h"

namespace {

// The bar's bitmap resources: normal and under the mouse.
constexpr UINT kBarButton = 209;
constexpr UINT kBarButtonHot = 208;

// The fields of the messages are 16 bits; a time is never negative.
short ToField(int nValue) {
    // A total of 40000 seconds goes out as 32767; a plain cast would wrap it to a negative number.
    return static_cast<short>(std::clamp(nValue, 0, 32767));
}

// Takes the parts by reference, so a negative part is also set to 0 in the caller's member: 5
// minutes and -3 seconds become 5 and 0, and the sum is 300.
int SumOf(int& nMinutes, int& nSeconds) {
    nMinutes = std::max(nMinutes, 0);
    nSeconds = std::max(nSeconds, 0);
    return nMinutes * 60 + nSeconds;
}

}  // namespace

CDialogConsuleTime::CDialogConsuleTime(int nRequest, CWnd* pParent) : CSkinDialog(IDD, pParent) {
    SetRequestMode(nRequest);
}

void CDialogConsuleTime::SetTotalTime(short nSeconds) {
    // 605 gives 10 minutes and 5 seconds, which GetTotalSeconds joins to 605 again.
    m_nTotalMinutes = nSeconds / 60;
    m_nTotalSeconds = nSeconds % 60;
}

void CDialogConsuleTime::SetCountdown(short nSeconds) {
    m_nCountdownMinutes = nSeconds / 60;
    m_nCountdownSeconds = nSeconds % 60;
}

int CDialogConsuleTime::GetTotalSeconds() {
    return SumOf(m_nTotalMinutes, m_nTotalSeconds);
}

int CDialogConsuleTime::GetCountdownSeconds() {
    return SumOf(m_nCountdownMinutes, m_nCountdownSeconds);
}

void CDialogConsuleTime::DoDataExchange(CDataExchange* pDX) {
    // Each range check directly follows the exchange of its own edit, because MFC's DDV routines
    // refer to the control exchanged last. Seconds may exceed 59: 1 minute and 90 seconds count as
    // 150.
    DDX_Text(pDX, IDC_COUNTDOWN_MINUTES, m_nCountdownMinutes);
    DDV_MinMaxInt(pDX, m_nCountdownMinutes, 0, 10000);
    DDX_Text(pDX, IDC_COUNTDOWN_SECONDS, m_nCountdownSeconds);
    DDV_MinMaxInt(pDX, m_nCountdownSeconds, 0, 600000);
    DDX_Text(pDX, IDC_MIN_MOVES, m_nMinMoves);
    DDV_MinMaxInt(pDX, m_nMinMoves, 0, 10000);
    DDX_Text(pDX, IDC_TOTAL_MINUTES, m_nTotalMinutes);
    DDV_MinMaxInt(pDX, m_nTotalMinutes, 0, 10000);
    DDX_Text(pDX, IDC_TOTAL_SECONDS, m_nTotalSeconds);
    DDV_MinMaxInt(pDX, m_nTotalSeconds, 0, 600000);
    DDX_Text(pDX, IDC_EXTRA_TIME, m_nExtra);
    DDV_MinMaxInt(pDX, m_nExtra, 0, 10000);
}

CSize CDialogConsuleTime::DialogSize() const {
    CRect window;
    GetWindowRect(&window);
    return window.Size();
}

BOOL CDialogConsuleTime::OnInitDialog() {
    m_nElapsed = 0;
    CSkinDialog::OnInitDialog();
    if (!m_bRequest) {
        for (int nId : {IDC_TOTAL_MINUTES, IDC_TOTAL_SECONDS, IDC_EXTRA_TIME, IDC_COUNTDOWN_MINUTES,
                        IDC_COUNTDOWN_SECONDS, IDC_MIN_MOVES}) {
            ::SendDlgItemMessage(m_hWnd, nId, EM_SETREADONLY, TRUE, 0);
        }
    }
    CWnd* pTimeLeft = GetDlgItem(IDC_TIME_LEFT);
    if (pTimeLeft != nullptr && m_pRefuseButton != nullptr) {
        CRect right;
        m_pRefuseButton->GetWindowRect(&right);
        // GetWindowRect gives screen coordinates, while a child is moved in its parent's client
        // coordinates. The 20 by 20 field then starts 20 pixels right of the button and ends level
        // with its bottom edge.
        ScreenToClient(&right);
        pTimeLeft->MoveWindow(CRect(CPoint(right.right + 20, right.bottom - 20), CSize(20, 20)));
    }
    CString text;
    text.Format("%d", CountdownSeconds());
    SetDlgItemText(IDC_TIME_LEFT, text);
    return TRUE;
}

CBitmapViewer* CDialogConsuleTime::MakeBarButton(const CRect& rect, const CString& caption, int nCommand) {
    auto button = std::make_unique<CBitmapViewer>();
    button->Create(this, rect, 1, WS_CHILD | WS_VISIBLE);
    button->SetImageType(CBitmapViewer::IMAGE_BITMAP_RESOURCE);
    // The normal image is added before the hot one; the disabled state below reuses the normal
    // image.
    button->AddFrame(kBarButton);
    button->AddFrame(kBarButtonHot);
    button->SetToolTipText(caption);
    button->EnableToolTip(true);
    button->SetCommandId(nCommand);
    button->SetHoverAnimate(false);
    button->SetEnabled(true);
    button->SetDisabledImage(kBarButton);
    button->SetCaption(caption);
    button->SetTextColor(kButtonTextColour);
    button->SetHoverTextColor(kButtonHoverColour);
    // Ownership is handed to KeepButton; callers hold a plain pointer and must not delete it.
    return KeepButton(std::move(button));
}

void CDialogConsuleTime::CreateTextButtons(int nWidth, int nHeight) {
    // Two 58-pixel buttons with a 22-pixel gap make 138, centred as a pair. A width of 300 puts
    // them at 81 to 139 and 161 to 219.
    CRect left((nWidth - 138) / 2, nHeight - 47, (nWidth - 138) / 2 + 58, nHeight - 17);
    m_pAgreeButton = MakeBarButton(left, AgreeCaption(), ID_DLG_AGREE);
    left.OffsetRect(80, 0);
    m_pRefuseButton = MakeBarButton(left, RefuseCaption(), ID_DLG_REFUSE);
}

void CDialogConsuleTime::ShowRemaining(int nRemaining) {
    CString text;
    text.Format("%d", nRemaining);
    SetDlgItemText(IDC_TIME_LEFT, text);
    if (CWnd* pTimeLeft = GetDlgItem(IDC_TIME_LEFT)) {
        pTimeLeft->UpdateWindow();
    }
    InvalidateControl(IDC_TIME_LEFT);
}

HBRUSH CDialogConsuleTime::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // Edits get only their colours here and take the brush from the base call below; buttons
    // return before reaching it.
    if (nCtlColor == CTLCOLOR_EDIT) {
        pDC->SetTextColor(kEditTextColour);
        pDC->SetBkColor(kControlBrushColour);
    } else if (nCtlColor == CTLCOLOR_BTN) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

bool CDialogConsuleTime::SendReply(int nCommand) {
    // A refused value gets the exchange's own message; what the fields hold then goes out.
    UpdateData(TRUE);
    const short nMySeat = CPlayerManager::GetInstance()->GetMySeat();
    // An answer carries the four values even when it refuses. A request that is refused sends
    // nothing.
    if (!m_bRequest) {
        TimeAnswerBody answer;
        answer.m_nSeat = nMySeat;
        answer.m_nAgree = nCommand == ID_DLG_AGREE ? 1 : 0;
        answer.m_nTotalTime = ToField(GetTotalSeconds());
        answer.m_nExtraTime = ToField(m_nExtra);
        answer.m_nCountdown = ToField(GetCountdownSeconds());
        answer.m_nMinMoves = ToField(m_nMinMoves);
        SendBody(MSG_TIME_ANSWER, answer);
    } else if (nCommand != ID_DLG_REFUSE) {
        TimeProposalBody proposal;
        proposal.m_nSeat = nMySeat;
        proposal.m_nTotalTime = ToField(GetTotalSeconds());
        proposal.m_nExtraTime = ToField(m_nExtra);
        proposal.m_nCountdown = ToField(GetCountdownSeconds());
        proposal.m_nMinMoves = ToField(m_nMinMoves);
        SendBody(MSG_TIME_PROPOSAL, proposal);
    }
    return true;
}
