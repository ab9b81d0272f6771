/*
 * Keeps one unowned pointer to the installed screen, null standing for the headless one, and reads
 * size and windows from the window layer.
 */
#include "platform/display/Screen.h"

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/wm/WindowManager.h"

namespace {

IScreen* g_screen = nullptr;

}  // namespace

CSize IScreen::Size() const {
    return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

std::vector<HWND> IScreen::Windows() const {
    std::vector<HWND> windows;
    // TopLevels runs top to bottom, so the reverse walk yields the bottom-first order that
    // painting needs.
    const auto& tops = CWindowManager::Instance().TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (CWindowManager::IsShown(**it)) {
            windows.push_back((*it)->hwnd);
        }
    }
    return windows;
}

IScreen& CurrentScreen() {
    return g_screen != nullptr ? *g_screen : CHeadlessScreen::Instance();
}

IScreen* SetCurrentScreen(IScreen* screen) {
    IScreen* previous = g_screen;
    g_screen = screen;
    return previous;
}
