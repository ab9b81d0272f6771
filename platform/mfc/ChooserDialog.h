// The layer's own choosers of files and folders, dialogs on the platform's controls: the folder
// shown (Windows form, GBK), a button up to its parent and a list of what it holds, sub-folders
// first in brackets. A double click on a sub-folder opens it. DoModal hands the chooser to the
// presenter (ChooserPresenter.h), which runs it on the screen or answers it for a test as if the
// user had typed the path and pressed OK.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/mfc/Dialog.h"

enum class ChooserKind { Open, Save, Folder };

// What the program asked for, as a test's queue records it. folder is where the chooser stands
// once it has opened, the program's own choice of the start included.
struct ChooserRequest {
    ChooserKind kind = ChooserKind::Open;
    CString title;
    CString folder;
    CString fileName;
    CString defaultExt;
    std::vector<std::pair<CString, CString>> filters;  // name and pattern
};

class CChooserDialog : public CDialog {
public:
    INT_PTR DoModal() override;

    // The presenters' two ways to run it. On the screen, for the user or, without waiting, until
    // nothing waits; answered, with path as if typed and confirmed (none cancels).
    INT_PTR RunOnScreen(bool waitForUser);
    INT_PTR RunAnswered(const std::optional<CString>& path);

    const ChooserRequest& Request() const { return m_request; }
    // The chosen path after IDOK.
    const CString& Result() const { return m_strResult; }

    // Control ids of the choosers' templates.
    enum {
        kFolderBox = 1092,
        kUpButton = 1093,
        kEntryList = 1120,
    };

    // "\a\b" + "c" is "\a\b\c"; a name that is already a full path stays as it is.
    static CString Join(const CString& folder, const CString& name);
    // The folder above; a root is its own parent.
    static CString Parent(const CString& folder);

protected:
    CChooserDialog(ChooserKind kind, const char* templateText, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;

    // The chooser's own set-up, once the folder shows.
    virtual void Prepare() = 0;
    // Whether the list shows a file of that name.
    virtual bool ListsFile(const CString&) const { return false; }
    // A file entry clicked once (false) or twice (true).
    virtual void OnFileEntry(const CString&, bool) {}
    // The folder shown or the entry marked has changed.
    virtual void SelectionChanged() {}
    // The answer, typed or queued; true when it is taken, m_strResult then holding the path.
    virtual bool Accept(const CString& answer) = 0;

    struct Entry {
        CString name;
        bool folder;
    };
    // The entry marked in the list, or NULL.
    const Entry* MarkedEntry() const;
    bool ListHasFocus() const { return ::GetFocus() == ::GetDlgItem(m_hWnd, kEntryList); }

    // Shows a folder and its entries; false when it cannot be read (nothing changes then).
    bool ShowFolder(const CString& folder);
    void ShowFolderAgain() { ShowFolder(m_strFolder); }

    ChooserRequest m_request;
    CString m_strFolder;
    CString m_strResult;

private:
    std::vector<Entry> m_entries;
    std::optional<std::optional<CString>> m_preset;
    bool m_bEndWhenIdle = false;
};
