// The confirmation the table asks its questions with. For now a message box with the question and
// OK and Cancel stands in for the skinned dialog; the button captions are kept, not shown.
#pragma once

#include "platform/base/String.h"

class CWnd;

class CDialogVerify {
public:
    explicit CDialogVerify(CWnd* pParent = nullptr);

    void SetMessageText(const CString& text) { m_strText = text; }
    // IDOK with m_nResult 1 when the user agreed, else IDCANCEL with m_nResult 0.
    int DoModal();

    CString m_strText;
    int m_nResult = 0;
    // Empty for the dialog's own captions.
    CString m_strAgreeCaption;
    CString m_strRefuseCaption;
};
