// A hosted control that draws and takes input in a window of its own class. CWnd::CreateControl
// asks a control for this interface; when it is offered, the control makes the window and the
// hosting object attaches to it, so the object sees the window's messages before the control does.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/wm/WindowDefs.h"

inline constexpr IID IID_IWindowedControl{
    0x6A1E0C53, 0x2B7D, 0x4E18, {0x9C, 0x41, 0x0D, 0x5F, 0x37, 0xA2, 0x88, 0x14}};

class IWindowedControl : public IUnknown {
public:
    // The control's window as a child of parent; NULL when it cannot be made. The window lives
    // until it is destroyed or the control goes, whichever comes first.
    virtual HWND CreateControlWindow(HWND parent, LPCSTR windowName, DWORD style, const RECT& rect,
                                     UINT id) = 0;
};
