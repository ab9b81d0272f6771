// The non-client area the layer draws for its windows: the outer frame (thin border, dialog frame
// or thick frame), the client and static edges inside it, and for WS_CAPTION windows the caption
// with the title and its boxes.
#pragma once

#include "platform/wm/WindowRecord.h"

class CFramePainter {
public:
    // The caption band below the top frame, in window coordinates; empty without a caption.
    static CRect CaptionBand(const WindowRecord& w);
    // A box of the caption: 0 is the rightmost (the close box when there is a system menu), 1 the
    // one to its left.
    static CRect CaptionBox(const WindowRecord& w, int indexFromRight);
    // WM_NCPAINT's default: draws everything of the window outside its client area.
    static void Paint(WindowRecord& w);
};
