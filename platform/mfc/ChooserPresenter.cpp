#include "platform/mfc/ChooserPresenter.h"

#include "platform/display/Screen.h"
#include "platform/mfc/ChooserDialog.h"

namespace {

// The chooser as a dialog on the current screen, waiting for the user where there is one.
class CScreenChooserPresenter : public IChooserPresenter {
public:
    INT_PTR Present(CChooserDialog& chooser) override {
        return chooser.RunOnScreen(CurrentScreen().WaitsForUser());
    }
};

CScreenChooserPresenter g_screen;
IChooserPresenter* g_presenter = nullptr;

}  // namespace

IChooserPresenter* SetChooserPresenter(IChooserPresenter* presenter) {
    IChooserPresenter* previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

IChooserPresenter& ChooserPresenter() {
    return g_presenter != nullptr ? *g_presenter : g_screen;
}
