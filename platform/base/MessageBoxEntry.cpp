/*
 * Sends each message box to the installed handler, or logs it and answers with the default button
 * when none is installed.
 */
#include "platform/base/MessageBoxEntry.h"

#include <atomic>

#include "platform/base/DebugOutput.h"

namespace {

int DefaultHandler(const char* text, const char*, UINT type) {
    OutputDebugString("message box: ");
    OutputDebugString(text != nullptr ? text : "");
    OutputDebugString("\n");
    return DefaultMessageBoxAnswer(type);
}

std::atomic<MessageBoxHandler> g_handler{nullptr};

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return g_handler.exchange(handler);
}

int DefaultMessageBoxAnswer(UINT type) {
    // For MB_YESNO with MB_DEFBUTTON2 (0x104) the masks give 0x100 and 4, so the answer is IDNO.
    bool second = (type & MB_DEFMASK) == MB_DEFBUTTON2;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return second ? IDCANCEL : IDOK;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return second ? IDNO : IDYES;
        default:
            return IDOK;
    }
}

int AfxMessageBox(const char* text, UINT type, UINT) {
    // Loaded once, so the test and the call see the same handler even if another thread swaps it
    // in between.
    MessageBoxHandler handler = g_handler.load();
    return handler != nullptr ? handler(text, nullptr, type) : DefaultHandler(text, nullptr, type);
}
