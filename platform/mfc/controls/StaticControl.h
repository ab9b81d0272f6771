// The static control (class "Static"): a text on the dialog, left, centred or right, broken into
// lines to fit its width. Without SS_NOTIFY it lets the mouse through (HTTRANSPARENT) to what lies
// beneath. Its background and text colour come from the parent (WM_CTLCOLORSTATIC).
#pragma once

#include "platform/mfc/controls/ControlWindow.h"

class CStaticControl : public CControlWindow {
public:
    explicit CStaticControl(HWND hwnd) : CControlWindow(hwnd) {}

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint() override;
};
