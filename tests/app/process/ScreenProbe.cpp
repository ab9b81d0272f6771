/*
 * Connects to an X server as a client of its own, reads windows and pixels from the root window,
 * and injects pointer and key events through XTest. Open has to succeed before the other methods
 * are used, since they work on its connection. The reading methods wait for the server's answer,
 * whereas the clicking and typing ones only send their requests, so Sync is what tells a caller
 * that the server has taken them. Window titles arrive in UTF-8 and are compared in GBK.
 */
#include "tests/app/process/ScreenProbe.h"

#include "platform/base/Gbk.h"

// Xlib last: its macros clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Returning lets Xlib carry on, and the failed call then reports through its own result, such as
// the 0 of XGetWindowAttributes for a window that has just gone.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

// The handler belongs to the whole process, so it is put back, but only after the connection is
// closed: errors still under way at the close then reach IgnoreError. After a failed Open there is
// nothing to undo.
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
        // A window destroyed since the list was taken gives 0 here and is skipped.
        if (XGetWindowAttributes(m_display, children[i], &a) != 0 && a.map_state == IsViewable) {
            // Position is relative to the parent, here the root, so it is already in screen
            // coordinates. A 300 x 200 window at (10, 20) becomes (10, 20, 310, 220).
            shown.push_back(ShownWindow{children[i], CRect(a.x, a.y, a.x + a.width, a.y + a.height),
                                        Gbk::FromUtf8(Title(children[i]))});
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return shown;
}

// Takes a fresh list at each call, so it can be polled; of several windows with the same title the
// lowest one is returned.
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
    // The length is counted in units of four bytes, so 256 reads up to 1024 bytes of title. A
    // window without the property gives an empty title.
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
    // The pixel is read as 0xRRGGBB, while COLORREF keeps red in its low byte: 0x01FE03 becomes
    // RGB(1, 254, 3).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

std::shared_ptr<CSurface> CScreenProbe::Grab(const CRect& rect) const {
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rect.left, rect.top,
                              static_cast<unsigned>(rect.Width()), static_cast<unsigned>(rect.Height()),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return nullptr;
    }
    auto picture = CSurface::Create(rect.Width(), rect.Height(), false);
    // Without a surface the loop is skipped, and the image is still freed below.
    for (int y = 0; picture != nullptr && y < rect.Height(); ++y) {
        CSurface::Pixel* row = picture->Row(y);
        for (int x = 0; x < rect.Width(); ++x) {
            // Only the 24 colour bits are kept, so that a pixel can be compared with kUnpainted.
            row[x] = static_cast<CSurface::Pixel>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return picture;
}

void CScreenProbe::Raise(unsigned long xid) const {
    // Set before the clearing, which fills with the window's current background; its zero width
    // and height reach to the window's edges.
    XSetWindowBackground(m_display, xid, kUnpainted);
    XRaiseWindow(m_display, xid);
    // The clearing asks the program to paint the whole window again.
    XClearArea(m_display, xid, 0, 0, 0, 0, True);
    XSync(m_display, False);
}

void CScreenProbe::TypeAt(POINT point, const std::string& text) const {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), point.x, point.y, CurrentTime);
    // Every character on a key of its own before the first is typed: a program reads the key map
    // when it is told of a change, so a key changed again in between would give it the later one.
    std::vector<KeyCode> codes;
    for (char32_t c : Gbk::ToUtf32(text)) {
        // ASCII characters are their own key symbols; others are the code point with 0x01000000
        // added, so U+4E2D becomes 0x01004E2D.
        const KeySym sym = c < 0x80 ? static_cast<KeySym>(c) : static_cast<KeySym>(0x01000000 | c);
        KeyCode code = XKeysymToKeycode(m_display, sym);
        if (code == 0) {
            int low = 0;
            int high = 0;
            XDisplayKeycodes(m_display, &low, &high);
            int perCode = 0;
            KeySym* map = XGetKeyboardMapping(m_display, static_cast<KeyCode>(low), high - low + 1, &perCode);
            // A key code is spare when all its perCode entries are empty. With low 8 and perCode
            // 7, the entries of key 10 start at (10 - 8) * 7 = 14. The map is read anew for each
            // character that needs a key, so a code given out before no longer counts as spare.
            for (int k = high; k >= low && code == 0; --k) {
                bool empty = true;
                for (int i = 0; i < perCode; ++i) {
                    empty = empty && map[(k - low) * perCode + i] == NoSymbol;
                }
                if (empty) {
                    KeySym one = sym;
                    XChangeKeyboardMapping(m_display, k, 1, &one, 1);
                    code = static_cast<KeyCode>(k);
                }
            }
            XFree(map);
            XSync(m_display, False);
        }
        // A character for which no spare key was left adds 0, which the typing loop passes over.
        codes.push_back(code);
    }
    for (KeyCode code : codes) {
        if (code != 0) {
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        }
    }
    XFlush(m_display);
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

// False keeps the events already queued on this connection.
void CScreenProbe::Sync() const {
    XSync(m_display, False);
}
