/*
 * Turns window titles into small handles and the handles back into X windows, so that callers can
 * show or raise windows the layer did not create. Find is the one method that adds to m_found, and
 * a handle is an index into that vector plus a base. Show and Activate resolve it through WindowOf
 * and return false when it has no entry. Where a window manager runs, maximising and activating go
 * through a client message built by SendState; otherwise they are done by direct X requests.
 */
#include "platform/display/x11/X11ForeignWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/display/x11/X11Display.h"

namespace {

// Handles of other programs' windows: from here up, below the layer's own.
constexpr std::uintptr_t kFirstHandle = 0x100;
// Keeps every handle within 16 bits: 0x10000 - 0x100 leaves 65280 of them, and the last index,
// 65279, becomes 0xFFFF.
constexpr std::size_t kMaxHandles = 0x10000 - kFirstHandle;

// The length 1024 counts 32-bit units, so up to 4096 bytes of the title are read. A property that
// is absent, empty or of another type leads to WM_NAME, whose bytes are taken as they are.
std::string TitleOf(Display* dpy, Window xid, Atom netName, Atom utf8) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, xid, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && type == utf8 && format == 8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    // Xlib can hand back a buffer even when the type did not match, so it is freed outside the
    // test above.
    if (data != nullptr) {
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(dpy, xid, &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// XQueryTree lists children bottom first, and that order is kept here. A failed query and a window
// without children both give an empty vector.
std::vector<Window> Children(Display* dpy, Window parent) {
    Window root = 0;
    Window up = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> children;
    if (XQueryTree(dpy, parent, &root, &up, &list, &count) != 0 && list != nullptr) {
        children.assign(list, list + count);
        XFree(list);
    }
    return children;
}

}  // namespace

// The GBK title is converted to UTF-8 once and must then match exactly. Each root child is tried
// before its own children, one level deep, and the first match ends the search.
HWND CX11ForeignWindows::Find(const char* title) {
    CX11Display& x = CX11Display::Instance();
    Display* dpy = x.Connection();
    if (dpy == nullptr || title == nullptr || *title == '\0') {
        return nullptr;
    }
    const std::string wanted = Gbk::ToUtf8(title);
    const Atom netName = x.InternAtom("_NET_WM_NAME");
    const Atom utf8 = x.InternAtom("UTF8_STRING");
    // Top first, as the user sees them; a window manager's frames hold the programs' windows.
    std::vector<Window> top = Children(dpy, DefaultRootWindow(dpy));
    std::reverse(top.begin(), top.end());
    for (Window candidate : top) {
        std::vector<Window> tried{candidate};
        for (Window inner : Children(dpy, candidate)) {
            tried.push_back(inner);
        }
        for (Window xid : tried) {
            if (x.OwnsWindow(xid) || TitleOf(dpy, xid, netName, utf8) != wanted) {
                continue;
            }
            // A window found again gets its earlier handle, since entries keep their index until
            // Forget. The third distinct window has index 2 and so the handle 0x102.
            auto it = std::find(m_found.begin(), m_found.end(), xid);
            if (it == m_found.end()) {
                if (m_found.size() >= kMaxHandles) {
                    return nullptr;
                }
                m_found.push_back(xid);
                it = m_found.end() - 1;
            }
            return reinterpret_cast<HWND>(kFirstHandle + static_cast<std::uintptr_t>(it - m_found.begin()));
        }
    }
    return nullptr;
}

unsigned long CX11ForeignWindows::WindowOf(HWND hwnd) const {
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    // The lower bound is tested first because the subtraction is unsigned and would wrap for a
    // smaller value. Handle 0x105 needs at least six entries.
    if (value < kFirstHandle || value - kFirstHandle >= m_found.size()) {
        return 0;
    }
    return m_found[value - kFirstHandle];
}

// The event goes to the root window with the substructure masks, which is where a window manager
// listens; xid only names the window concerned. Data fields not set here stay 0.
void CX11ForeignWindows::SendState(unsigned long xid, const char* message, long a, long b, long c) {
    CX11Display& x = CX11Display::Instance();
    Display* dpy = x.Connection();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = x.InternAtom(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool CX11ForeignWindows::Show(HWND hwnd, int command) {
    CX11Display& x = CX11Display::Instance();
    Display* dpy = x.Connection();
    const Window xid = WindowOf(hwnd);
    if (dpy == nullptr || xid == 0) {
        return false;
    }
    switch (command) {
        case SW_HIDE:
            XUnmapWindow(dpy, xid);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            XIconifyWindow(dpy, xid, DefaultScreen(dpy));
            break;
        case SW_SHOWMAXIMIZED:
            // Mapped before the state is requested, because a window manager takes _NET_WM_STATE
            // messages for windows it already manages.
            XMapRaised(dpy, xid);
            if (x.HasWindowManager()) {
                constexpr long kAdd = 1;
                SendState(xid, "_NET_WM_STATE", kAdd,
                          static_cast<long>(x.InternAtom("_NET_WM_STATE_MAXIMIZED_VERT")),
                          static_cast<long>(x.InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ")));
            } else {
                XMoveResizeWindow(dpy, xid, 0, 0,
                                  static_cast<unsigned>(DisplayWidth(dpy, DefaultScreen(dpy))),
                                  static_cast<unsigned>(DisplayHeight(dpy, DefaultScreen(dpy))));
            }
            break;
        default:
            XMapWindow(dpy, xid);
            break;
    }
    // Without this the requests could sit in Xlib's buffer until something else flushes it.
    XFlush(dpy);
    return true;
}

bool CX11ForeignWindows::Activate(HWND hwnd) {
    CX11Display& x = CX11Display::Instance();
    Display* dpy = x.Connection();
    const Window xid = WindowOf(hwnd);
    if (dpy == nullptr || xid == 0) {
        return false;
    }
    XRaiseWindow(dpy, xid);
    if (x.HasWindowManager()) {
        constexpr long kFromPager = 2;
        SendState(xid, "_NET_ACTIVE_WINDOW", kFromPager, CurrentTime, 0);
    } else {
        // The server answers a focus request for a window that is not viewable with a BadMatch
        // error, so the map state is asked first.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(dpy, xid, &attributes) != 0 && attributes.map_state == IsViewable) {
            XSetInputFocus(dpy, xid, RevertToParent, CurrentTime);
        }
    }
    XFlush(dpy);
    return true;
}
