/*
 * Answers GetSystemMetrics from fixed sizes and a screen size that SetScreenSize can change, and
 * works out window frames from the same constants. DefaultFrameInsets starts from OuterFrameSize,
 * then adds the caption and the inner edges. Sharing the constants keeps the reported metrics and
 * the computed insets in step.
 */
#include "platform/wm/ScreenMetrics.h"

#include <atomic>

namespace {

// Atomic, so threads may read the size without a lock while another sets it.
std::atomic<int> g_screenWidth{1024};
std::atomic<int> g_screenHeight{768};

constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kThickFrame = 4;
constexpr int kEdge = 2;
constexpr int kCaption = 20;
constexpr int kScrollBar = 16;
constexpr int kDoubleClickBox = 4;
constexpr int kMinTrackWidth = 112;
constexpr int kMinTrackHeight = kCaption + 2 * kThickFrame;

}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return g_screenWidth.load();
        case SM_CYSCREEN:
            return g_screenHeight.load();
        case SM_CYCAPTION:
            return kCaption;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return kBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return kDialogFrame;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return kThickFrame;
        case SM_CXVSCROLL:
        case SM_CYVSCROLL:
            return kScrollBar;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return kEdge;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return kDoubleClickBox;
        case SM_CXMINTRACK:
            return kMinTrackWidth;
        case SM_CYMINTRACK:
            return kMinTrackHeight;
        // The largest window may exceed the screen by a thick frame on each side: 1024 + 2 * 4 =
        // 1032.
        case SM_CXMAXTRACK:
            return g_screenWidth.load() + 2 * kThickFrame;
        case SM_CYMAXTRACK:
            return g_screenHeight.load() + 2 * kThickFrame;
        default:
            return 0;
    }
}

void SetScreenSize(int cx, int cy) {
    // Zero and negative sizes become 1, so the screen is never empty.
    g_screenWidth.store(cx > 0 ? cx : 1);
    g_screenHeight.store(cy > 0 ? cy : 1);
}

CSize OuterFrameSize(DWORD style, DWORD exStyle) {
    // The widest frame is tested first and only one applies. WS_CAPTION includes the WS_DLGFRAME
    // bit, so a captioned window without a thick frame gets the dialog frame of 3.
    if ((style & WS_THICKFRAME) != 0) {
        return CSize(kThickFrame, kThickFrame);
    }
    if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        return CSize(kDialogFrame, kDialogFrame);
    }
    if ((style & WS_BORDER) != 0) {
        return CSize(kBorder, kBorder);
    }
    return CSize(0, 0);
}

CRect DefaultFrameInsets(DWORD style, DWORD exStyle) {
    CSize frame = OuterFrameSize(style, exStyle);
    CRect insets(frame.cx, frame.cy, frame.cx, frame.cy);
    if (HasCaption(style)) {
        insets.top += kCaption;
    }
    // Both edges can apply together, giving 2 + 1 = 3. A captioned thick frame with
    // WS_EX_CLIENTEDGE alone ends at 4 + 2 = 6 on the left, right and bottom and 4 + 20 + 2 = 26
    // on top.
    int edge = (exStyle & WS_EX_CLIENTEDGE) != 0 ? kEdge : 0;
    edge += (exStyle & WS_EX_STATICEDGE) != 0 ? kBorder : 0;
    insets.left += edge;
    insets.top += edge;
    insets.right += edge;
    insets.bottom += edge;
    return insets;
}
