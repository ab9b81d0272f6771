/*
 * Starts COM and keeps one process-wide atomic flag, true until set otherwise.
 */
#include "platform/mfc/OleInit.h"

#include <atomic>

#include "platform/com/ComInit.h"

namespace {

std::atomic<bool> g_userCtrl{true};

}  // namespace

BOOL AfxOleInit() {
    // S_FALSE, for COM already started on this thread, succeeds too.
    return SUCCEEDED(CoInitialize(nullptr)) ? TRUE : FALSE;
}

void AfxEnableControlContainer() {}

BOOL Enable3dControls() {
    return TRUE;
}

void AfxOleSetUserCtrl(BOOL userCtrl) {
    g_userCtrl = userCtrl != FALSE;
}

BOOL AfxOleGetUserCtrl() {
    return g_userCtrl ? TRUE : FALSE;
}
