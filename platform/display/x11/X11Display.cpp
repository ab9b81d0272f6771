/*
 * Connects the window manager's top-level windows to an X server in both directions. Open hooks
 * the connection into the message loop, which calls Drain when data arrives and Idle when it has
 * nothing else to do. Drain passes events to Handle, which queues input or calls window functions;
 * Idle then carries the resulting state out as X windows, stacking, cursor, activation and pixels.
 * m_windows maps an HWND to its X window, and m_stacking holds X ids, top first, as last sent or
 * seen. Close takes the hooks out again before it ends the connection.
 */
#include "platform/display/x11/X11Display.h"

#include <poll.h>

#include <clocale>
#include <set>

#include "platform/base/DebugOutput.h"
#include "platform/base/Gbk.h"
#include "platform/display/x11/X11ForeignWindows.h"
#include "platform/display/x11/X11Window.h"
#include "platform/wm/InputManager.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowDc.h"

// Xlib last: its macros (None, Status, Bool...) would clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace {

// How often the screen is brought up to date while other threads draw and the loop waits.
constexpr int kOtherThreadsFrameMs = 40;

// Red in the high byte, blue in the low one: FindVisual turns down a visual with any other layout.
constexpr unsigned long kPixelRed = 0xFF0000;
constexpr unsigned long kPixelGreen = 0x00FF00;
constexpr unsigned long kPixelBlue = 0x0000FF;

// _NET_ACTIVE_WINDOW: the request comes from an application.
constexpr long kSourceApplication = 1;

// Replaces Xlib's default handler, which ends the program on a protocol error. Requests are
// asynchronous, so an error can turn up here well after the call that caused it. Xlib ignores the
// returned value.
int LogXError(Display* display, XErrorEvent* error) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    OutputDebugString("X error: ");
    OutputDebugString(text);
    OutputDebugString("\n");
    return 0;
}

// Names the keys that are queued as virtual keys; 0 sends HandleKey on to its text path.
// XK_ISO_Left_Tab is what Shift+Tab commonly gives under X, so it has to count as Tab too.
UINT VirtualKeyOf(KeySym sym) {
    switch (sym) {
        case XK_Return:
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_Escape:
            return VK_ESCAPE;
        case XK_BackSpace:
            return VK_BACK;
        case XK_Tab:
        case XK_ISO_Left_Tab:
            return VK_TAB;
        case XK_Left:
        case XK_KP_Left:
            return VK_LEFT;
        case XK_Up:
        case XK_KP_Up:
            return VK_UP;
        case XK_Right:
        case XK_KP_Right:
            return VK_RIGHT;
        case XK_Down:
        case XK_KP_Down:
            return VK_DOWN;
        default:
            return 0;
    }
}

// Keysyms of the form 0x01000000 + code point name a Unicode character directly.
constexpr KeySym kUnicodeKeysym = 0x01000000;

// Text without the control characters that Ctrl combinations produce.
std::u16string Printable(std::u16string text) {
    // Ctrl+A, for example, arrives as the character 0x01 and is dropped here, as is the 0x7F that
    // the Delete key yields.
    std::erase_if(text, [](char16_t c) { return c < 0x20 || c == 0x7F; });
    return text;
}

}  // namespace

CX11Display& CX11Display::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* display = new CX11Display;
    return *display;
}

CX11Display::CX11Display() : m_foreign(std::make_unique<CX11ForeignWindows>()) {}

CX11Display::~CX11Display() = default;

