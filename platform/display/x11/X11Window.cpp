/*
 * Mirrors one window record onto an X window by comparing the record with remembered values and
 * sending requests for the differences. Update handles the window's attributes and ends with the
 * map state, while Push handles the pixels, comparing the surface with m_sent. Changes coming from
 * the server enter through Exposed and the three ...ByOthers methods, which adjust the same
 * remembered values so that the next Update does not undo or repeat them. Request serials stored
 * by SetGeometry and SetState tell events older than the latest request from those that count.
 */
#include "platform/display/x11/X11Window.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/display/x11/X11Display.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"

// Xlib last: its macros (None, Status, Bool...) would clash with the layer's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

// StructureNotifyMask brings the map, unmap and configure events that the ...ByOthers methods
// judge, and ExposureMask the areas for Exposed.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                            StructureNotifyMask | FocusChangeMask;

// _NET_WM_STATE client messages.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kSourceApplication = 1;

// The motif hints' flag that says their decorations field counts; that field stays 0: none.
constexpr unsigned long kMotifDecorationsFlag = 2;

// X rejects a window of zero width or height with a BadValue error, so an empty rectangle is sent
// as one pixel. m_rect still keeps the real one.
int Width(const CRect& rect) {
    return std::max<int>(rect.Width(), 1);
}

int Height(const CRect& rect) {
    return std::max<int>(rect.Height(), 1);
}

}  // namespace

// Creates the window and sets everything a window manager reads at the first map: decorations,
// hints, close protocol and size limits. The window stays withdrawn until Update calls SetState.
CX11Window::CX11Window(CX11Display& display, const WindowRecord& window)
    : m_display(display), m_hwnd(window.hwnd), m_rect(window.rect) {
    Display* dpy = display.Connection();
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the surface paints every pixel: no flash of a background
    // Border pixel and colormap must be given explicitly: if the visual or depth differs from the
    // root's, inheriting them makes XCreateWindow fail with BadMatch.
    attributes.border_pixel = 0;
    attributes.colormap = display.Colormap();
    attributes.event_mask = kEventMask;
    attributes.cursor = display.CurrentCursor();
    m_id = XCreateWindow(dpy, DefaultRootWindow(dpy), m_rect.left, m_rect.top, Width(m_rect), Height(m_rect),
                         0, 24, InputOutput, static_cast<Visual*>(display.XVisual()),
                         CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWCursor, &attributes);
    m_gc = XCreateGC(dpy, m_id, 0, nullptr);

    // Xlib takes property data of format 32 as an array of longs, even where a long has 64 bits,
    // so this must not become an array of 32-bit integers.
    unsigned long motif[5] = {kMotifDecorationsFlag, 0, 0, 0, 0};
    Atom motifHints = display.InternAtom("_MOTIF_WM_HINTS");
    XChangeProperty(dpy, m_id, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(motif), 5);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(dpy, m_id, &hints);
    XClassHint classHint{const_cast<char*>("tarvik"), const_cast<char*>("Tarvik")};
    XSetClassHint(dpy, m_id, &classHint);
    // With this protocol set, a close request arrives as a client message; without it a window
    // manager may cut the whole connection, and every window with it.
    Atom deleteWindow = display.InternAtom("WM_DELETE_WINDOW");
    XSetWMProtocols(dpy, m_id, &deleteWindow, 1);
    SetGeometry(m_rect);

    if (display.InputMethod() != nullptr) {
        m_inputContext = XCreateIC(static_cast<XIM>(display.InputMethod()), XNInputStyle,
                                   XIMPreeditNothing | XIMStatusNothing, XNClientWindow, m_id, XNFocusWindow,
                                   m_id, nullptr);
        // The input method may need event types beyond kEventMask to do its work. XGetICValues
        // returns null on success.
        long filterMask = 0;
        if (m_inputContext != nullptr &&
            XGetICValues(static_cast<XIC>(m_inputContext), XNFilterEvents, &filterMask, nullptr) == nullptr) {
            // XSelectInput replaces the mask instead of adding to it, so the window's own events
            // have to be named again.
            XSelectInput(dpy, m_id, kEventMask | filterMask);
        }
    }
}

// Needs the connection still open. The input context goes first because it refers to the X window.
CX11Window::~CX11Window() {
    Display* dpy = m_display.Connection();
    if (m_inputContext != nullptr) {
        XDestroyIC(static_cast<XIC>(m_inputContext));
    }
    XFreeGC(dpy, static_cast<GC>(m_gc));
    XDestroyWindow(dpy, m_id);
}

