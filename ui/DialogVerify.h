// The confirmation of the table: a modal skinned dialog with a question and two buttons that counts
// 20 seconds down. The opener may set the button captions (empty: "确定" and "取消") and reads
// m_nResult after DoModal: 1 when the user agreed, 0 when he refused, cancelled, closed the box or
// let the countdown run out. DoModal returns IDOK with 1 and IDCANCEL with 0.
#pragma once

#include "ui/SkinDialog.h"

class CDialogVerify : public CSkinDialog {
public:
    static constexpr UINT IDD = 142;
    static constexpr UINT_PTR CONFIRM_TIMER = 1;

    explicit CDialogVerify(CWnd* pParent = nullptr);

    int m_nResult = 0;
    CString m_strAgreeCaption;
    CString m_strRefuseCaption;

protected:
    const char* PaintedCaption() const override { return "确认提示"; }
    const char* WindowText() const override { return "确认窗口"; }
    int CountdownSeconds() const override { return 20; }
    CSize DialogSize() const override { return CSize(220, 110); }
    CString AgreeCaption() const override;
    CString RefuseCaption() const override;
    void OnDialogButton(int nCommand) override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nId) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // Seconds left: "[20]" shows after the first tick, "[1]" after the 20th; the 21st cancels.
    int m_nRemaining = 0;
};