// An open display is kept whatever name is given, so a switch to another one needs Close first.
bool CX11Display::Open(const char* name) {
    if (m_display != nullptr) {
        return true;
    }
    m_display = XOpenDisplay(name);
    if (m_display == nullptr) {
        return false;
    }
    m_screen = DefaultScreen(m_display);
    // Checked before anything is hooked up, so that a refusal has only the connection to undo.
    if (!FindVisual()) {
        OutputDebugString("X display: no 24-bit true-colour visual\n");
        XCloseDisplay(m_display);
        m_display = nullptr;
        return false;
    }
    XSetErrorHandler(&LogXError);
    int eventBase = 0;
    int errorBase = 0;
    m_hasShapes = XShapeQueryExtension(m_display, &eventBase, &errorBase) != 0;
    // The input method works in the user's character-type locale.
    std::setlocale(LC_CTYPE, "");
    // XOpenIM goes by the current locale and its modifiers, so both are set before it.
    // m_inputMethod may stay null: the display still opens, and HandleKey copes with a window that
    // has no input context.
    if (XSupportsLocale()) {
        XSetLocaleModifiers("");
        m_inputMethod = XOpenIM(m_display, nullptr, nullptr, nullptr);
    }
    // IScreen::Size reads the system metrics rather than asking the driver, so the display's pixel
    // size is handed to the window layer here.
    SetScreenSize(DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen));
    CMessageLoop& loop = CMessageLoop::Instance();
    // This callback and the idle handler both capture this object and use the connection; Close
    // has to remove them before the connection goes.
    m_watch = loop.Watch(ConnectionNumber(m_display), POLLIN, [this](short) { Drain(); });
    loop.SetIdleHandler([this] { return Idle(); });
    SetForeignWindows(m_foreign.get());
    return true;
}

// Asks for two things: 24-bit images stored in 32 bits per pixel, and a TrueColor visual with the
// masks above. On success it sets m_visual, m_colormap and m_ownColormap; on failure it leaves all
// three alone.
bool CX11Display::FindVisual() {
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(m_display, &formats);
    bool packed = false;
    for (int i = 0; i < formats; ++i) {
        // A server may also store depth 24 in three bytes per pixel; such a format alone does not
        // do.
        packed = packed || (list[i].depth == 24 && list[i].bits_per_pixel == 32);
    }
    if (list != nullptr) {
        XFree(list);
    }
    if (!packed) {
        return false;
    }
    XVisualInfo wanted{};
    wanted.screen = m_screen;
    wanted.depth = 24;
    wanted.c_class = TrueColor;
    wanted.red_mask = kPixelRed;
    wanted.green_mask = kPixelGreen;
    wanted.blue_mask = kPixelBlue;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(m_display,
                                          VisualScreenMask | VisualDepthMask | VisualClassMask |
                                              VisualRedMaskMask | VisualGreenMaskMask | VisualBlueMaskMask,
                                          &wanted, &count);
    if (visuals == nullptr) {
        return false;
    }
    // The default visual wins when it is among the matches, since it can share the screen's
    // default colormap. Otherwise the first match is taken with a colormap of its own, because X
    // refuses a window whose colormap belongs to a different visual.
    Visual* chosen = visuals[0].visual;
    for (int i = 0; i < count; ++i) {
        if (visuals[i].visual == DefaultVisual(m_display, m_screen)) {
            chosen = visuals[i].visual;
        }
    }
    XFree(visuals);
    m_visual = chosen;
    m_ownColormap = chosen != DefaultVisual(m_display, m_screen);
    m_colormap = m_ownColormap
                     ? XCreateColormap(m_display, RootWindow(m_display, m_screen), chosen, AllocNone)
                     : DefaultColormap(m_display, m_screen);
    return true;
}

// Does nothing when no display is open. The order matters: first the hooks through which others
// reach this object, then what lives on the connection, and the connection itself last.
void CX11Display::Close() {
    if (m_display == nullptr) {
        return;
    }
    SetForeignWindows(nullptr);
    m_foreign->Forget();
    // Another screen installed in the meantime stays. Without this step CurrentScreen would go on
    // handing out a closed display.
    if (&CurrentScreen() == this) {
        SetCurrentScreen(nullptr);
    }
    CMessageLoop& loop = CMessageLoop::Instance();
    loop.Unwatch(m_watch);
    loop.SetIdleHandler({});
    // The window objects are destroyed while m_display is still valid.
    m_windows.clear();
    m_stacking.clear();
    for (const auto& [shape, cursor] : m_cursors) {
        XFreeCursor(m_display, cursor);
    }
    m_cursors.clear();
    m_cursor = nullptr;
    m_definedCursor = 0;
    m_active = nullptr;
    if (m_inputMethod != nullptr) {
        XCloseIM(static_cast<XIM>(m_inputMethod));
        m_inputMethod = nullptr;
    }
    if (m_ownColormap) {
        XFreeColormap(m_display, m_colormap);
    }
    // Atom numbers belong to one server, so none may be carried over to the next connection.
    m_atoms.clear();
    XCloseDisplay(m_display);
    m_display = nullptr;
}