// The order matters: geometry comes before the shape, which is clipped to m_rect, and the map
// state comes last, so that a window being mapped already carries its title, place and topmost
// property.
void CX11Window::Update(const WindowRecord& w, unsigned long ownerId) {
    Display* dpy = m_display.Connection();
    // The hint is sent once, with the first owner that has an X window; while ownerId is 0 each
    // later call tries again.
    if (!m_ownerSet && ownerId != 0) {
        XSetTransientForHint(dpy, m_id, ownerId);
        m_ownerSet = true;
    }
    if (w.rect != m_rect) {
        SetGeometry(w.rect);
    }
    if (w.text != m_title) {
        SetTitle(w.text);
    }
    bool topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
    if (topmost != m_topmost) {
        SetTopmost(topmost);
    }
    // The alpha counts only with both the layered style and LWA_ALPHA; in any other case the
    // window is opaque, 255.
    bool blended = (w.exStyle & WS_EX_LAYERED) != 0 && (w.layeredFlags & LWA_ALPHA) != 0;
    BYTE opacity = blended ? w.alpha : 255;
    if (opacity != m_opacity) {
        SetOpacity(opacity);
    }
    if (w.region != m_shape && m_display.HasShapes()) {
        SetShape(w.region);
    }
    MapState state = MapState::Withdrawn;
    if (CWindowManager::IsShown(w) && !w.rect.IsRectEmpty()) {
        state = MapState::Mapped;
    } else if ((w.style & WS_VISIBLE) != 0 && w.state == ShowState::Minimized) {
        state = MapState::Iconic;
    }
    if (state != m_state) {
        SetState(state);
    }
}

void CX11Window::SetGeometry(const CRect& rect) {
    Display* dpy = m_display.Connection();
    // NextRequest is read before the move is issued and so gives the move's own serial. If that is
    // 500, a configure event carrying 499 describes an older place, and MovedByOthers drops it.
    m_geometrySerial = NextRequest(dpy);
    XMoveResizeWindow(dpy, m_id, rect.left, rect.top, Width(rect), Height(rect));
    // Placed where the program says, at the size it says: the user does not resize these windows.
    XSizeHints* size = XAllocSizeHints();
    if (size != nullptr) {
        // Equal minimum and maximum sizes are what tell a window manager that the window is fixed;
        // they must be renewed with every size change or it might hold the window to the old one.
        size->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
        size->x = rect.left;
        size->y = rect.top;
        size->width = size->min_width = size->max_width = Width(rect);
        size->height = size->min_height = size->max_height = Height(rect);
        XSetWMNormalHints(dpy, m_id, size);
        XFree(size);
    }
    m_rect = rect;
}

// The length is passed along with the bytes, so an empty title sets an empty property. Both names
// get the same UTF-8 bytes, for window managers that read only one of them.
void CX11Window::SetTitle(const CString& text) {
    Display* dpy = m_display.Connection();
    std::string utf8 = Gbk::ToUtf8(std::string_view(text.GetString(), text.GetLength()));
    Atom type = m_display.InternAtom("UTF8_STRING");
    auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    XChangeProperty(dpy, m_id, m_display.InternAtom("_NET_WM_NAME"), type, 8, PropModeReplace, bytes,
                    static_cast<int>(utf8.size()));
    XChangeProperty(dpy, m_id, XA_WM_NAME, type, 8, PropModeReplace, bytes, static_cast<int>(utf8.size()));
    m_title = text;
}

