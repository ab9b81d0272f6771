// The fading hint: a small topmost notice at 150 of 255 opacity that shows its text with the seconds
// left, "%s  [9]" down to "%s  [0]", and closes itself at the 11th tick of its timer or on a click.
// It lives on the heap and releases itself when it closes.
#pragma once

#include "platform/mfc/Dialog.h"

class CDialogTest : public CDialog {
public:
    static constexpr UINT IDD = 5;
    static constexpr UINT_PTR FADE_TIMER = 1;

    explicit CDialogTest(CWnd* pParent = nullptr);

    void SetMessageText(const CString& text) { m_strText = text; }
    // Creates the window with the main window as owner and shows it; the object owns itself from
    // here and is released at once when the window cannot be made.
    void ShowModeless();

protected:
    BOOL OnInitDialog() override;
    // The clip box in RGB(20, 50, 240).
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnTimer(UINT_PTR nId) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void PostNcDestroy() override;

    CString m_strText;
    BYTE m_nAlpha = 0;
    // FADE_TIMER ticks since initialisation.
    int m_nTicks = 0;

private:
    void CloseNotice();

    // Set once the window is made: a window that fails on its way up leaves the object to
    // ShowModeless.
    bool m_bOwnsItself = false;
};
