/*
 * Brings each way out of a modal question to the same result: the buttons, OnOK, OnCancel and the
 * timer set m_nResult before the dialog ends, so the opener finds it settled after DoModal.
 */
#include "ui/DialogVerify.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Dc.h"

CDialogVerify::CDialogVerify(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

CString CDialogVerify::AgreeCaption() const {
    return m_strAgreeCaption.IsEmpty() ? CString("确定") : m_strAgreeCaption;
}

CString CDialogVerify::RefuseCaption() const {
    return m_strRefuseCaption.IsEmpty() ? CString("取消") : m_strRefuseCaption;
}

BOOL CDialogVerify::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    // Set at each opening, so a box shown again counts from the full time.
    m_nRemaining = CountdownSeconds();
    SetTimer(CONFIRM_TIMER, 1000);
    return TRUE;
}

void CDialogVerify::OnDialogButton(int nCommand) {
    if (nCommand == ID_DLG_AGREE) {
        m_nResult = 1;
        EndDialog(IDOK);
    } else if (nCommand == ID_DLG_REFUSE) {
        m_nResult = 0;
        EndDialog(IDCANCEL);
    }
}

void CDialogVerify::OnOK() {
    m_nResult = 1;
    CDialog::OnOK();
}

void CDialogVerify::OnCancel() {
    m_nResult = 0;
    CDialog::OnCancel();
}

void CDialogVerify::OnTimer(UINT_PTR) {
    // The text shows the count from before this tick: the first one prints "[20]" and stores 19,
    // and a tick that finds 0 cancels.
    const int v = m_nRemaining;
    m_nRemaining = v - 1;
    if (v - 1 < 0) {
        OnCancel();
        return;
    }
    CString text;
    text.Format("[%d]%s", v, m_strText.GetString());
    SetDlgItemText(IDC_DLG_TEXT, text);
    InvalidateControl(IDC_DLG_TEXT);
}

HBRUSH CDialogVerify::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_BTN) {
        pDC->SetBkMode(TRANSPARENT);
        // Lets the painted dialog show behind the buttons.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