// Asks the window manager to change the state of a window it manages. The second property field,
// l[2], stays 0, meaning that only one state changes.
void CX11Window::ChangeWmState(bool add, unsigned long property) {
    Display* dpy = m_display.Connection();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_id;
    event.xclient.message_type = m_display.InternAtom("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? kStateAdd : kStateRemove;
    event.xclient.data.l[1] = static_cast<long>(property);
    event.xclient.data.l[3] = kSourceApplication;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void CX11Window::SetTopmost(bool topmost) {
    Display* dpy = m_display.Connection();
    Atom above = m_display.InternAtom("_NET_WM_STATE_ABOVE");
    if (m_state == MapState::Withdrawn || !m_display.HasWindowManager()) {
        // The window manager reads the state when the window is mapped; without one the window
        // keeps its state itself.
        Atom netState = m_display.InternAtom("_NET_WM_STATE");
        // Replacing or deleting the property drops the whole state list, which works because the
        // topmost state is the only one this class puts there.
        if (topmost) {
            XChangeProperty(dpy, m_id, netState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&above), 1);
        } else {
            XDeleteProperty(dpy, m_id, netState);
        }
    } else {
        ChangeWmState(topmost, above);
    }
    m_topmost = topmost;
}

void CX11Window::SetOpacity(BYTE alpha) {
    Display* dpy = m_display.Connection();
    Atom opacity = m_display.InternAtom("_NET_WM_WINDOW_OPACITY");
    if (alpha == 255) {
        XDeleteProperty(dpy, m_id, opacity);
    } else {
        // Repeats the byte across 32 bits to scale 0..255 to the property's full range: 128 gives
        // 0x80808080, and 255 would give 0xFFFFFFFF. Opaque is expressed by having no property at
        // all.
        unsigned long value = 0x01010101UL * alpha;
        XChangeProperty(dpy, m_id, opacity, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
    m_opacity = alpha;
}

void CX11Window::SetShape(const std::optional<CRegionData>& region) {
    Display* dpy = m_display.Connection();
    if (!region.has_value()) {
        XShapeCombineMask(dpy, m_id, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        // Clipped to the window's size, then narrowed to the 16-bit fields of XRectangle. YXBanded
        // promises the server rectangles sorted by row and then by column, so ForEachRectIn has to
        // deliver them in that order.
        std::vector<XRectangle> rects;
        region->ForEachRectIn(RECT{0, 0, Width(m_rect), Height(m_rect)}, [&](const RECT& rc) {
            rects.push_back(XRectangle{static_cast<short>(rc.left), static_cast<short>(rc.top),
                                       static_cast<unsigned short>(rc.right - rc.left),
                                       static_cast<unsigned short>(rc.bottom - rc.top)});
        });
        // An empty list makes the window all hole, as an empty region should.
        XShapeCombineRectangles(dpy, m_id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                ShapeSet, YXBanded);
    }
    m_shape = region;
}

void CX11Window::SetState(MapState state) {
    Display* dpy = m_display.Connection();
    // Taken before any request of this change, so events caused by the change carry this serial or
    // a later one, and earlier events compare lower.
    m_stateSerial = NextRequest(dpy);
    switch (state) {
        case MapState::Mapped:
            XMapWindow(dpy, m_id);
            break;
        case MapState::Iconic:
            if (!m_display.HasWindowManager()) {
                // Nobody would keep an icon: the window just leaves the screen.
                XUnmapWindow(dpy, m_id);
            } else if (m_state == MapState::Mapped) {
                XIconifyWindow(dpy, m_id, DefaultScreen(dpy));
            } else {
                // A withdrawn window cannot be iconified directly: it is mapped with IconicState
                // as its initial state, and the window manager then starts it as an icon.
                XWMHints hints{};
                hints.flags = InputHint | StateHint;
                hints.input = True;
                hints.initial_state = IconicState;
                XSetWMHints(dpy, m_id, &hints);
                XMapWindow(dpy, m_id);
            }
            break;
        case MapState::Withdrawn:
            // Unlike a plain unmap, this also sends the root a synthetic unmap event, so a window
            // manager lets go of an iconic window that is already unmapped.
            XWithdrawWindow(dpy, m_id, DefaultScreen(dpy));
            break;
    }
    // Takes back the iconic initial state; otherwise a window withdrawn from there would come up
    // as an icon at its next map.
    if (state != MapState::Iconic && m_state == MapState::Iconic) {
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = True;
        hints.initial_state = NormalState;
        XSetWMHints(dpy, m_id, &hints);
    }
    m_state = state;
    // The server does not keep the contents of an unmapped window, so the window counts as exposed
    // only after a new exposure.
    m_exposed = false;
}

bool CX11Window::MappedByOthers(unsigned long serial) {
    if (serial < m_stateSerial) {
        return false;  // an answer to a request this window has overtaken since
    }
    // Mapped already means that SetState asked for it and this is the answer. From Iconic or
    // Withdrawn another client did it, for example by restoring the icon; the state is then taken
    // over so that Update does not map again.
    bool ours = m_state == MapState::Mapped;
    m_state = MapState::Mapped;
    m_exposed = false;
    return !ours;
}

// Waits for the server's answer to a property request, but only when the event is current and the
// window was thought mapped.
bool CX11Window::UnmappedByOthers(unsigned long serial) {
    if (serial < m_stateSerial || m_state != MapState::Mapped) {
        return false;
    }
    // Only the window manager's iconic state counts; it may unmap a window for other reasons.
    Display* dpy = m_display.Connection();
    Atom wmState = m_display.InternAtom("WM_STATE");
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool iconic = false;
    // A length of 1 reads just the first field of WM_STATE, the state itself. As with all format
    // 32 data, Xlib delivers it as a long.
    if (XGetWindowProperty(dpy, m_id, wmState, 0, 1, False, wmState, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        iconic = format == 32 && count == 1 && *reinterpret_cast<long*>(data) == IconicState;
    }
    if (data != nullptr) {
        XFree(data);
    }
    // With Iconic recorded here, an Update with a minimised record finds nothing to send. For
    // other unmaps the state remains Mapped and the caller gets false.
    if (iconic) {
        m_state = MapState::Iconic;
    }
    return iconic;
}

bool CX11Window::MovedByOthers(unsigned long serial, POINT position) {
    if (serial < m_geometrySerial || CPoint(position) == m_rect.TopLeft()) {
        return false;
    }
    // Only the position is taken over; the size stays. Once the record has the same rectangle,
    // Update sees no difference and does not move the window again.
    m_rect.MoveToXY(position.x, position.y);
    return true;
}

void CX11Window::SetCursor(unsigned long cursor) {
    XDefineCursor(m_display.Connection(), m_id, cursor);
}

// Areas add up to one bounding rectangle until Push sends it: (0,0)-(10,10) and (90,90)-(100,100)
// become (0,0)-(100,100). That can send too much, but never too little.
void CX11Window::Exposed(const CRect& area) {
    m_exposed = true;
    if (m_damage.IsRectEmpty()) {
        m_damage = area;
    } else {
        m_damage.UnionRect(m_damage, area);
    }
}

// Leaves m_damage untouched when the window is not mapped or has no surface, so the exposed area
// is still due at a later call.
void CX11Window::Push(WindowRecord& w) {
    if (!IsMapped()) {
        return;
    }
    std::shared_ptr<CSurface> surface = CWindowDc::SurfaceOf(w);
    if (surface == nullptr || surface->Width() == 0 || surface->Height() == 0) {
        return;
    }
    const int width = surface->Width();
    const int height = surface->Height();
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        // The zeros are not what the server shows, and a surface pixel of 0 would compare equal to
        // them. Marking the whole surface as damaged sends every pixel regardless.
        m_sent.assign(static_cast<std::size_t>(width) * height, 0);
        m_damage = CRect(0, 0, width, height);
    }
    CRect damage;
    damage.IntersectRect(m_damage, CRect(0, 0, width, height));
    m_damage.SetRectEmpty();

    // Rows that changed, gathered into bands of neighbouring rows with the span they cover.
    std::vector<CRect> bands;
    {
        // The lock covers only comparing and copying. Sending reads m_sent, so the surface is free
        // again before the X requests are made.
        CSurfaceLock lock(surface.get());
        for (int y = 0; y < height; ++y) {
            const CSurface::Pixel* row = surface->Row(y);
            std::uint32_t* sent = m_sent.data() + static_cast<std::size_t>(y) * width;
            // Starts as an empty span, left beyond right, so that min and max can widen it. With a
            // width of 100, damage over 25..40 and changed pixels 20..29, the row's span becomes
            // 20..40.
            int left = width;
            int right = 0;
            if (y >= damage.top && y < damage.bottom) {
                left = damage.left;
                right = damage.right;
            }
            // Besides skipping equal rows quickly, this guarantees a differing pixel, which is
            // what stops the two loops below; they have no bounds check of their own.
            if (std::memcmp(row, sent, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) != 0) {
                int first = 0;
                while (row[first] == sent[first]) {
                    ++first;
                }
                int last = width;
                while (row[last - 1] == sent[last - 1]) {
                    --last;
                }
                left = std::min(left, first);
                right = std::max(right, last);
            }
            if (left >= right) {
                continue;
            }
            // From here on m_sent holds what the server will have after the XPutImage calls, and
            // those read their pixels from it.
            std::copy(row + left, row + right, sent + left);
            // Row 5 with 10..20 and row 6 with 15..40 join into columns 10..40, rows 5 to 6. The
            // extra pixels of row 5 are harmless, because m_sent already matches the server there.
            if (!bands.empty() && bands.back().bottom == y) {
                CRect& band = bands.back();
                band.left = std::min<int>(band.left, left);
                band.right = std::max<int>(band.right, right);
                band.bottom = y + 1;
            } else {
                bands.emplace_back(left, y, right, y + 1);
            }
        }
    }
    if (bands.empty()) {
        return;
    }
    Display* dpy = m_display.Connection();
    // The image only describes m_sent, without copying it: 32 bits per pixel and width * 4 bytes
    // per row, with no padding between rows.
    XImage* image = XCreateImage(dpy, static_cast<Visual*>(m_display.XVisual()), 24, ZPixmap, 0,
                                 reinterpret_cast<char*>(m_sent.data()), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, width * 4);
    if (image == nullptr) {
        return;
    }
    // The pixels lie in this machine's order; Xlib swaps them if the server wants another.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // Source and target positions are the same, since surface coordinates are also the X window's
    // coordinates.
    for (const CRect& band : bands) {
        XPutImage(dpy, m_id, static_cast<GC>(m_gc), image, band.left, band.top, band.left, band.top,
                  static_cast<unsigned>(band.Width()), static_cast<unsigned>(band.Height()));
    }
    // XDestroyImage frees whatever data points to, and this memory belongs to the m_sent vector.
    image->data = nullptr;  // the pixels are this window's
    XDestroyImage(image);
}
