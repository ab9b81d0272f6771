// The notice of the table: a skinned dialog with the message and a "关闭" button. Shown with
// ShowModeless it counts 20 seconds down and closes itself; with DoModal it stays, without a count,
// until it is closed. It reports nothing back.
#pragma once

#include "ui/SkinDialog.h"

class CDialogInformation : public CSkinDialog {
public:
    static constexpr UINT IDD = 143;

    explicit CDialogInformation(CWnd* pParent = nullptr);

protected:
    const char* PaintedCaption() const override { return "提 示"; }
    const char* WindowText() const override { return "提示"; }
    int CountdownSeconds() const override { return 20; }
    void CreateTextButtons(int nWidth, int nHeight) override;
    // "关闭" and the close box close the notice; nothing else does.
    void OnDialogButton(int nCommand) override;
};