// The first use of a name costs a round trip to the server; later ones are answered from m_atoms.
// False makes the server create an atom it does not know yet.
unsigned long CX11Display::InternAtom(const char* name) {
    auto it = m_atoms.find(name);
    if (it == m_atoms.end()) {
        it = m_atoms.emplace(name, XInternAtom(m_display, name, False)).first;
    }
    return it->second;
}

// By convention a window manager owns the selection WM_S followed by the screen number, WM_S0 for
// screen 0. The owner is asked for afresh on each call, so a window manager started later is
// noticed.
bool CX11Display::HasWindowManager() {
    std::string selection = "WM_S" + std::to_string(m_screen);
    return XGetSelectionOwner(m_display, InternAtom(selection.c_str())) != None;
}

// Events carry X ids while the map is keyed by HWND, hence the walk through the entries.
CX11Window* CX11Display::Find(unsigned long xid) const {
    for (const auto& [hwnd, window] : m_windows) {
        if (window->Id() == xid) {
            return window.get();
        }
    }
    return nullptr;
}

// 0 is no valid X id and stands for a handle without an X window; UpdateWindows passes it on in
// that sense for the owner.
unsigned long CX11Display::WindowOf(HWND hwnd) const {
    auto it = m_windows.find(hwnd);
    return it != m_windows.end() ? it->second->Id() : 0;
}

bool CX11Display::IsExposed(HWND hwnd) const {
    auto it = m_windows.find(hwnd);
    return it != m_windows.end() && it->second->IsExposed();
}

// Returns how long the loop may wait, in milliseconds: 0 for not at all, -1 for no limit. Events
// are taken first, so that what is sent out already includes their effects. UpdateWindows comes
// before Restack and UpdateActive because both look for mapped X windows, and the pixels follow
// once the windows are in place.
int CX11Display::Idle() {
    bool work = Drain();
    UpdateCursor();
    UpdateWindows();
    Restack();
    UpdateActive();
    CWindowManager& wm = CWindowManager::Instance();
    for (const auto& [hwnd, window] : m_windows) {
        if (WindowPtr w = wm.Find(hwnd)) {
            window->Push(*w);
        }
    }
    XFlush(m_display);
    // The round trips above may have read events off the connection: poll() would not see them.
    if (work || XEventsQueued(m_display, QueuedAlready) > 0) {
        return 0;
    }
    return CWindowDc::DrawnByOtherThreads() ? kOtherThreadsFrameMs : -1;
}

bool CX11Display::Flush() {
    if (m_display == nullptr) {
        return false;
    }
    Idle();
    // Waits until the server has worked through what Idle sent, so that events this caused, such
    // as Expose, are counted in the result.
    XSync(m_display, False);
    return XEventsQueued(m_display, QueuedAlready) > 0;
}

bool CX11Display::Drain() {
    bool work = false;
    // m_display is tested on each round because Handle may run window procedures, and these could
    // close the display. XPending also sends buffered requests and reads the connection.
    while (m_display != nullptr && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Handle stands left of the "or" so that it runs for each event, even once work is true.
        work = Handle(event) || work;
    }
    return work;
}

