// The headless screen: a virtual screen of settable size that holds the top-level windows, with
// input injected at screen points. Injected input is queued like real input and reaches windows
// through the loop: hit-tested through z-order, window regions, HTTRANSPARENT and capture, keys to
// the focus. What it shows is composed from the windows' surfaces when asked, and written as PNG.
// Message boxes nobody answers are recorded and answered with their default button, never
// waiting; file and folder choosers show and take what waits already, then are cancelled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/mfc/ChooserPresenter.h"
#include "platform/mfc/MessageBox.h"
#include "platform/wm/InputManager.h"

class CHeadlessScreen : public IMessageBoxPresenter, public IChooserPresenter {
public:
    static CHeadlessScreen& Instance();

    void SetSize(int cx, int cy);
    CSize Size() const;
    // The top-level windows on the screen, bottom to top: shown and not minimised.
    std::vector<HWND> Windows() const;

    // The screen as it shows now: the desktop, then the windows on it bottom to top, each cut to
    // its window region and blended by its alpha when it is layered. Null when the screen is too
    // large for a surface.
    std::shared_ptr<CSurface> Compose();
    // PNG files (a native path): the whole screen, or one top-level window's surface alone.
    bool Screenshot(const std::string& nativePath);
    bool Screenshot(HWND topLevel, const std::string& nativePath);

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
    INT_PTR Present(CChooserDialog& chooser) override;
    void ClearMessageBoxes() { m_boxes.clear(); }

private:
    std::vector<MessageBoxRecord> m_boxes;
};
