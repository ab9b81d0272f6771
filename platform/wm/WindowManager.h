// The window tree: creation and destruction, z-order, geometry, visibility and invalidation.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wm/HandleTable.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowRecord.h"

using WindowPtr = std::shared_ptr<WindowRecord>;

class CWindowManager {
public:
    static CWindowManager& Instance();

    WindowPtr Find(HWND hwnd) const { return m_handles.Find(hwnd); }
    bool IsLive(HWND hwnd) const { return m_handles.IsLive(hwnd); }

    HWND Create(const CREATESTRUCT& cs);
    bool Destroy(const WindowPtr& window);

    // Counts every change of where windows are, what they show and in what order: a clip worked
    // out at one count holds as long as the count stays.
    std::uint64_t Layout() const { return m_nLayout; }
    void LayoutChanged() { ++m_nLayout; }

    // Calls the window procedure. A window destroyed while one of its calls runs gets its
    // WM_NCDESTROY (after which its object may be deleted) when the outermost call returns.
    LRESULT Call(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Top-level windows in z-order, top first: the topmost band, then the normal band.
    const std::vector<WindowRecord*>& TopLevels() const { return m_topLevels; }
    static WindowRecord* Root(WindowRecord* window);
    static bool IsDescendant(const WindowRecord* window, const WindowRecord* ancestor);
    // WS_VISIBLE up to the top-level window and nothing on the way minimised: on the screen.
    static bool IsShown(const WindowRecord& window);
    static CPoint WindowOrigin(const WindowRecord& window);
    static CPoint ClientOrigin(const WindowRecord& window);
    static CRect ClientArea(const WindowRecord& window) {
        return CRect(0, 0, window.client.Width(), window.client.Height());
    }

    bool SetPos(const WindowPtr& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool Show(const WindowPtr& window, int command);
    // To the top of its band, the windows it owns above it.
    void BringToTop(WindowRecord& window);

    void Invalidate(WindowRecord& window, const CRect* rect, bool erase);
    void Validate(WindowRecord& window, const CRect* rect);
    // The first window, parents before children, that waits for painting; its pending frame is
    // painted (WM_NCPAINT) on the way, so what it returns waits for WM_PAINT.
    WindowRecord* TakeWindowToPaint();
    void PaintNow(const WindowPtr& window, bool children);
    HDC BeginPaint(const WindowPtr& window, PAINTSTRUCT& paint);

    WindowCreateHook SetCreateHook(WindowCreateHook hook);

private:
    void LinkTopLevel(WindowRecord& window, bool topmost);
    void UnlinkTopLevel(WindowRecord& window);
    void SetBand(WindowRecord& window, bool topmost);
    void PlaceAfter(WindowRecord& window, HWND insertAfter);
    void Unlink(WindowRecord& window);
    void Finish(WindowRecord& window);

    MINMAXINFO AskMinMaxInfo(const WindowPtr& window);
    void CalcClient(const WindowPtr& window, bool calcValidRects, const CRect& oldRect,
                    const CRect& oldClient);
    // Moves and sizes; sizeKind >= 0 forces WM_SIZE with that kind.
    void ApplyRect(const WindowPtr& window, const CRect& rect, bool redraw, bool frameChanged, int sizeKind);
    void SetVisible(const WindowPtr& window, bool visible);
    void Maximize(const WindowPtr& window);
    void Minimize(const WindowPtr& window);
    void Restore(const WindowPtr& window);
    void PaintFrame(const WindowPtr& window);

    CHandleTable m_handles;
    std::vector<WindowRecord*> m_topLevels;
    WindowCreateHook m_createHook = nullptr;
    std::atomic<std::uint64_t> m_nLayout{0};
};
