/*
 * A chooser run starts in DoModal, goes to the current presenter and comes back through
 * RunOnScreen or RunAnswered, which both enter the dialog and so OnInitDialog. There the start
 * folder is shown, and the chooser then ends at once with a preset answer, arms a timer that
 * cancels it, or waits for the user. ShowFolder fills m_entries and the list together, so row i of
 * the list is m_entries[i]; clicks and MarkedEntry depend on that. Derived choosers take part
 * through Prepare, ListsFile, OnFileEntry, SelectionChanged and Accept.
 */
#include "platform/mfc/ChooserDialog.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/DebugOutput.h"
#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ChooserPresenter.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/DialogManager.h"

namespace {

// Fires once nothing else waits, to cancel a chooser nobody is there to answer.
constexpr UINT_PTR kNobodyTimer = 0x7A01;

// Comparing the last byte would not do: the second byte of a GBK character can be 0x5C, the code
// of a backslash.
bool EndsInBackslash(const CString& path) {
    std::size_t last = Gbk::ReverseFindBackslash(path.str());
    return last != std::string::npos && last + 1 == path.str().size();
}

}  // namespace

CChooserDialog::CChooserDialog(ChooserKind kind, const char* templateText, CWnd* parent) {
    m_request.kind = kind;
    CDialogTemplate dialogTemplate;
    std::string error;
    if (!CDialogTemplate::Parse(templateText, dialogTemplate, &error)) {
        OutputDebugString(("chooser template: " + error + "\n").c_str());
    }
    InitModalIndirect(dialogTemplate, parent);
    char folder[4 * MAX_PATH];
    if (GetCurrentDirectory(sizeof folder, folder) < sizeof folder) {
        m_request.folder = folder;
    }
}

INT_PTR CChooserDialog::DoModal() {
    // Emptied first, so that a cancelled run does not leave an earlier run's path in Result().
    m_strResult.Empty();
    return ChooserPresenter().Present(*this);
}

INT_PTR CChooserDialog::RunOnScreen(bool waitForUser) {
    m_preset.reset();
    m_bEndWhenIdle = !waitForUser;
    // The qualified call matters: this class's own DoModal would go to the presenter again and
    // recurse.
    INT_PTR result = CDialog::DoModal();
    m_bEndWhenIdle = false;
    return result;
}

INT_PTR CChooserDialog::RunAnswered(const std::optional<CString>& path) {
    // Even an empty path sets the outer optional, so "answer with cancel" stays distinct from "no
    // preset, run normally".
    m_preset = path;
    INT_PTR result = CDialog::DoModal();
    m_preset.reset();
    return result;
}

CString CChooserDialog::Join(const CString& folder, const CString& name) {
    if (name.GetLength() > 0 && name[0] == '\\') {
        return name;
    }
    // "\" + "c" gives "\c"; without the test the root would yield "\\c".
    return EndsInBackslash(folder) ? folder + name : folder + "\\" + name;
}

CString CChooserDialog::Parent(const CString& folder) {
    std::size_t last = Gbk::ReverseFindBackslash(folder.str());
    if (last == std::string::npos) {
        return folder;
    }
    // "\a\b" gives "\a". For "\a" the backslash is at 0, and cutting there would leave nothing, so
    // the root is returned.
    return last == 0 ? CString("\\") : folder.Left(static_cast<int>(last));
}

BOOL CChooserDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!ShowFolder(m_request.folder)) {
        ShowFolder("\\");
    }
    Prepare();
    // Recorded after Prepare, which may have moved to another folder.
    m_request.folder = m_strFolder;
    if (m_preset.has_value()) {
        // The outer optional says that an answer is preset, the inner one whether it holds a path.
        // A path that Accept refuses cancels too, since no one would type a better one.
        bool taken = m_preset->has_value() && Accept(**m_preset);
        EndDialog(taken ? IDOK : IDCANCEL);
        return FALSE;
    }
    if (m_bEndWhenIdle) {
        SetTimer(kNobodyTimer, 0);
    }
    return FALSE;  // Prepare has put the focus where typing goes
}

void CChooserDialog::OnTimer(UINT_PTR id) {
    if (id != kNobodyTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // The timer would go on firing until killed, so it goes before the cancel.
    KillTimer(kNobodyTimer);
    OnCancel();
}

BOOL CChooserDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kUpButton && HIWORD(wParam) == BN_CLICKED) {
        ShowFolder(Parent(m_strFolder));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CChooserDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* notice = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    // The fields after hdr are read further down, once the id and code show that the record really
    // is an NMITEMACTIVATE.
    if (wParam != kEntryList || (notice->hdr.code != NM_CLICK && notice->hdr.code != NM_DBLCLK)) {
        return CDialog::OnNotify(wParam, lParam, result);
    }
    *result = 0;
    // A click beside the rows has no valid index; it counts as handled but changes nothing.
    if (notice->iItem < 0 || notice->iItem >= static_cast<int>(m_entries.size())) {
        return TRUE;
    }
    // A copy, because ShowFolder replaces m_entries and a reference into it would dangle while its
    // name is still in use.
    const Entry entry = m_entries[static_cast<std::size_t>(notice->iItem)];
    const bool twice = notice->hdr.code == NM_DBLCLK;
    if (entry.folder && twice) {
        ShowFolder(Join(m_strFolder, entry.name));
    } else if (entry.folder) {
        SelectionChanged();
    } else {
        OnFileEntry(entry.name, twice);
    }
    return TRUE;
}

const CChooserDialog::Entry* CChooserDialog::MarkedEntry() const {
    auto mark = static_cast<int>(::SendDlgItemMessage(m_hWnd, kEntryList, LVM_GETSELECTIONMARK, 0, 0));
    // The pointer leads into m_entries and holds until the next successful ShowFolder.
    return mark >= 0 && mark < static_cast<int>(m_entries.size()) ? &m_entries[static_cast<std::size_t>(mark)]
                                                                  : nullptr;
}

bool CChooserDialog::ShowFolder(const CString& folder) {
    std::error_code error;
    // The folder is opened and read into a local vector before any member changes, so a failed
    // open leaves the old view intact.
    std::filesystem::directory_iterator it(PathMap::ToNative(folder.str()), error);
    if (error) {
        return false;
    }
    std::vector<Entry> entries;
    for (const std::filesystem::directory_entry& e : it) {
        const std::string utf8 = e.path().filename().string();
        const std::string gbk = Gbk::FromUtf8(utf8);
        // Hidden names stay hidden, and a name GBK cannot spell could not be opened again.
        if (utf8.empty() || utf8[0] == '.' || Gbk::ToUtf8(gbk) != utf8) {
            continue;
        }
        std::error_code ignored;
        // An entry whose type cannot be read counts as no folder and is offered to ListsFile.
        if (e.is_directory(ignored)) {
            entries.push_back(Entry{gbk, true});
        } else if (ListsFile(gbk)) {
            entries.push_back(Entry{gbk, false});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) {
            return a.folder;
        }
        return a.name.CompareNoCase(b.name) < 0;
    });
    m_strFolder = folder;
    m_entries = std::move(entries);
    SetDlgItemText(kFolderBox, m_strFolder);
    ::SendDlgItemMessage(m_hWnd, kEntryList, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The brackets exist in the list's text alone; m_entries keeps the bare name, which Join
        // needs.
        CString text = m_entries[i].folder ? "[" + m_entries[i].name + "]" : m_entries[i].name;
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPSTR>(text.GetString());
        ::SendDlgItemMessage(m_hWnd, kEntryList, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Comes last, so that the derived chooser sees the new folder, entries and list together.
    SelectionChanged();
    return true;
}
