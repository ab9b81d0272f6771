/*
 * Runs the file chooser for both opening and saving. The constructor turns the caller's name and
 * filter string into a request, and Prepare fills the controls from it. A typed name, a double
 * choice in the list and OK all end in Accept, which either moves the dialog to another folder or
 * pattern and returns false, or stores the full path in m_strResult and returns true; only then
 * does the dialog close. ListsFile decides which files show, from m_strPattern when it is set and
 * otherwise from the filter at m_nFilter.
 */
#include "platform/mfc/FileDialog.h"

#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/DialogManager.h"
#include "platform/wm/Menu.h"

namespace {

// The menu commands that choose a filter.
constexpr UINT kFilterCommand = 0x7100;

// The empty texts of 1091, IDOK, the name box and the type button are filled in by Prepare, since
// they depend on the kind of dialog or the request.
const char* const kTemplate = R"(
DIALOG 0 0 262 170
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
FONT 9 "宋体"
CONTROL Static 1091 7 9 46 8 ""
CONTROL Edit 1092 55 7 150 12 "" ES_AUTOHSCROLL | ES_READONLY EXSTYLE WS_EX_CLIENTEDGE
CONTROL Button 1093 210 6 45 14 "向上" WS_TABSTOP
CONTROL Static IDC_STATIC 7 130 46 8 "文件名："
CONTROL Edit 1152 55 128 140 12 "" ES_AUTOHSCROLL | WS_TABSTOP EXSTYLE WS_EX_CLIENTEDGE
CONTROL Button IDOK 205 127 50 14 "" BS_DEFPUSHBUTTON | WS_TABSTOP
CONTROL Static IDC_STATIC 7 150 46 8 "文件类型："
CONTROL Button 1136 55 147 140 14 "" WS_TABSTOP
CONTROL Button IDCANCEL 205 147 50 14 "取消" WS_TABSTOP
CONTROL SysListView32 1120 7 25 248 96 "" LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP EXSTYLE WS_EX_CLIENTEDGE
)";

bool HasWildcards(const CString& name) {
    return name.FindOneOf("*?") >= 0;
}

