/*
 * Sends a message box to the installed presenter or, without one, to a window on the current
 * screen. Only the screen path logs the text and adds a record, so the list holds nothing that a
 * presenter answered.
 */
#include "platform/mfc/MessageBox.h"

#include <vector>

#include "platform/base/DebugOutput.h"
#include "platform/display/Screen.h"
#include "platform/mfc/MessageBoxWindow.h"

namespace {

IMessageBoxPresenter* g_presenter = nullptr;

std::vector<MessageBoxRecord>& Shown() {
    // Allocated once and never freed, so the list stays usable while other static objects are
    // destroyed at exit.
    static auto* shown = new std::vector<MessageBoxRecord>;
    return *shown;
}

}  // namespace

IMessageBoxPresenter* SetMessageBoxPresenter(IMessageBoxPresenter* presenter) {
    IMessageBoxPresenter* previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

const std::vector<MessageBoxRecord>& MessageBoxesOnScreen() {
    return Shown();
}

void ClearMessageBoxesOnScreen() {
    Shown().clear();
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = text != nullptr ? text : "";
    caption = caption != nullptr ? caption : "";
    if (g_presenter != nullptr) {
        return g_presenter->Show(owner, text, caption, type);
    }
    OutputDebugString("message box: ");
    OutputDebugString(text);
    OutputDebugString("\n");
    int answer = 0;
    {
        CMessageBoxWindow box(owner, text, caption, type);
        answer = box.Run(CurrentScreen().WaitsForUser());
    }
    // Recorded once the inner block has destroyed the window.
    Shown().push_back(MessageBoxRecord{owner, text, caption, type, answer});
    return answer;
}
