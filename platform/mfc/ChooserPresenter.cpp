#include "platform/mfc/ChooserPresenter.h"

#include "platform/display/headless/HeadlessScreen.h"

namespace {

IChooserPresenter* g_presenter = nullptr;

}  // namespace

IChooserPresenter* SetChooserPresenter(IChooserPresenter* presenter) {
    IChooserPresenter* previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

IChooserPresenter& ChooserPresenter() {
    // The headless screen is the screen until there is a real one.
    return g_presenter != nullptr ? *g_presenter : CHeadlessScreen::Instance();
}
