// CFileDialog: choosing a file to open or to save as, with the program's filters ("name|pattern|"
// pairs, "||" at the end), a default extension added to a name typed without one and a proposed
// name; a name with wildcards filters the list instead. It opens in the process's current folder,
// or in the folder the proposed name gives. An open dialog with OFN_FILEMUSTEXIST takes only an
// existing file; a save dialog takes a name in an existing folder and never asks about replacing a
// file. GetPathName is the chosen file's full path in Windows form.
#pragma once

#include "platform/mfc/ChooserDialog.h"

#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_FILEMUSTEXIST 0x00001000u

class CFileDialog : public CChooserDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                CWnd* parent = nullptr);

    CString GetPathName() const { return m_strResult; }

    // Control ids of the file chooser besides the shared ones.
    enum {
        kNameBox = 1152,
        kTypeButton = 1136,
    };

protected:
    void Prepare() override;
    bool ListsFile(const CString& name) const override;
    void OnFileEntry(const CString& name, bool twice) override;
    bool Accept(const CString& answer) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFilter();

    DWORD m_dwFlags;
    std::size_t m_nFilter = 0;
    CString m_strPattern;  // typed wildcards, in place of the filter's
};
