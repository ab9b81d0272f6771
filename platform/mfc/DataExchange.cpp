/*
 * Moves values between a dialog's controls and its variables, one call per field, in the direction
 * m_bSaveAndValidate gives. Each DDX call that touches a control first prepares it, and the
 * CDataExchange object remembers it as the last one. A refusal therefore needs no id: Fail finds
 * the control in that record and throws CUserException, which unwinds through the dialog's
 * DoDataExchange.
 */
#include "platform/mfc/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Exceptions.h"

namespace {

// A whole decimal number, blanks around it allowed; false for anything else or one out of int.
bool ParseInt(const CString& text, int& value) {
    const char* s = text.GetString();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    long parsed = std::strtol(s, &end, 10);
    // Where long has 64 bits, 3000000000 parses without ERANGE and only the INT_MAX comparison
    // refuses it.
    if (end == s || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    // strtol skips leading blanks itself; the trailing ones are skipped here, so "12 " gives 12
    // while "12a" is refused.
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    if (control == nullptr) {
        throw CUserException();
    }
    m_hLastControl = control;
    // Cleared for each control, so that Fail does not send EM_SETSEL to one that is no edit.
    m_bEditLastControl = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && ::IsWindow(m_hLastControl)) {
        ::SetFocus(m_hLastControl);
        if (m_bEditLastControl) {
            ::SendMessage(m_hLastControl, EM_SETSEL, 0, -1);
        }
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        ::SetWindowText(control, text);
        return;
    }
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    int parsed = 0;
    if (!ParseInt(text, parsed)) {
        AfxMessageBox("请输入一个整数。", MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(control)->GetWindowText(value);
    } else {
        ::SetWindowText(control, value);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // An object that already has its window is left alone, so repeated exchanges subclass only
    // once.
    if (control.GetSafeHwnd() == nullptr) {
        HWND hwnd = pDX->PrepareCtrl(id);
        if (!control.SubclassWindow(hwnd)) {
            throw CUserException();
        }
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) {
        return;
    }
    CString prompt;
    prompt.Format("请输入一个介于 %d 和 %d 之间的整数。", minValue, maxValue);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}
