#include "ui/GameCloseDialog.h"

CGameCloseDialog::CGameCloseDialog(CWnd*) {}

void CGameCloseDialog::ShowModeless() {
    ShownModeless().push_back(*this);
    delete this;
}

std::vector<CGameCloseDialog>& CGameCloseDialog::ShownModeless() {
    static std::vector<CGameCloseDialog> shown;
    return shown;
}
