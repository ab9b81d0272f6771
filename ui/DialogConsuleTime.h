// The time-limit proposal and its answer: total time, countdown, minimum moves within the countdown
// and the further value, edited (request) or shown read-only (answer) in the dialog's own template,
// with the seconds left beside the buttons. Both sides send what the edits hold when the button is
// pressed, each value limited to what the message's 16-bit field holds.
#pragma once

#include "ui/SkinDialog.h"

inline constexpr int IDC_MIN_MOVES = 1002;
inline constexpr int IDC_COUNTDOWN_MINUTES = 1003;
inline constexpr int IDC_COUNTDOWN_SECONDS = 1004;
inline constexpr int IDC_TOTAL_MINUTES = 1005;
inline constexpr int IDC_TOTAL_SECONDS = 1006;
inline constexpr int IDC_EXTRA_TIME = 1007;
inline constexpr int IDC_TIME_LEFT = 201;

class CDialogConsuleTime : public CSkinDialog {
public:
    static constexpr UINT IDD = 135;
    // Editable text on the control brush.
    static constexpr COLORREF kEditTextColour = RGB(225, 20, 20);

    // nRequest: TRUE request mode, FALSE answer mode; openers may set it later with SetRequestMode.
    explicit CDialogConsuleTime(int nRequest = 1, CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

    // Seconds split into minutes and seconds (a negative value gives negative parts).
    void SetTotalTime(short nSeconds);
    void SetCountdown(short nSeconds);
    // Minutes x 60 + seconds, a negative part set to 0 first.
    int GetTotalSeconds();
    int GetCountdownSeconds();

    int m_nTotalMinutes = 0;
    int m_nTotalSeconds = 0;
    int m_nCountdownMinutes = 0;
    int m_nCountdownSeconds = 0;
    int m_nExtra = 0;
    int m_nMinMoves = 0;

protected:
    const char* PaintedCaption() const override { return "设置时限"; }
    const char* WindowText() const override { return m_bRequest ? "请设置时限" : "对家时限设定"; }
    int CountdownSeconds() const override { return 60; }
    // The template's own size.
    CSize DialogSize() const override;
    // The button bar's bitmaps.
    void CreateTextButtons(int nWidth, int nHeight) override;
    // In IDC_TIME_LEFT, not in a message.
    void ShowRemaining(int nRemaining) override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    CBitmapViewer* MakeBarButton(const CRect& rect, const CString& caption, int nCommand);
};
