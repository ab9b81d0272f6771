// The colour-swap request and its answer. The request names the seat after mine; the answer names
// the seat after the one to move.
#pragma once

#include "ui/SkinDialog.h"

class CDialogExchange : public CSkinDialog {
public:
    static constexpr UINT IDD = 145;

    explicit CDialogExchange(CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

protected:
    const char* PaintedCaption() const override { return "交换先手"; }
    const char* WindowText() const override { return m_bRequest ? "交换" : "交换应答"; }
    int CountdownSeconds() const override { return 30; }
    // The image button's own hover colour.
    void CreateTextButtons(int nWidth, int nHeight) override;
};