// Returns whether the event gave the loop something to do: input queued, a message posted or a
// window changed. Mouse and keys are only queued here, not delivered.
bool CX11Display::Handle(XEvent& event) {
    // The input method has to see events before anyone else, or it could not compose characters
    // from several keys.
    if (XFilterEvent(&event, None)) {
        return false;  // the input method's
    }
    // Concerns the keyboard and no window of ours, so it is handled before the lookup below would
    // drop it.
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return false;
    }
    // Events may still arrive for an X window that is already gone; they find no entry and are
    // dropped.
    CX11Window* window = Find(event.xany.window);
    if (window == nullptr) {
        return false;
    }
    // Window procedures run below: the X window may be gone once one has returned.
    const HWND hwnd = window->Hwnd();
    CInputManager& input = CInputManager::Instance();
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            CRect area(e.x, e.y, e.x + e.width, e.y + e.height);
            window->Exposed(area);
            WindowPtr w = CWindowManager::Instance().Find(hwnd);
            if (w == nullptr) {
                return false;
            }
            // The exposed area counts from the corner of the whole window, RedrawWindow from the
            // client area. With the client at (3, 22), an area of (0, 0, 50, 50) becomes (-3, -22,
            // 47, 28).
            CRect client = area;
            client.OffsetRect(-w->client.left, -w->client.top);
            CRect inside;
            inside.IntersectRect(area, w->client);
            // Equal rectangles mean that the area lies wholly within the client, so the frame need
            // not be redrawn.
            UINT frame = inside != area ? RDW_FRAME : 0;
            RedrawWindow(hwnd, &client, nullptr, RDW_INVALIDATE | RDW_ERASE | frame);
            return true;
        }
        case MotionNotify: {
            // Only the latest of a run of moves counts.
            if (XEventsQueued(m_display, QueuedAlready) > 0) {
                XEvent next;
                XPeekEvent(m_display, &next);
                // Peeking leaves the next event in the queue. Only a direct successor for the same
                // window replaces this move, so a move just before a button press is still
                // delivered.
                if (next.type == MotionNotify && next.xmotion.window == event.xmotion.window) {
                    return false;
                }
            }
            input.QueueMouseMove(POINT{event.xmotion.x_root, event.xmotion.y_root});
            return true;
        }
        case EnterNotify:
        case LeaveNotify:
            // Other modes come from a pointer grab starting or ending, not from the pointer
            // crossing an edge. Real crossings count as moves, so leaving a window is noticed even
            // when no motion event follows.
            if (event.xcrossing.mode != NotifyNormal) {
                return false;
            }
            input.QueueMouseMove(POINT{event.xcrossing.x_root, event.xcrossing.y_root});
            return true;
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& e = event.xbutton;
            // The middle button is dropped, and so are wheel steps, which X reports as buttons 4
            // and 5.
            if (e.button != Button1 && e.button != Button3) {
                return false;
            }
            input.QueueMouseButton(e.button == Button1 ? MouseButton::Left : MouseButton::Right,
                                   event.type == ButtonPress, POINT{e.x_root, e.y_root});
            return true;
        }
        case KeyPress:
        case KeyRelease:
            return HandleKey(*window, event);
        case FocusIn:
            if (window->InputContext() != nullptr) {
                // Only the input context follows the X focus; the layer's own activation is not
                // touched here.
                XSetICFocus(static_cast<XIC>(window->InputContext()));
            }
            return false;
        case FocusOut:
            if (window->InputContext() != nullptr) {
                XUnsetICFocus(static_cast<XIC>(window->InputContext()));
            }
            return false;
        case ConfigureNotify: {
            const XConfigureEvent& e = event.xconfigure;
            // Raised by another client, as a window manager raises it on the pointer's click: it
            // comes to the top as an activated window does, its owned windows over it again, so
            // that the clicks go to the window the screen shows.
            bool raised = false;
            if (!e.send_event && RestackedByOthers()) {
                if (WindowPtr w = CWindowManager::Instance().Find(hwnd)) {
                    CWindowManager::Instance().BringToTop(*w);
                    raised = true;
                }
            }
            // Where the window manager put the window is where it is.
            POINT at{e.x, e.y};
            Window child = None;
            // A synthetic event already gives root coordinates. A real one gives them relative to
            // the parent, which may be the window manager's frame: at (4, 24) in a frame placed at
            // (100, 100), the event says (4, 24) and the translation yields (104, 124).
            if (!e.send_event) {
                XTranslateCoordinates(m_display, e.window, DefaultRootWindow(m_display), 0, 0, &at.x, &at.y,
                                      &child);
            }
            // The serial is that of the last request the server had processed when it sent the
            // event, which gives a means of telling the echo of our own move from a move by
            // someone else.
            if (window->MovedByOthers(e.serial, at)) {
                SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return true;
            }
            return raised;
        }
        case MapNotify:
            // The window manager gave a minimised window back.
            if (window->MappedByOthers(event.xmap.serial) && IsIconic(hwnd)) {
                ShowWindow(hwnd, SW_RESTORE);
                return true;
            }
            return false;
        case UnmapNotify:
            // The window manager minimised the window.
            if (window->UnmappedByOthers(event.xunmap.serial) && !IsIconic(hwnd)) {
                ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
                return true;
            }
            return false;
        case ClientMessage:
            // The close button of a window manager's frame does not destroy the window but sends
            // this message. Posting WM_CLOSE leaves the decision to the window procedure.
            if (event.xclient.message_type == InternAtom("WM_PROTOCOLS") && event.xclient.format == 32 &&
                static_cast<unsigned long>(event.xclient.data.l[0]) == InternAtom("WM_DELETE_WINDOW")) {
                PostMessage(hwnd, WM_CLOSE, 0, 0);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// A key ends either as a virtual key, queued for press and release alike, or as GBK bytes, queued
// on the press only. Returns whether anything was queued.
bool CX11Display::HandleKey(CX11Window& window, XEvent& event) {
    const bool press = event.type == KeyPress;
    char buffer[64];
    KeySym sym = NoSymbol;
    std::u16string text;
    auto* context = static_cast<XIC>(window.InputContext());
    // Xutf8LookupString is defined for key presses only, so releases take the other branch even
    // when there is an input context.
    if (press && context != nullptr) {
        Status status = 0;
        int length = Xutf8LookupString(context, &event.xkey, buffer, sizeof buffer, &sym, &status);
        std::string utf8;
        // A composed phrase can be longer than the 64 bytes of buffer. The call then returns the
        // length it needs, and a second call with a string of that size fetches the text.
        if (status == XBufferOverflow) {
            utf8.resize(static_cast<std::size_t>(length));
            length = Xutf8LookupString(context, &event.xkey, utf8.data(), length, &sym, &status);
            utf8.resize(static_cast<std::size_t>(std::max(length, 0)));
        } else if (status == XLookupChars || status == XLookupBoth) {
            utf8.assign(buffer, static_cast<std::size_t>(length));
        }
        // With any other status the lookup has not set sym to a key, so it must not be read as
        // one.
        if (status != XLookupKeySym && status != XLookupBoth) {
            sym = NoSymbol;
        }
        if (status == XLookupChars || status == XLookupBoth) {
            text = Gbk::ToUtf16(Gbk::FromUtf8(utf8));
        }
    } else {
        // Without an input method the text is Latin-1, or a keysym that names its character.
        int length = XLookupString(&event.xkey, buffer, sizeof buffer, &sym, nullptr);
        // The step through unsigned char keeps the byte 0xE9 as U+00E9; a signed char would turn
        // it into 0xFFE9.
        for (int i = 0; i < length; ++i) {
            text += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]));
        }
        // Limited to characters that fit one UTF-16 unit: keysym 0x010020AC becomes U+20AC.
        if (length == 0 && sym > kUnicodeKeysym && sym < kUnicodeKeysym + 0x10000) {
            text += static_cast<char16_t>(sym - kUnicodeKeysym);
        }
    }
    CInputManager& input = CInputManager::Instance();
    if (UINT vk = VirtualKeyOf(sym)) {
        // The character of these keys comes from TranslateMessage, as it does for injected keys.
        input.QueueKey(vk, press);
        return true;
    }
    if (!press) {
        return false;
    }
    std::string gbk = Gbk::FromUtf16(Printable(std::move(text)));
    // Each byte is an entry of its own, so a Chinese character takes two, lead byte first.
    for (char c : gbk) {
        input.QueueChar(static_cast<BYTE>(c));
    }
    return !gbk.empty();
}

