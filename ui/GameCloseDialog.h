// The leave-table dialog. Until the skinned dialog exists this stand-in only keeps a copy of each
// dialog shown, modal or modeless, with its mode, text and the requesting seat, and sends nothing.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CWnd;

class CGameCloseDialog {
public:
    explicit CGameCloseDialog(CWnd* pParent = nullptr);

    // TRUE request mode, FALSE answer mode.
    void SetRequestMode(BOOL bRequest) { m_bRequestMode = bRequest ? 1 : 0; }
    void SetMessageText(const CString& text) { m_strText = text; }
    // A modeless dialog owns itself: the object is gone when this returns.
    void ShowModeless();
    // Returns at once with IDCANCEL.
    int DoModal();

    // The dialogs shown modeless so far, oldest first.
    static std::vector<CGameCloseDialog>& ShownModeless();
    static std::vector<CGameCloseDialog>& ShownModal();

    // Answer mode: the seat that asked; -1 until set.
    short m_nRequesterSeat = -1;
    CString m_strText;
    BYTE m_bRequestMode = 1;
};
