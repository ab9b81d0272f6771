// The word dialog's words box: an edit control that shows the dialog's picture behind its text.
// The picture is copied again whenever the text changes or scrolls, so the text never smears.
#pragma once

#include "platform/mfc/Edit.h"

class CSolidBkEdit : public CEdit {
public:
    // Where the box's part of the dialog picture starts.
    static constexpr int kSourceX = 197;
    static constexpr int kSourceY = 130;

    // A notice the box sent its parent: a change of its text or a scroll repaints it.
    void OnNotice(UINT nCode);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
};
