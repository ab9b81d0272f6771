// CDialog: a dialog window, modal (DoModal runs a nested loop until EndDialog and returns its
// code) or modeless (Create). Templates and their controls come with the dialogs; until a
// dialog has one, its window is the one described by m_dialogFrame, and OnInitDialog builds the
// rest. OK is UpdateData(TRUE) then EndDialog(IDOK), Cancel is EndDialog(IDCANCEL).
#pragma once

#include "platform/mfc/Wnd.h"

class CDataExchange;

// The window of a dialog without a template.
struct DialogFrame {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = WS_EX_DLGMODALFRAME;
    CRect rect;
    CString caption;
};

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or the code given to EndDialog; -1 when the dialog could not be made or a
    // WM_QUIT ended the loop (which then ends the outer loop too).
    virtual INT_PTR DoModal();
    // Modeless; a NULL owner means the application's main window.
    virtual BOOL Create(UINT templateId, CWnd* owner = nullptr);
    // Ends a modal dialog with the code; a modeless dialog is only hidden.
    void EndDialog(int result);

    // TRUE puts the focus on the first control that can take it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Exchanges the dialog's fields with its controls (DoDataExchange); TRUE when it succeeded.
    // The exchange records come with the dialogs' controls: DoDataExchange is given NULL until then.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_CLOSE is Cancel.
    void OnClose() override;

    UINT m_nIDHelp = 0;  // the template id
    CWnd* m_pParentWnd = nullptr;
    DialogFrame m_dialogFrame;

private:
    BOOL CreateDialogWindow(HWND owner);

    bool m_bModal = false;
};

// The class of dialog windows.
extern const char* const kDialogClass;