// Works in three passes: create, drop, update. With all X windows made before the first update, an
// owner's id is found wherever the owner stands in the list.
void CX11Display::UpdateWindows() {
    CWindowManager& wm = CWindowManager::Instance();
    std::set<HWND> live;
    for (WindowRecord* t : wm.TopLevels()) {
        if (t->life != WindowLife::Live) {
            continue;
        }
        live.insert(t->hwnd);
        // A window gets its X window when it is first shown.
        if ((t->style & WS_VISIBLE) != 0 && m_windows.find(t->hwnd) == m_windows.end()) {
            m_windows.emplace(t->hwnd, std::make_unique<CX11Window>(*this, *t));
        }
    }
    // Visibility counts only for creation: a window hidden later keeps its X window until it is no
    // longer live.
    std::erase_if(m_windows, [&](const auto& entry) { return live.count(entry.first) == 0; });
    for (WindowRecord* t : wm.TopLevels()) {
        auto it = m_windows.find(t->hwnd);
        if (it != m_windows.end()) {
            it->second->Update(*t, WindowOf(t->owner));
        }
    }
}

// Compares the root's children, reduced to the ids in m_stacking, with the order kept there. A
// difference is taken over into m_stacking, so the same change is not reported twice. A failed
// query counts as no change.
bool CX11Display::RestackedByOthers() {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    const std::set<unsigned long> mine(m_stacking.begin(), m_stacking.end());
    std::vector<unsigned long> shown;
    for (unsigned i = count; i-- > 0;) {  // the server lists them bottom first
        if (mine.count(children[i]) != 0) {
            shown.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    if (shown == m_stacking) {
        return false;
    }
    // The next restack starts from what the server shows.
    m_stacking = std::move(shown);
    return true;
}

// Brings the X order in line with the window manager's, sending nothing when they agree. Windows
// that are not mapped are left out of the comparison.
void CX11Display::Restack() {
    std::vector<unsigned long> order;
    for (WindowRecord* t : CWindowManager::Instance().TopLevels()) {
        auto it = m_windows.find(t->hwnd);
        if (it != m_windows.end() && it->second->IsMapped()) {
            order.push_back(it->second->Id());
        }
    }
    if (order == m_stacking) {
        return;
    }
    // What stays the same at the bottom stays where it is; the rest is raised bottom to top.
    std::size_t same = 0;
    // Counted from the bottom ends of both lists. With A, B, C on the screen, top first, and B, A,
    // C wanted, same is 1 for C; then A is raised and B after it.
    while (same < order.size() && same < m_stacking.size() &&
           order[order.size() - 1 - same] == m_stacking[m_stacking.size() - 1 - same]) {
        ++same;
    }
    for (std::size_t i = order.size() - same; i-- > 0;) {
        XRaiseWindow(m_display, order[i]);
    }
    m_stacking = std::move(order);
}

void CX11Display::UpdateCursor() {
    HCURSOR cursor = CInputManager::Instance().Cursor();
    // m_definedCursor is 0 until a cursor has been set once, so the first call goes through even
    // when the cursor is null like m_cursor.
    if (cursor == m_cursor && m_definedCursor != 0) {
        return;
    }
    m_cursor = cursor;
    // Anything but the cross, null included, shows as the arrow. The comparison relies on
    // LoadCursor returning the same handle for a system cursor each time.
    unsigned shape = cursor == LoadCursor(nullptr, IDC_CROSS) ? XC_crosshair : XC_left_ptr;
    auto it = m_cursors.find(shape);
    if (it == m_cursors.end()) {
        // One X cursor is made per shape and kept for reuse; Close frees them.
        it = m_cursors.emplace(shape, XCreateFontCursor(m_display, shape)).first;
    }
    m_definedCursor = it->second;
    for (const auto& [hwnd, window] : m_windows) {
        window->SetCursor(m_definedCursor);
    }
}

void CX11Display::UpdateActive() {
    HWND active = CInputManager::Instance().Active();
    if (active == m_active) {
        return;
    }
    auto it = m_windows.find(active);
    if (it == m_windows.end() || !it->second->IsMapped()) {
        return;  // asked for once its X window is on the screen
    }
    // Set only once the X window is mapped, so an earlier attempt is repeated at the next idle. It
    // is also set without a window manager, where there is nobody to ask.
    m_active = active;
    if (!HasWindowManager()) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = it->second->Id();
    event.xclient.message_type = InternAtom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourceApplication;
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with both substructure masks, which is where a window manager
    // listens for such requests. The third value stays 0 from the initialiser, meaning that no
    // currently active window is named.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}
