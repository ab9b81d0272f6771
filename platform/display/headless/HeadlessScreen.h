// The headless screen: a virtual screen of settable size that holds the top-level windows, with
// input injected at screen points. Injected input is queued like real input and reaches windows
// through the loop: hit-tested through z-order, HTTRANSPARENT and capture, keys to the focus.
// Windows have no pixels here yet. Message boxes nobody answers are recorded and answered with
// their default button, never waiting.
#pragma once

#include <vector>

#include "platform/mfc/MessageBox.h"
#include "platform/wm/InputManager.h"

class CHeadlessScreen : public IMessageBoxPresenter {
public:
    static CHeadlessScreen& Instance();

    void SetSize(int cx, int cy);
    CSize Size() const;
    // The top-level windows on the screen, bottom to top: shown and not minimised.
    std::vector<HWND> Windows() const;

    void MoveMouse(POINT screen);
    void Press(POINT screen, MouseButton button = MouseButton::Left);
    void Release(POINT screen, MouseButton button = MouseButton::Left);
    void Click(POINT screen, MouseButton button = MouseButton::Left);
    void DoubleClick(POINT screen);
    // Down and up.
    void PressKey(UINT virtualKey);
    // GBK text as characters for the focused window, byte by byte.
    void TypeText(const char* text);

    int Show(HWND owner, const char* text, const char* caption, UINT type) override;
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_boxes; }
    void ClearMessageBoxes() { m_boxes.clear(); }

private:
    std::vector<MessageBoxRecord> m_boxes;
};
