/*
 * Runs the folder chooser on a copy of the caller's BROWSEINFO. Prepare sets up the controls and
 * calls the program's callback, which may send BFFM_SETSELECTION back to WindowProc to open a
 * folder. Chosen gives the current answer both to the status line and to OnOK, and Accept checks
 * that it is a folder before the dialog closes.
 */
#include "platform/mfc/FolderChooserDialog.h"

#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"

namespace {

const char* const kTemplate = R"(
DIALOG 0 0 220 172
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "浏览文件夹"
FONT 9 "宋体"
CONTROL Static 1097 7 7 206 16 ""
CONTROL Edit 1092 7 26 158 12 "" ES_AUTOHSCROLL | ES_READONLY EXSTYLE WS_EX_CLIENTEDGE
CONTROL Button 1093 170 25 43 14 "向上" WS_TABSTOP
CONTROL SysListView32 1120 7 43 206 90 "" LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP EXSTYLE WS_EX_CLIENTEDGE
CONTROL Static 1098 7 137 206 8 "" NOT WS_VISIBLE
CONTROL Button IDOK 107 151 50 14 "确定" BS_DEFPUSHBUTTON | WS_TABSTOP
CONTROL Button IDCANCEL 163 151 50 14 "取消" WS_TABSTOP
)";

// Without a trailing backslash, except for a root.
CString Trimmed(CString path) {
    // "\Docs\" becomes "\Docs", while the length test keeps a lone "\". The search goes by GBK
    // characters because a trail byte can equal a backslash. If none is found, npos + 1 wraps to 0
    // and the loop ends.
    while (path.GetLength() > 1 && Gbk::ReverseFindBackslash(path.str()) + 1 == path.str().size()) {
        path = path.Left(path.GetLength() - 1);
    }
    return path;
}

}  // namespace

CFolderChooserDialog::CFolderChooserDialog(const BROWSEINFO& info)
    : CChooserDialog(ChooserKind::Folder, kTemplate, CWnd::FromHandle(info.hwndOwner)), m_info(info) {
    m_request.title = info.lpszTitle;
}

void CFolderChooserDialog::Prepare() {
    SetDlgItemText(kTitle, m_request.title);
    if ((m_info.ulFlags & BIF_STATUSTEXT) != 0) {
        ::ShowWindow(::GetDlgItem(m_hWnd, kStatusLine), SW_SHOWNA);
    }
    if (m_info.lpfn != nullptr) {
        // Called after the title and status line are ready, as the callback may change the folder
        // before it returns.
        m_info.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_info.lParam);
    }
    ::SetFocus(::GetDlgItem(m_hWnd, kEntryList));
}

LRESULT CFolderChooserDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BFFM_SETSELECTION) {
        // A path (wParam TRUE) or an item list, which is a path here too.
        const auto* path = reinterpret_cast<const char*>(lParam);
        if (path != nullptr) {
            ShowFolder(Trimmed(path));
        }
        return 0;
    }
    return CChooserDialog::WindowProc(message, wParam, lParam);
}

CString CFolderChooserDialog::Chosen() const {
    const Entry* entry = MarkedEntry();
    return entry != nullptr ? Join(m_strFolder, entry->name) : m_strFolder;
}

void CFolderChooserDialog::SelectionChanged() {
    SetDlgItemText(kStatusLine, Chosen());
}

bool CFolderChooserDialog::Accept(const CString& answer) {
    // OnOK passes a path that Chosen has already joined, so this relies on Join leaving a full
    // path as it is.
    CString path = Trimmed(Join(m_strFolder, answer));
    DWORD attributes = GetFileAttributes(path);
    // A folder removed since it was listed is refused here; the dialog stays open and m_strResult
    // is unchanged.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    m_strResult = path;
    return true;
}

void CFolderChooserDialog::OnOK() {
    if (Accept(Chosen())) {
        EndDialog(IDOK);
    }
}
