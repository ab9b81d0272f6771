// The dialog calls below the framework: the dialog window class, items by id, the default button
// and the keys of dialogs. Modal and modeless dialogs alike: Enter is the command of the focused
// push button or else of the default button (DM_GETDEFID: the BS_DEFPUSHBUTTON control, else IDOK,
// hidden or not), Escape is IDCANCEL, Tab moves the focus to the next control with WS_TABSTOP
// (Shift+Tab back), an edit that gets the focus so has its text selected.
#pragma once

#include "platform/wm/Window.h"

// The class of dialog windows; DefDlgProc is its procedure.
#define WC_DIALOG "#32770"
void RegisterDialogClass();
// Erases with the brush of WM_CTLCOLORDLG, takes the keys above when the dialog itself has the
// focus, answers DM_GETDEFID and turns WM_CLOSE into IDCANCEL.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A key a window inside a dialog does not keep; false when no dialog holds the window or the key
// means nothing to it.
bool HandleDialogKey(HWND from, UINT virtualKey);
// Focus to the first control that takes it (visible, enabled, WS_TABSTOP), else to the dialog.
void FocusFirstDialogControl(HWND dialog);

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int n);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
