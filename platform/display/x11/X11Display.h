// The screen as a real X display. Every top-level window that is shown gets one X window of its
// own, without the desktop's decorations (the layer draws the frames it wants itself), and the X
// window follows it: place, size, visibility, minimised state, stacking, title, the topmost band,
// the window region as the X window's shape and a layered window's alpha as its opacity. What
// the windows draw on their surface is sent to the X server whenever the loop runs dry; an
// exposure asks for the pixels again and invalidates what it uncovers. Where another client (the
// window manager) moves, minimises or restores an X window, or asks it to close, the window
// follows.
//
// The X connection is one of the loop's descriptors; its events become the same raw input the
// headless screen injects (mouse moves, presses and releases at screen points, keys, GBK text),
// so hit tests, capture, double clicks and focus work alike on both screens.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/display/Screen.h"

struct _XDisplay;
union _XEvent;
class CX11Window;
class CX11ForeignWindows;

class CX11Display : public IScreen {
public:
    static CX11Display& Instance();

    // Connects to the named display (NULL: DISPLAY) and takes over the screen size. False when
    // it does not open or offers no 24-bit true-colour visual.
    bool Open(const char* name);
    // Takes every X window down and disconnects; the windows stay, on the headless screen, which
    // is the current screen again.
    void Close();
    bool IsOpen() const { return m_display != nullptr; }

    // Brings every X window up to date, sends what was drawn and waits until the server has
    // taken it all. True when the server has answered with events since, for the loop to take.
    bool Flush() override;
    // A user sits at a real display.
    bool WaitsForUser() const override { return true; }

    // The X window of a top-level window, 0 while it has none.
    unsigned long WindowOf(HWND hwnd) const;
    // Whether the window's X window is mapped and has been exposed since.
    bool IsExposed(HWND hwnd) const;

    _XDisplay* Connection() const { return m_display; }
    unsigned long InternAtom(const char* name);
    bool HasShapes() const { return m_hasShapes; }
    // The visual and depth the X windows are made with.
    void* XVisual() const { return m_visual; }
    unsigned long Colormap() const { return m_colormap; }
    void* InputMethod() const { return m_inputMethod; }
    unsigned long CurrentCursor() const { return m_definedCursor; }
    // Whether a window manager runs on the screen now.
    bool HasWindowManager();
    // Whether the X window is one of the layer's own.
    bool OwnsWindow(unsigned long xid) const { return Find(xid) != nullptr; }

private:
    CX11Display();
    ~CX11Display();

    bool FindVisual();
    // The loop's idle turn: see CMessageLoop::SetIdleHandler.
    int Idle();
    // Handles every event the connection holds; true when one of them gave the loop work.
    bool Drain();
    bool Handle(_XEvent& event);
    bool HandleKey(CX11Window& window, _XEvent& event);
    void UpdateWindows();
    void Restack();
    // Whether another client changed the order of the mapped windows since they were last stacked.
    bool RestackedByOthers();
    void UpdateCursor();
    void UpdateActive();
    CX11Window* Find(unsigned long xid) const;

    _XDisplay* m_display = nullptr;
    int m_screen = 0;
    void* m_visual = nullptr;
    unsigned long m_colormap = 0;
    bool m_ownColormap = false;
    bool m_hasShapes = false;
    void* m_inputMethod = nullptr;
    int m_watch = 0;
    std::map<std::string, unsigned long> m_atoms;

    std::map<HWND, std::unique_ptr<CX11Window>> m_windows;
    std::vector<unsigned long> m_stacking;  // the mapped X windows, top first, as last stacked
    HCURSOR m_cursor = nullptr;
    std::map<unsigned, unsigned long> m_cursors;  // by cursor-font shape
    unsigned long m_definedCursor = 0;
    HWND m_active = nullptr;
    std::unique_ptr<CX11ForeignWindows> m_foreign;
};
