// The name input of a sealed game: a plain modal dialog whose edit shows m_strName. OK (also Enter)
// stores the edited text back; Escape leaves the proposed name as it was. It checks nothing.
#pragma once

#include "platform/mfc/Dialog.h"

inline constexpr int IDC_SEAL_NAME = 220;

class CDialogInput : public CDialog {
public:
    static constexpr UINT IDD = 219;

    explicit CDialogInput(CWnd* pParent = nullptr);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
