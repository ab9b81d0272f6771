/*
 * Carries the name between the edit and m_strName, in the direction pDX asks for.
 */
#include "ui/DialogInput.h"

#include "platform/mfc/DataExchange.h"

CDialogInput::CDialogInput(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDialogInput::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_SEAL_NAME, m_strName);
}
