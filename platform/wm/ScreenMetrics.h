// The screen's size and the layer's own non-client sizes. The non-client sizes agree with the
// default WM_NCCALCSIZE: a thick frame is SM_CXFRAME wide, a dialog frame SM_CXDLGFRAME, a thin
// border SM_CXBORDER; a caption (both bits of WS_CAPTION) adds SM_CYCAPTION below the top frame;
// WS_EX_CLIENTEDGE adds SM_CXEDGE and WS_EX_STATICEDGE SM_CXBORDER inside the frame.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/wm/WindowDefs.h"

int GetSystemMetrics(int index);

// The display sets the screen size; 1024 x 768 until it does.
void SetScreenSize(int cx, int cy);

// The outer frame alone: thick frame, dialog frame or thin border.
CSize OuterFrameSize(DWORD style, DWORD exStyle);

// What the default WM_NCCALCSIZE takes off each side of the window rectangle.
CRect DefaultFrameInsets(DWORD style, DWORD exStyle);

constexpr bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}
