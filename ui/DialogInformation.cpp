/*
 * Shows a notice with one centred button, kept in m_pRefuseButton, and closes on that button or on
 * ID_DLG_REFUSE without sending a reply.
 */
#include "ui/DialogInformation.h"

CDialogInformation::CDialogInformation(CWnd* pParent) : CSkinDialog(IDD, pParent) {}

void CDialogInformation::CreateTextButtons(int nWidth, int nHeight) {
    const int left = (nWidth - 58) / 2;
    m_pRefuseButton =
        MakeTextButton(CRect(left, nHeight - 45, left + 58, nHeight - 15), "关闭", "关闭窗口", ID_DLG_CLOSE);
}

void CDialogInformation::OnDialogButton(int nCommand) {
    if (nCommand == ID_DLG_CLOSE || nCommand == ID_DLG_REFUSE) {
        CloseDialog();
    }
}
