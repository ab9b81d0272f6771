// The answer to the other player's request to seal the game: my seat, the round counter and the
// agreement. Its message shows no count; nothing opens it in request mode, where it sends nothing.
#pragma once

#include "ui/SkinDialog.h"

class CDialogResumeExit : public CSkinDialog {
public:
    static constexpr UINT IDD = 205;

    explicit CDialogResumeExit(CWnd* pParent = nullptr);

    bool SendReply(int nCommand) override;

protected:
    const char* PaintedCaption() const override { return "续盘确认"; }
    const char* WindowText() const override { return m_bRequest ? "" : "封盘应答"; }
    int CountdownSeconds() const override { return 30; }
    // Tall buttons down to the bottom edge.
    void CreateTextButtons(int nWidth, int nHeight) override;
    // The message stays as the opener set it.
    void ShowRemaining(int) override {}
};
