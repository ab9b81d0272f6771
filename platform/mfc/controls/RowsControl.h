// What the tree and the list controls share: one text a row on the window colour, the current
// row highlighted (shown grey while the control has no focus, when its style asks for that), a
// vertical scroll bar that comes and goes with the rows, the arrow, Home, End and page keys and the
// mouse wheel. The control behind it says what the rows are and what choosing one does.
#pragma once

#include "platform/mfc/controls/ControlWindow.h"
#include "platform/mfc/controls/ScrollBarPart.h"

class CRowsControl : public CControlWindow {
protected:
    explicit CRowsControl(HWND hwnd) : CControlWindow(hwnd) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual int Count() const = 0;
    virtual CString RowText(int row) const = 0;
    // The current row, -1 for none.
    virtual int Current() const = 0;
    virtual bool ShowsCurrentUnfocused() const = 0;
    // The user moves to a row with the mouse (TVC_BYMOUSE) or the keys (TVC_BYKEYBOARD).
    virtual void Choose(int row, UINT how) = 0;
    // A mouse message over the rows: the row under the pointer, -1 for none.
    virtual void OnRowMouse(UINT message, int row) = 0;

    // After the rows changed: the scroll bar follows, everything is drawn again.
    void RowsChanged();
    void EnsureVisible(int row);
    int FirstShown() const { return m_rows.First(); }

private:
    int RowHeight() const;
    int VisibleRows() const;
    int RowAt(CPoint point) const;
    void ScrollTo(int first);
    void Paint() override;

    CScrollBarPart m_rows;
};
