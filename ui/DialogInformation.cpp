/*
 * Shows the text in a blocking message box and always returns IDCANCEL.
 */
#include "ui/DialogInformation.h"

#include "platform/mfc/MessageBox.h"

CDialogInformation::CDialogInformation(CWnd*) {}

int CDialogInformation::DoModal() {
    ::MessageBox(nullptr, m_strText, "提示", MB_OK | MB_ICONINFORMATION);
    return IDCANCEL;
}
