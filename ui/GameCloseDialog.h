// The leave-table dialog. In request mode it offers to leave at once (a forced exit while in play,
// else a plain one), to ask the opponent to end the game (in play only) and to cancel; in answer
// mode the local player agrees to the opponent's request or refuses it. Each choice sends one
// message. Modeless it refuses by itself after 30 seconds, without showing the count; modal it
// waits.
#pragma once

#include "ui/SkinDialog.h"

class CGameCloseDialog : public CSkinDialog {
public:
    static constexpr UINT IDD = 137;
    // A text button and the gap to the next one.
    static constexpr int kButtonPitch = 70;

    explicit CGameCloseDialog(CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

    // Answer mode: the seat that asked; -1 until set.
    short m_nRequesterSeat = -1;

protected:
    const char* PaintedCaption() const override { return "关 闭"; }
    const char* WindowText() const override { return m_bRequest ? "退出" : "退出应答"; }
    int CountdownSeconds() const override { return 30; }
    // The opener's text, else the request's question.
    CString InitialMessage() const override;
    // Wide enough for the buttons the state allows.
    CSize DialogSize() const override { return CSize(m_nButtons * kButtonPitch + 60, 115); }
    CRect MessageRect() const override { return CRect(CPoint(0, 40), DialogSize()); }
    void CreateTextButtons(int nWidth, int nHeight) override;
    void ShowRemaining(int) override {}

    BOOL OnInitDialog() override;

private:
    // A player of a running online game over a live connection.
    static bool InPlay();

    // 3 in play, else 2; fixed when the window is made.
    int m_nButtons = 2;
};
