// The take-back request and its answer. The request asks for the moves in IDC_TAKEBACK_STEPS (the
// edit is disabled, so it asks for one) and goes out only when the count is 1 to 3 and the game is
// far enough on; each request that goes out raises g_nTakeBackCount. The answer returns the
// request's seat, count and moves with the agreement. Both show a fixed label, not the opener's text.
#pragma once

#include "ui/SkinDialog.h"

inline constexpr int IDC_TAKEBACK_STEPS = 221;

class CDialogBackPace : public CSkinDialog {
public:
    static constexpr UINT IDD = 141;

    explicit CDialogBackPace(CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

    // Moves to take back; in answer mode the opener copies them from the request, with its
    // counter and seat.
    int m_nSteps = 1;
    short m_nRequesterCounter = 0;
    short m_nRequesterSeat = -1;

protected:
    const char* PaintedCaption() const override { return "悔棋请求"; }
    const char* WindowText() const override { return m_bRequest ? "" : "悔棋应答"; }
    int CountdownSeconds() const override { return 30; }
    CString InitialMessage() const override;
    CSize DialogSize() const override { return CSize(220, 113); }
    CRect MessageRect() const override { return CRect(CPoint(12, 40), CSize(131, 16)); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Shows the box; false when the request may not go out.
    bool CheckSteps() const;
};
