// Device contexts on windows. Every top-level window has one surface the size of its window
// rectangle, which it and its children draw on. A window DC is that surface with the origin of the
// window's client area (or of the whole window) and a clip of what of the window is visible: cut
// to its ancestors' client areas and to every window region on the way up, less its children when
// it has WS_CLIPCHILDREN and less the siblings above it, at each level up, that has
// WS_CLIPSIBLINGS.
//
// The window tree belongs to the user-interface thread. A drawing thread that asks for a window's
// DC gets the surface and clip the UI thread last worked out for that window: the UI thread works
// them out whenever it makes a DC for the window, and again at every loop pass for the windows
// other threads draw on.
#pragma once

#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/wm/WindowRecord.h"

class CWindowDc {
public:
    // The surface of a top-level window, made at the window's size. A resized window gets a new
    // surface holding the old pixels at its top left; DCs handed out before keep the old one.
    static std::shared_ptr<CSurface> SurfaceOf(WindowRecord& topLevel);
    // What of the window may be drawn, in the coordinates of its top-level window's surface.
    static CRegionData VisibleRegion(const WindowRecord& window, bool clientOnly);
    // A DC on the window's client area (or whole window), cut further to extra (in client or
    // window coordinates) when it is given. UI thread.
    static HDC Create(WindowRecord& window, bool clientOnly, const CRegionData* extra = nullptr);
    // GetDC from any thread; NULL for a window the UI thread never made a DC for.
    static HDC ForClient(HWND hwnd);
    // UI thread, at every loop pass: works out again the DCs other threads draw with.
    static void Refresh();
    // Whether another thread has drawn on a window that still lives: its pixels may change
    // while the loop waits.
    static bool DrawnByOtherThreads();
};
