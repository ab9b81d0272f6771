/*
 * Copies the settings globals into the controls when the dialog opens and back again on OK, which
 * also saves them. The time limits come from CPlayerTimeControl and are only shown, never read
 * back. The record folder takes a separate path: the browse button stores and saves it on the
 * spot, without waiting for OK.
 */
#include "ui/DialogSet.h"

#include "app/ProgramFolder.h"
#include "app/Settings.h"
#include "platform/base/Gbk.h"
#include "platform/com/ComInit.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/FolderBrowser.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerTimeControl.h"

namespace {

// Opens the chooser at the folder handed in data.
int SelectStartFolder(HWND hwnd, UINT message, LPARAM, LPARAM data) {
    // The chooser can take a selection only once it is initialised. TRUE says that data is a path
    // string and not an item list.
    if (message == BFFM_INITIALIZED) {
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
    }
    return 0;
}

void SetNumber(CDialog& dialog, int id, int value) {
    CString text;
    text.Format("%d", value);
    dialog.SetDlgItemText(id, text);
}

}  // namespace

CDialogSet::CDialogSet(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CDialogSet::OnInitDialog() {
    CDialog::OnInitDialog();
    // The ids follow each other, so type 2 checks 232 + 2 - 1 = 233. A stored value outside 1 to 3
    // leaves all three buttons unchecked.
    if (g_nSaveType >= 1 && g_nSaveType <= 3) {
        CheckDlgButton(IDC_SAVE_AUTO + g_nSaveType - 1, BST_CHECKED);
    }
    CheckDlgButton(IDC_ON_TOP, g_bShowOnTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SOUND, g_bSound ? BST_CHECKED : BST_UNCHECKED);
    const CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    // The times are held in seconds: 125 shows as 2 minutes and 5 seconds.
    SetNumber(*this, IDC_TOTAL_MINUTES, time->GetTotalTime() / 60);
    SetNumber(*this, IDC_TOTAL_SECONDS, time->GetTotalTime() % 60);
    SetNumber(*this, IDC_COUNTDOWN_MINUTES, time->GetCountdown() / 60);
    SetNumber(*this, IDC_COUNTDOWN_SECONDS, time->GetCountdown() % 60);
    SetNumber(*this, IDC_MIN_MOVES, time->GetMinMoves());
    return TRUE;
}

void CDialogSet::OnOK() {
    // If no button is checked, g_nSaveType keeps its former value.
    for (int type = 1; type <= 3; ++type) {
        if (IsDlgButtonChecked(IDC_SAVE_AUTO + type - 1) == BST_CHECKED) {
            g_nSaveType = static_cast<short>(type);
            break;
        }
    }
    g_bSound = IsDlgButtonChecked(IDC_SOUND) == BST_CHECKED;
    const bool onTop = IsDlgButtonChecked(IDC_ON_TOP) == BST_CHECKED;
    // Only a change touches the frame; otherwise OK would needlessly move it within the window
    // order.
    if (onTop != g_bShowOnTop) {
        g_bShowOnTop = onTop;
        if (CWnd* frame = AfxGetMainWnd()) {
            ::SetWindowPos(frame->GetSafeHwnd(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        }
    }
    SaveSettings();
    CDialog::OnOK();
}

BOOL CDialogSet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        BrowseSaveFolder();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogSet::BrowseSaveFolder() {
    CString start = g_strManualPath;
    if (start.IsEmpty()) {
        GetProgramFolder(start);
    }
    CWnd* frame = AfxGetMainWnd();
    BROWSEINFO info{frame != nullptr ? frame->GetSafeHwnd() : nullptr,
                    nullptr,
                    nullptr,
                    "棋谱保存位置",
                    BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT,
                    &SelectStartFolder,
                    reinterpret_cast<LPARAM>(start.GetString()),
                    0};
    // The call blocks until the chooser closes, which keeps start alive for the callback: lParam
    // points into its buffer.
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    // Null means that the user cancelled; the old folder stays.
    if (list == nullptr) {
        return;
    }
    char path[MAX_PATH];
    const bool found = SHGetPathFromIDList(list, path) != FALSE;
    // The shell allocated the list and the caller has to free it, so this comes before the test
    // and covers a failed lookup too.
    CoTaskMemFree(list);
    if (!found) {
        return;
    }
    CString folder(path);
    // A trail byte 0x5C at the end is part of a character, not a separator.
    const std::size_t last = Gbk::ReverseFindBackslash(folder.str());
    // The stored folder ends in a separator, so a file name can be appended directly: "C:\" stays
    // as it is, "C:\Games" becomes "C:\Games\".
    if (last == std::string::npos || last + 1 != folder.str().size()) {
        folder += '\\';
    }
    g_strManualPath = folder;
    SaveSettings();
}
