#include "platform/display/headless/HeadlessScreen.h"

#include "platform/base/DebugOutput.h"

CHeadlessScreen& CHeadlessScreen::Instance() {
    static auto* screen = new CHeadlessScreen;
    return *screen;
}

void CHeadlessScreen::SetSize(int cx, int cy) {
    SetScreenSize(cx, cy);
}

CSize CHeadlessScreen::Size() const {
    return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

std::vector<HWND> CHeadlessScreen::Windows() const {
    std::vector<HWND> windows;
    const auto& tops = CWindowManager::Instance().TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (CWindowManager::IsShown(**it)) {
            windows.push_back((*it)->hwnd);
        }
    }
    return windows;
}

void CHeadlessScreen::MoveMouse(POINT screen) {
    CInputManager::Instance().QueueMouseMove(screen);
}

void CHeadlessScreen::Press(POINT screen, MouseButton button) {
    CInputManager::Instance().QueueMouseButton(button, true, screen);
}

void CHeadlessScreen::Release(POINT screen, MouseButton button) {
    CInputManager::Instance().QueueMouseButton(button, false, screen);
}

void CHeadlessScreen::Click(POINT screen, MouseButton button) {
    Press(screen, button);
    Release(screen, button);
}

void CHeadlessScreen::DoubleClick(POINT screen) {
    Click(screen);
    Click(screen);
}

void CHeadlessScreen::PressKey(UINT virtualKey) {
    CInputManager::Instance().QueueKey(virtualKey, true);
    CInputManager::Instance().QueueKey(virtualKey, false);
}

void CHeadlessScreen::TypeText(const char* text) {
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        CInputManager::Instance().QueueChar(static_cast<BYTE>(*p));
    }
}

int CHeadlessScreen::Show(HWND owner, const char* text, const char* caption, UINT type) {
    int answer = DefaultMessageBoxAnswer(type);
    m_boxes.push_back(MessageBoxRecord{owner, text, caption, type, answer});
    OutputDebugString("message box: ");
    OutputDebugString(text);
    OutputDebugString("\n");
    return answer;
}
