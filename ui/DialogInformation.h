// The notice the table shows its messages in. For now a message box with the text stands in for
// the skinned dialog; only the modal form is offered.
#pragma once

#include "platform/base/String.h"

class CWnd;

class CDialogInformation {
public:
    explicit CDialogInformation(CWnd* pParent = nullptr);

    void SetMessageText(const CString& text) { m_strText = text; }
    // Until the user closes the notice; nobody reads the result.
    int DoModal();

    CString m_strText;
};
