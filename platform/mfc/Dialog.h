// CDialog: a dialog window made from a template (CDialogTemplate), modal (DoModal runs a nested
// loop until EndDialog and returns its code) or modeless (Create). The window's client area and
// its controls are the template's dialog units converted with the template font (a unit is a
// quarter of the font's average character width across and an eighth of its height down); the
// controls get that font. DS_CENTER centres the dialog on the screen, DS_MODALFRAME gives it the
// dialog frame; a dialog placed at (0, 0) that its initialisation does not move is centred on its
// owner (on the screen without one). OnInitDialog runs inside both; OK is UpdateData(TRUE) then
// EndDialog(IDOK), Cancel is EndDialog(IDCANCEL), and the window's close box is Cancel.
#pragma once

#include <optional>

#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the code given to EndDialog; -1 when the dialog could not be made or a
    // WM_QUIT ended the loop (which then ends the outer loop too).
    virtual INT_PTR DoModal();
    // Modeless; a NULL owner means the application's main window. Shown when the template has
    // WS_VISIBLE.
    virtual BOOL Create(UINT templateId, CWnd* owner = nullptr);
    // The same from a template of the caller's.
    BOOL CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* owner = nullptr);
    // Makes the next DoModal use this template instead of the one named by id.
    void InitModalIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal dialog with the code; a modeless dialog is only hidden.
    void EndDialog(int result);

    // TRUE puts the focus on the first control that can take it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Exchanges the dialog's fields with its controls (DoDataExchange); FALSE when a field was
    // refused, the exchange stopping there.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Dialog units to pixels with the dialog's font.
    void MapDialogRect(LPRECT rect) const;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_CLOSE is Cancel.
    void OnClose() override;

    UINT m_nIDHelp = 0;  // the template id
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL CreateDialogWindow(HWND owner);
    const CDialogTemplate* Template() const;

    std::optional<CDialogTemplate> m_indirect;
    HFONT m_hFont = nullptr;
    CSize m_baseUnits{4, 8};
    bool m_bModal = false;
};
