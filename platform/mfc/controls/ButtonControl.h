// The button control (class "Button"): push buttons (BS_DEFPUSHBUTTON framed as the default),
// check boxes, radio buttons and group boxes. A press is followed with the mouse captured and
// clicks on release over the button; Space clicks the focused button. A click of an automatic
// check box toggles it, of an automatic radio button checks it and clears the other automatic
// radio buttons of its group (the run of siblings from a WS_GROUP control to the next one), and
// every click tells the parent BN_CLICKED. Push buttons take their colours from WM_CTLCOLORBTN,
// the others from WM_CTLCOLORSTATIC; a group box lets the mouse through.
#pragma once

#include "platform/mfc/controls/ControlWindow.h"

class CButtonControl : public CControlWindow {
public:
    explicit CButtonControl(HWND hwnd) : CControlWindow(hwnd) {}

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD Kind() const { return Style() & BS_TYPEMASK; }
    bool IsPushButton() const { return Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON; }
    bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
    void SetPushed(bool pushed);
    void Click();
    void ClearGroupRadios();
    void Paint() override;
    void PaintPushButton(HDC dc, const CRect& client, const CString& label);
    void PaintCheck(HDC dc, const CRect& client, const CString& label);
    void PaintGroupBox(HDC dc, const CRect& client, const CString& label);

    bool m_bChecked = false;
    bool m_bPushed = false;
    bool m_bTracking = false;
};
