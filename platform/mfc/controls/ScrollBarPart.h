// The vertical scroll bar of a control with WS_VSCROLL: a strip right of the client area, in the
// non-client area, with two arrows, a track and a thumb sized to the page. It counts in rows: how
// many there are, how many fit the page and which is shown first. A press on it is sent to the
// control as WM_VSCROLL; the thumb then follows the mouse until the button is released.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/Geometry.h"
#include "platform/wm/Window.h"

class CScrollBarPart {
public:
    void SetRange(int count, int page, int first);
    int First() const { return m_nFirst; }
    int LastFirst() const { return m_nCount > m_nPage ? m_nCount - m_nPage : 0; }
    // The first row a WM_VSCROLL request leads to, within the range.
    int FirstAfter(int request, int thumbRow) const;

    // The control's non-client messages: the strip is reserved, drawn, hit and pressed, after
    // frame (the control's own handling) has done the frame. The answer, when one was taken.
    std::optional<LRESULT> NonClient(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     const std::function<LRESULT()>& frame);
    // The control's mouse messages while the thumb follows the mouse; true when taken.
    bool Follow(HWND hwnd, UINT message, LPARAM lParam);

private:
    void Paint(HWND hwnd) const;
    void Press(HWND hwnd, POINT screen);
    static CRect Strip(HWND hwnd);  // window coordinates
    CRect Thumb(const CRect& strip) const;
    int RowAt(const CRect& strip, int y) const;

    int m_nCount = 0;
    int m_nPage = 1;
    int m_nFirst = 0;
    bool m_bDragging = false;
    int m_nGrip = 0;  // the pressed point below the thumb's top
};
