/*
 * Asks the question in a blocking message box; anything but OK counts as a refusal.
 */
#include "ui/DialogVerify.h"

#include "platform/mfc/MessageBox.h"

CDialogVerify::CDialogVerify(CWnd*) {}

int CDialogVerify::DoModal() {
    const bool bAgreed = ::MessageBox(nullptr, m_strText, "确认提示", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    m_nResult = bAgreed ? 1 : 0;
    return bAgreed ? IDOK : IDCANCEL;
}