// Whether a GBK name matches a pattern of '*' and '?', letters compared without case.
bool Matches(std::string_view pattern, std::string_view name) {
    // "*.*" also takes names that have no dot, which the loop below would refuse.
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    while (n < name.size()) {
        // Steps go by whole characters of the name, so '?' takes a two-byte character as one.
        // Those characters are compared byte for byte: a trail byte can have the value of a
        // letter, and ignoring its case would make different characters equal.
        std::size_t length = Gbk::CharLength(name, n);
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += length;
        } else if (p + length <= pattern.size() && length == 1 && lower(pattern[p]) == lower(name[n])) {
            ++p;
            ++n;
        } else if (p + length <= pattern.size() && length == 2 &&
                   pattern.compare(p, 2, name.substr(n, 2)) == 0) {
            p += 2;
            n += 2;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last '*' swallows one more character and matching resumes just
            // after it. With "*.txt" and "a.b.txt", the '*' first takes nothing, then "a", fails
            // at 'b', then takes "a." and "a.b", after which ".txt" fits. Earlier stars need no
            // second try.
            p = starP + 1;
            starN += Gbk::CharLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern can stand for nothing, but any other
    // character left means no match.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// "a|b|c" split at '|' between whole characters.
std::vector<CString> SplitBars(const CString& text) {
    // There is one part from the start, so empty text gives one empty part, and "a|b||" gives "a",
    // "b", "" and "".
    std::vector<CString> parts(1);
    const std::string& s = text.str();
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Gbk::CharLength(s, i);
        // The length test matters because '|' (0x7C) can also be the trail byte of a GBK
        // character.
        if (n == 1 && s[i] == '|') {
            parts.emplace_back();
        } else {
            parts.back() += CString(s.substr(i, n));
        }
        i += n;
    }
    return parts;
}

bool IsFile(const CString& path) {
    DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const CString& path) {
    DWORD attributes = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : CChooserDialog(openFileDialog ? ChooserKind::Open : ChooserKind::Save, kTemplate, parent),
      m_dwFlags(flags) {
    m_request.title = openFileDialog ? "打开" : "另存为";
    m_request.defaultExt = defaultExt;
    CString name = fileName;
    std::size_t slash = Gbk::ReverseFindBackslash(name.str());
    if (slash != std::string::npos) {
        // For "\a.txt" the part before the backslash is empty, so the root has to be named
        // outright.
        m_request.folder = slash == 0 ? CString("\\") : name.Left(static_cast<int>(slash));
        name = name.Mid(static_cast<int>(slash) + 1);
    }
    m_request.fileName = name;
    if (HasWildcards(name)) {
        m_strPattern = name;
    }
    std::vector<CString> parts = filter != nullptr ? SplitBars(filter) : std::vector<CString>();
    // Parts are taken in pairs up to the first empty name, which is how "||" ends the list; a last
    // name without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].IsEmpty(); i += 2) {
        m_request.filters.emplace_back(parts[i], parts[i + 1]);
    }
    if (m_request.filters.empty()) {
        // At least one filter must exist, because ShowFilter and ListsFile index the list without
        // checking.
        m_request.filters.emplace_back("所有文件 (*.*)", "*.*");
    }
}

void CFileDialog::Prepare() {
    const bool open = m_request.kind == ChooserKind::Open;
    SetWindowText(m_request.title);
    SetDlgItemText(1091, open ? "查找范围：" : "保存在：");
    SetDlgItemText(IDOK, open ? "打开(&O)" : "保存(&S)");
    SetDlgItemText(kNameBox, m_request.fileName);
    ShowFilter();
    // The whole proposed name is selected, so that typing replaces it.
    HWND name = ::GetDlgItem(m_hWnd, kNameBox);
    ::SetFocus(name);
    ::SendMessage(name, EM_SETSEL, 0, -1);
}

void CFileDialog::ShowFilter() {
    SetDlgItemText(kTypeButton, m_request.filters[m_nFilter].first);
}

bool CFileDialog::ListsFile(const CString& name) const {
    const CString patterns = m_strPattern.IsEmpty() ? m_request.filters[m_nFilter].second : m_strPattern;
    int start = 0;
    // Each pass tests one pattern between semicolons. For "*.bmp;*.jpg" (length 11) the first ends
    // at 5, the second runs from 6 to 11, and start becomes 12, which ends the loop. Empty
    // patterns match nothing.
    for (int semicolon = patterns.Find(';'); start <= patterns.GetLength();
         semicolon = patterns.Find(';', start)) {
        int end = semicolon < 0 ? patterns.GetLength() : semicolon;
        CString pattern = patterns.Mid(start, end - start);
        pattern.Trim();
        if (!pattern.IsEmpty() && Matches(pattern.str(), name.str())) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

void CFileDialog::OnFileEntry(const CString& name, bool twice) {
    SetDlgItemText(kNameBox, name);
    if (twice && Accept(name)) {
        EndDialog(IDOK);
    }
}

bool CFileDialog::Accept(const CString& answer) {
    CString name = answer;
    name.Trim();
    if (name.IsEmpty()) {
        return false;
    }
    CString path = Join(m_strFolder, name);
    // A folder is opened, not returned as the answer, and the name box is cleared for the next
    // name.
    if (IsFolder(path)) {
        ShowFolder(path);
        SetDlgItemText(kNameBox, "");
        return false;
    }
    std::size_t slash = Gbk::ReverseFindBackslash(path.str());
    CString folder = Parent(path);
    CString last = path.Mid(static_cast<int>(slash) + 1);
    if (HasWildcards(last)) {
        // The typed wildcards take effect before the folder is listed, since ListsFile reads them.
        // They stay in force until a filter is picked.
        m_strPattern = last;
        if (IsFolder(folder)) {
            ShowFolder(folder);
        }
        SetDlgItemText(kNameBox, last);
        return false;
    }
    const bool open = m_request.kind == ChooserKind::Open;
    // "report" with the extension "txt" becomes "report.txt". When opening, an existing file named
    // without a dot keeps its name.
    if (last.Find('.') < 0 && !m_request.defaultExt.IsEmpty() && !(open && IsFile(path))) {
        path += "." + m_request.defaultExt;
    }
    // Tested after the extension is added, so it is the completed path that must exist.
    if (open && (m_dwFlags & OFN_FILEMUSTEXIST) != 0 && !IsFile(path)) {
        CString text;
        text.Format("%s\n找不到文件。\n请检查文件名是否正确。", name.GetString());
        MessageBox(text, m_request.title, MB_OK | MB_ICONWARNING);
        return false;
    }
    // The extension changes only the last part of the path, so the folder taken earlier still
    // holds.
    if (!IsFolder(folder)) {
        CString text;
        text.Format("%s\n路径不存在。\n请检查路径是否正确。", name.GetString());
        MessageBox(text, m_request.title, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_strResult = path;
    return true;
}

void CFileDialog::OnOK() {
    // With the focus in the list, OK acts on the marked entry and ignores the name box; with
    // nothing marked it falls through to the typed name.
    if (ListHasFocus()) {
        if (const Entry* entry = MarkedEntry()) {
            if (entry->folder) {
                ShowFolder(Join(m_strFolder, entry->name));
            } else if (Accept(entry->name)) {
                EndDialog(IDOK);
            }
            return;
        }
    }
    CString typed;
    GetDlgItemText(kNameBox, typed);
    if (Accept(typed)) {
        EndDialog(IDOK);
    }
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kTypeButton && HIWORD(wParam) == BN_CLICKED) {
        HMENU menu = CreatePopupMenu();
        for (std::size_t i = 0; i < m_request.filters.size(); ++i) {
            AppendMenu(menu, MF_STRING, kFilterCommand + i, m_request.filters[i].first);
        }
        CRect button;
        ::GetWindowRect(::GetDlgItem(m_hWnd, kTypeButton), &button);
        // The choice is not read here: it comes back to this method as a command of its own,
        // kFilterCommand plus the filter's index.
        TrackPopupMenu(menu, TPM_LEFTALIGN, button.left, button.bottom, 0, m_hWnd, nullptr);
        DestroyMenu(menu);
        return TRUE;
    }
    // The upper bound keeps m_nFilter a valid index; with three filters, 0x7102 picks the last.
    // Typed wildcards are dropped first, or they would still hide the new filter.
    if (id >= kFilterCommand && id < kFilterCommand + m_request.filters.size()) {
        m_nFilter = id - kFilterCommand;
        m_strPattern.Empty();
        ShowFilter();
        ShowFolderAgain();
        return TRUE;
    }
    return CChooserDialog::OnCommand(wParam, lParam);
}
