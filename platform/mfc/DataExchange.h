// The data exchange of a dialog (DoDataExchange): fields to controls (UpdateData(FALSE)) or back
// (UpdateData(TRUE)), in the order the dialog exchanges them. A field the user's text cannot give
// is refused with a message box; the focus goes to its control (an edit's text selected) and the
// exchange stops there, so the fields after it keep their values. A number is taken whole, and a
// number outside its range is refused after it has been stored.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control of that id; a missing one ends the exchange as a refusal.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Refuses the last control prepared: focus to it, then CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    HWND m_hLastControl = nullptr;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// The control object takes over the template's control of that id (it sees its messages first).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// After DDX_Text of the same field: a value outside min to max is refused.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
