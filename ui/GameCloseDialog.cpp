/*
 * Records each dialog shown by copying it into a process-wide list, one for modeless and one for
 * modal. ShowModeless then deletes the object, which must therefore come from new.
 */
#include "ui/GameCloseDialog.h"

#include "platform/base/MessageBoxEntry.h"

CGameCloseDialog::CGameCloseDialog(CWnd*) {}

void CGameCloseDialog::ShowModeless() {
    ShownModeless().push_back(*this);
    delete this;
}

std::vector<CGameCloseDialog>& CGameCloseDialog::ShownModeless() {
    static std::vector<CGameCloseDialog> shown;
    return shown;
}

int CGameCloseDialog::DoModal() {
    ShownModal().push_back(*this);
    return IDCANCEL;
}

std::vector<CGameCloseDialog>& CGameCloseDialog::ShownModal() {
    static std::vector<CGameCloseDialog> shown;
    return shown;
}
