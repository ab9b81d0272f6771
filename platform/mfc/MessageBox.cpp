#include "platform/mfc/MessageBox.h"

#include "platform/display/headless/HeadlessScreen.h"

namespace {

IMessageBoxPresenter* g_presenter = nullptr;

}  // namespace

IMessageBoxPresenter* SetMessageBoxPresenter(IMessageBoxPresenter* presenter) {
    IMessageBoxPresenter* previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // The headless screen is the screen until there is a real one.
    IMessageBoxPresenter* presenter = g_presenter != nullptr ? g_presenter : &CHeadlessScreen::Instance();
    return presenter->Show(owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type);
}
