// What the layer keeps of one window. Records belong to the user-interface thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/gdi/RegionData.h"
#include "platform/gdi/Surface.h"
#include "platform/wm/UpdateRegion.h"
#include "platform/wm/WindowClassTable.h"

enum class WindowLife {
    Live,        // in the tree and reachable by its handle
    Destroying,  // DestroyWindow runs: WM_DESTROY is being delivered
    Dying,       // out of the tree; WM_NCDESTROY waits for its handlers to return
    Gone,        // WM_NCDESTROY delivered; only references held on the stack remain
};

enum class ShowState { Normal, Minimized, Maximized };

struct WindowRecord : std::enable_shared_from_this<WindowRecord> {
    HWND hwnd = nullptr;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;  // WS_EX_TOPMOST follows the band the window is in
    UINT id = 0;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;

    WindowRecord* parent = nullptr;       // WS_CHILD windows only
    HWND owner = nullptr;                 // top-level windows only
    std::vector<WindowRecord*> children;  // z-order, top first

    CRect rect;    // parent's client coordinates for a child, screen coordinates otherwise
    CRect client;  // the client area in window coordinates
    CString text;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;

    ShowState state = ShowState::Normal;
    CRect normalRect;  // where a minimised or maximised window returns to
    bool restoreToMaximized = false;

    // Top-level windows: what the window and its children draw on, the size of the window rectangle.
    std::shared_ptr<CSurface> surface;
    // The window's shape (SetWindowRgn) in window coordinates; none means the whole rectangle.
    std::optional<CRegionData> region;

    BYTE alpha = 255;
    COLORREF colorKey = 0;
    DWORD layeredFlags = 0;

    CUpdateRegion update;
    bool erasePending = false;
    bool framePending = false;

    int handlerDepth = 0;  // window-procedure calls of this window that have not returned
    WindowLife life = WindowLife::Live;

    bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
    bool HasFrame() const { return client != CRect(0, 0, rect.Width(), rect.Height()); }
    bool NeedsPaint() const { return !update.IsEmpty() || framePending; }
};
