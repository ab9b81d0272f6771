// The folder chooser behind SHBrowseForFolder: the folder shown, its sub-folders, the program's
// title and status line. OK chooses the marked sub-folder, or the folder shown when none is marked.
#pragma once

#include "platform/mfc/ChooserDialog.h"
#include "platform/mfc/FolderBrowser.h"

class CFolderChooserDialog : public CChooserDialog {
public:
    explicit CFolderChooserDialog(const BROWSEINFO& info);

    // Control ids of the folder chooser besides the shared ones.
    enum {
        kTitle = 1097,
        kStatusLine = 1098,
    };

protected:
    void Prepare() override;
    void SelectionChanged() override;
    bool Accept(const CString& answer) override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString Chosen() const;

    BROWSEINFO m_info;
};
