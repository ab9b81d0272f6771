// The answer to the other player's request to resume a sealed game: a modeless skinned dialog that
// counts 30 seconds down and sends one MSG_RESUME_ANSWER {my seat, agree} when the user agrees,
// refuses, closes it or lets the countdown run out. The board opens it on the heap, without a
// parent; it releases itself when it closes.
#pragma once

#include "ui/SkinDialog.h"

class CDialogResumeAnswer : public CSkinDialog {
public:
    static constexpr UINT IDD = 204;

    explicit CDialogResumeAnswer(CWnd* pParent = nullptr);

    // In answer mode: 1 for ID_DLG_AGREE, 0 for anything else. The request mode sends nothing.
    bool SendReply(int nCommand) override;

protected:
    const char* PaintedCaption() const override { return "续盘应答"; }
    const char* WindowText() const override { return "续盘应答"; }
    int CountdownSeconds() const override { return 30; }
    // Only the two answers end it; the other ids of the family are no answer.
    void OnDialogButton(int nCommand) override;
};
