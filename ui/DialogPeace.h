// The draw request and its answer; both carry my seat and the round counter.
#pragma once

#include "ui/SkinDialog.h"

class CDialogPeace : public CSkinDialog {
public:
    static constexpr UINT IDD = 144;

    explicit CDialogPeace(CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

protected:
    const char* PaintedCaption() const override { return "请求和棋"; }
    const char* WindowText() const override { return m_bRequest ? "" : "和棋应答"; }
    int CountdownSeconds() const override { return 30; }
    // The full count in front of the message.
    CString InitialMessage() const override;
    // One pixel higher than the family's.
    void CreateTextButtons(int nWidth, int nHeight) override;
};
