// The options: sound effects, the main window always on top, how games are saved at their end and
// the folder for saved records, over the settings globals; and, read-only, the time limits agreed
// at the table. A plain system dialog on template 235, opened modally by the table view.
#pragma once

#include "platform/mfc/Dialog.h"

class CDialogSet : public CDialog {
public:
    enum {
        IDD = 235,
        IDC_BROWSE = 228,
        IDC_SOUND = 230,
        IDC_ON_TOP = 231,
        IDC_SAVE_AUTO = 232,  // the three save types 1, 2 and 3 in order
        IDC_SAVE_ASK = 233,
        IDC_SAVE_NEVER = 234,
        IDC_MIN_MOVES = 1002,
        IDC_COUNTDOWN_MINUTES = 1003,
        IDC_COUNTDOWN_SECONDS = 1004,
        IDC_TOTAL_MINUTES = 1005,
        IDC_TOTAL_SECONDS = 1006,
    };

    explicit CDialogSet(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Takes the three groups into the settings, applies the top-most state to the main frame at
    // once and saves the settings.
    void OnOK() override;
    // Cancel (the framework's) leaves the settings as they were, but for a record folder already
    // chosen, which was saved when it was chosen.

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Button 228: the folder chooser; a folder picked is taken and saved at once.
    void BrowseSaveFolder();
};
