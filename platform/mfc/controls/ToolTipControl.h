// The tooltip control (class "tooltips_class32"): a small topmost popup that shows a tool's text
// when the pointer has rested over the tool. Its tools are windows (TTF_IDISHWND); the owner
// relays the mouse messages of a tool (TTM_RELAYEVENT). A move over a tool starts the initial
// delay again; when it runs out with the pointer still over the tool, the tip shows below the
// pointer, without taking the activation. It goes when the pointer leaves the tool, on a press,
// after the automatic pop delay, or at once with TTM_POP. Tips show whether or not the tool's
// window is active.
#pragma once

#include <vector>

#include "platform/mfc/controls/ControlWindow.h"

class CToolTipControl : public CControlWindow {
public:
    explicit CToolTipControl(HWND hwnd);
    ~CToolTipControl() override;

    // The delays, in milliseconds.
    static constexpr UINT kInitialDelay = 500;
    static constexpr UINT kAutoPopDelay = 5000;

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Tool {
        HWND window;
        CString text;
    };

    Tool* Find(HWND window);
    bool PointerOver(HWND window) const;
    void Relay(const MSG& msg);
    void Show();
    void Hide();
    void Paint() override;

    std::vector<Tool> m_tools;
    HWND m_hCurrent = nullptr;  // the tool the pointer is over
    bool m_bShown = false;
    bool m_bPopped = false;  // shown and gone again while the pointer stayed on the tool
    HFONT m_hOwnFont;
};
