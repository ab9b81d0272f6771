#include "tests/app/process/ScreenProbe.h"

#include "platform/base/Gbk.h"

// Xlib last: its macros clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

CScreenProbe::~CScreenProbe() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
        XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previousHandler));
    }
}

bool CScreenProbe::Open(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (m_display == nullptr) {
        return false;
    }
    // Xlib's own handler would end the test's process.
    m_previousHandler = reinterpret_cast<void*>(XSetErrorHandler(&IgnoreError));
    return true;
}

std::vector<ShownWindow> CScreenProbe::Windows() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<ShownWindow> shown;
    XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(m_display, children[i], &a) != 0 && a.map_state == IsViewable) {
            shown.push_back(ShownWindow{children[i], CRect(a.x, a.y, a.x + a.width, a.y + a.height),
                                        Gbk::FromUtf8(Title(children[i]))});
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return shown;
}

std::optional<ShownWindow> CScreenProbe::Find(const std::string& title) const {
    for (const ShownWindow& w : Windows()) {
        if (w.title == title) {
            return w;
        }
    }
    return std::nullopt;
}

std::string CScreenProbe::Title(unsigned long xid) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(m_display, xid, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 256, False,
                       XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &count, &after, &data);
    std::string title = data != nullptr ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

COLORREF CScreenProbe::PixelAt(POINT point) const {
    XImage* image =
        XGetImage(m_display, DefaultRootWindow(m_display), point.x, point.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return CLR_INVALID;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void CScreenProbe::Click(POINT point) const {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), point.x, point.y, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XFlush(m_display);
}

void CScreenProbe::PressEnterAt(POINT point) const {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), point.x, point.y, CurrentTime);
    const KeyCode code = XKeysymToKeycode(m_display, XK_Return);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

void CScreenProbe::Sync() const {
    XSync(m_display, False);
}
