/*
 * Drives the X11 display from both ends: the program's windows act through the display object,
 * while a second connection, s_probe, plays the user or another client and reads back what the
 * server holds. The two connections are independent, so an effect arrives only after requests are
 * flushed and the message loop has run; Settle and RunLoopUntil do that waiting before a test
 * looks at the result. Modal calls block the test, so their user is a timer handler set up
 * beforehand by AsTheUser. The first test stands apart and checks the fall back to the headless
 * screen when no display can be reached.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/display/Display.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/display/x11/X11Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageBoxWindow.h"
#include "tests/platform/display/x11/X11ScreenTest.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LoopRunner.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

TEST(DisplayChoiceTest, WithoutAReachableDisplayTheScreenStaysHeadless) {
    const CEnvironmentGuard display("DISPLAY");
    const CEnvironmentGuard forced("TARVIK_DISPLAY");
    // The cast gives the elements of the braced list one type; a bare nullptr beside string
    // literals would leave none to deduce. Even the choice x11 has to end in the headless screen
    // here.
    for (const char* choice : {static_cast<const char*>(nullptr), "x11", "headless"}) {
        forced.Set(choice);
        for (const char* name : {"", ":65000"}) {
            display.Set(name);
            EXPECT_EQ(StartDisplay(), DisplayKind::Headless) << "DISPLAY=" << name;
            EXPECT_FALSE(CX11Display::Instance().IsOpen());
            EXPECT_EQ(&CurrentScreen(), &CHeadlessScreen::Instance());
            EXPECT_FALSE(CurrentScreen().WaitsForUser());
        }
    }
}

// Every test talks to the private Xvfb through the program's display.
class X11DisplayTest : public X11ScreenTest {
protected:
    CX11Display& display = CX11Display::Instance();

    void SetUp() override {
        X11ScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked before the display is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        SetScreenSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Flushed after the windows are torn down, so that the requests this caused go out before
        // the next test looks at the screen.
        display.Flush();
    }

    // A shown popup that paints itself in one colour, on the screen once this returns.
    HWND Shown(const CRect& rect, COLORREF colour, DWORD exStyle = 0, const char* text = "",
               HWND owner = nullptr) {
        HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, rect, owner, 0, exStyle, kPlainClass, text);
        // Stored before the loop runs. The paint handler looks the colour up by handle at each
        // paint, which lets Recolour change it without a new handler.
        m_colours[w] = colour;
        Handle(w, WM_PAINT, [this](HWND hwnd, UINT, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            // BeginPaint clears the invalid area; without it WM_PAINT would keep coming back and
            // the window would never be settled.
            HDC dc = BeginPaint(hwnd, &ps);
            RECT all;
            GetClientRect(hwnd, &all);
            HBRUSH brush = CreateSolidBrush(m_colours[hwnd]);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        });
        // The server reports the exposure in its own time, so the loop runs until it has arrived.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(RunLoopUntil([&] { return display.IsExposed(w); }));
        Settle();
        return w;
    }
    void Recolour(HWND w, COLORREF colour) {
        m_colours[w] = colour;
        InvalidateRect(w, nullptr, TRUE);
        Settle();
    }
    // Everything painted and taken by the server, and its answers (exposures) taken in turn.
    void Settle() {
        constexpr int kMaxRounds = 100;
        // Painting makes requests, and their answers can call for more painting, so both repeat
        // until Flush reports nothing new. The limit turns an endless exchange into a failure
        // instead of a hang.
        for (int round = 0; round < kMaxRounds; ++round) {
            Pump();
            if (!display.Flush()) {
                return;
            }
        }
        ADD_FAILURE() << "the server keeps answering";
    }

    void MovePointer(POINT p) const {
        // The position is in screen coordinates. The last argument of the XTest calls is a delay
        // in milliseconds; CurrentTime is 0, so there is none.
        XTestFakeMotionEvent(s_probe, DefaultScreen(s_probe), p.x, p.y, CurrentTime);
        XFlush(s_probe);
    }
    void Click(POINT p, unsigned button) const {
        // The server gives a button event to the window under the pointer, so the pointer has to
        // move first.
        MovePointer(p);
        XTestFakeButtonEvent(s_probe, button, True, CurrentTime);
        XTestFakeButtonEvent(s_probe, button, False, CurrentTime);
        XFlush(s_probe);
    }
    void Type(KeySym sym) const {
        KeyCode code = XKeysymToKeycode(s_probe, sym);
        // Xlib answers 0 for a keysym that no key carries. The assertion leaves only this method,
        // and the calling test goes on.
        ASSERT_NE(code, 0) << "no key for keysym " << sym;
        XTestFakeKeyEvent(s_probe, code, True, CurrentTime);
        XTestFakeKeyEvent(s_probe, code, False, CurrentTime);
        XFlush(s_probe);
    }
    // Puts a keysym on a key that has none, so that a test can type it.
    void MapSpareKey(KeySym sym) const {
        int low = 0;
        int high = 0;
        XDisplayKeycodes(s_probe, &low, &high);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(s_probe, static_cast<KeyCode>(low), high - low + 1, &perCode);
        for (int code = high; code >= low; --code) {
            bool free = true;
            for (int i = 0; i < perCode; ++i) {
                // The map holds perCode keysyms for each key, row after row from low. With low 8
                // and perCode 7, key 10 has entries 14 to 20, and it is spare only if all of them
                // are empty.
                free = free && map[(code - low) * perCode + i] == NoSymbol;
            }
            if (free) {
                // The key is no longer spare after this, so a further call takes another one. If
                // no key is free the map stays as it is.
                XChangeKeyboardMapping(s_probe, code, 1, &sym, 1);
                break;
            }
        }
        XFree(map);
        // Waits until the server has handled the change, so that a key typed afterwards already
        // carries the keysym.
        XSync(s_probe, False);
    }

    std::vector<unsigned char> Property(HWND w, const char* name, Atom* type = nullptr,
                                        int* format = nullptr) const {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned char> bytes;
        // The length of 1024 counts 32-bit units, so at most 4096 bytes are read. A property that
        // does not exist gives no bytes, type None and format 0.
        if (XGetWindowProperty(s_probe, display.WindowOf(w), XInternAtom(s_probe, name, False), 0, 1024,
                               False, AnyPropertyType, &actualType, &actualFormat, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            // The size in memory differs from the size on the wire for format 32: five items take
            // 40 bytes where a long has 8. Formats 8 and 16 are packed as they are.
            std::size_t size = actualFormat == 32 ? count * sizeof(long) : count * actualFormat / 8;
            bytes.assign(data, data + size);
        }
        if (data != nullptr) {
            XFree(data);
        }
        if (type != nullptr) {
            *type = actualType;
        }
        if (format != nullptr) {
            *format = actualFormat;
        }
        return bytes;
    }
    // A property of 32-bit items, which Xlib hands over as longs.
    std::vector<std::uint32_t> Items(HWND w, const char* name) const {
        std::vector<unsigned char> bytes = Property(w, name);
        std::vector<std::uint32_t> items;
        for (std::size_t at = 0; at + sizeof(long) <= bytes.size(); at += sizeof(long)) {
            long item = 0;
            // Copied because a byte buffer may not be read through a long pointer.
            std::memcpy(&item, bytes.data() + at, sizeof item);
            // Only the low 32 bits count. A value with its top bit set, such as 0x80808080,
            // compares equal even if the long was sign extended.
            items.push_back(static_cast<std::uint32_t>(item));
        }
        return items;
    }
    int MapState(HWND w) const {
        // Cleared first, so that a failed query reads as IsUnmapped, which is 0.
        XWindowAttributes attributes{};
        XGetWindowAttributes(s_probe, display.WindowOf(w), &attributes);
        return attributes.map_state;
    }
    // The X windows of the given windows, top first, as the server stacks them.
    std::vector<HWND> Stacking(const std::vector<HWND>& windows) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // Lists only the direct children of the root. A window that a window manager had put into
        // a frame would be missing from the result.
        XQueryTree(s_probe, DefaultRootWindow(s_probe), &root, &parent, &children, &count);
        std::vector<HWND> order;
        // The test comes before the decrement, so an empty list ends at once although the counter
        // is unsigned.
        for (unsigned i = count; i-- > 0;) {  // the server lists them bottom first
            for (HWND w : windows) {
                if (display.WindowOf(w) == children[i]) {
                    order.push_back(w);
                }
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return order;
    }
    // Acts as the user while a modal box or chooser waits: once the topmost window has been on
    // the server for a number of the loop's turns (a timer of a hidden window), act runs once on
    // it. A window that never shows, or is still there long after, fails the test and goes.
    void AsTheUser(std::function<void(HWND top)> act) {
        constexpr int kTurnsBeforeActing = 20;
        constexpr std::int64_t kGuardMs = 20000;
        m_turns = 0;
        const std::int64_t started = RealMs();
        HWND timer = MakeWindow(WS_POPUP, CRect(0, 0, 1, 1));
        // act is captured by value because the handler runs after this method has returned.
        // Whatever act itself refers to has to live until the modal call is over.
        Handle(timer, WM_TIMER, [this, act, started](HWND hwnd, UINT, WPARAM, LPARAM) {
            std::vector<HWND> shown = CurrentScreen().Windows();
            HWND top = shown.empty() ? nullptr : shown.back();
            if (RealMs() - started > kGuardMs) {
                ADD_FAILURE() << "the window still waits";
                KillTimer(hwnd, 1);
                DestroyWindow(top);
            } else if (top != nullptr && display.IsExposed(top) && ++m_turns == kTurnsBeforeActing) {
                // A turn is counted only once the window is exposed, because the earlier
                // conditions are checked first. Twenty turns of 10 ms give the box about 200 ms in
                // which it could wrongly close by itself.
                KillTimer(hwnd, 1);
                act(top);
            }
            return LRESULT{0};
        });
        // The timer fires only while a message loop runs. This method returns at once, and the
        // loop of the modal call that follows does the work.
        SetTimer(timer, 1, 10, nullptr);
    }
    // How many turns the window waited before the user acted.
    int TurnsWaited() const { return m_turns; }
    // The centre of a box's button on the screen.
    static POINT ButtonCentre(HWND box, std::size_t index) {
        const CMessageBoxWindow* window = CMessageBoxWindow::FromHandle(box);
        EXPECT_NE(window, nullptr);
        if (window == nullptr || index >= window->ButtonCount()) {
            // No ASSERT is possible in a function with a result, so a missing button is answered
            // with the screen's corner.
            return POINT{0, 0};
        }
        POINT centre = window->ButtonRect(index).CenterPoint();
        // The button's rectangle is in client coordinates, while the faked pointer needs those of
        // the screen.
        ClientToScreen(box, &centre);
        return centre;
    }
    // Keys go to the window under the pointer.
    void TypeInto(HWND top, const std::vector<KeySym>& keys) const {
        RECT rc;
        GetWindowRect(top, &rc);
        MovePointer(CRect(rc).CenterPoint());
        for (KeySym key : keys) {
            Type(key);
        }
    }

    // Moves are left out, so one click is exactly two entries, down and up.
    std::vector<LoggedMessage> Mouse(HWND w) const {
        return Log(w, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP});
    }

private:
    // Read by the paint handlers through the fixture's pointer.
    std::map<HWND, COLORREF> m_colours;
    // Counts for the latest AsTheUser, which sets it back to 0.
    int m_turns = 0;
};

TEST_F(X11DisplayTest, ClicksThroughTheServerReachTheWindowAndItsPaintIsOnTheScreen) {
    HWND w = Shown(CRect(100, 80, 300, 230), kRed);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kScreenWidth);
    EXPECT_EQ(ScreenAt(POINT{100, 80}), kRed);
    // The right and bottom edges are exclusive: (299, 229) is the window's last pixel and (300,
    // 230) already lies outside.
    EXPECT_EQ(ScreenAt(POINT{299, 229}), kRed);
    EXPECT_NE(ScreenAt(POINT{300, 230}), kRed);

    struct Case {
        unsigned button;
        UINT down;
        UINT up;
        POINT at;  // client coordinates
    } cases[] = {
        {Button1, WM_LBUTTONDOWN, WM_LBUTTONUP, {60, 40}},
        {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP, {5, 140}},
    };
    for (const Case& c : cases) {
        ClearLog();
        // The window's origin is added, so client point (60, 40) is clicked at (160, 120) on the
        // screen, and the message has to carry (60, 40) again.
        Click(POINT{100 + c.at.x, 80 + c.at.y}, c.button);
        ASSERT_TRUE(RunLoopUntil([&] { return Mouse(w).size() == 2; })) << "button " << c.button;
        std::vector<LoggedMessage> log = Mouse(w);
        EXPECT_EQ(log[0].message, c.down);
        EXPECT_EQ(log[1].message, c.up);
        EXPECT_EQ(log[0].lParam, MAKELPARAM(c.at.x, c.at.y));
        POINT cursor;
        GetCursorPos(&cursor);
        EXPECT_EQ(CPoint(cursor), CPoint(100 + c.at.x, 80 + c.at.y));
    }

    // What the window paints later reaches the screen too, and only the window's pixels change.
    Recolour(w, kBlue);
    EXPECT_EQ(ScreenAt(POINT{150, 150}), kBlue);
    EXPECT_EQ(ScreenAt(POINT{299, 229}), kBlue);
    EXPECT_NE(ScreenAt(POINT{99, 79}), kBlue);
}

TEST_F(X11DisplayTest, WhatAnotherWindowUncoversIsShownAndPaintedAgain) {
    HWND under = Shown(CRect(50, 50, 250, 250), kGreen);
    HWND over = Shown(CRect(100, 100, 200, 200), kYellow);
    EXPECT_EQ(ScreenAt(POINT{150, 150}), kYellow);
    // Forgets the first paints of the lower window, which would otherwise satisfy the wait below
    // at once.
    ClearLog();
    ShowWindow(over, SW_HIDE);
    ASSERT_TRUE(RunLoopUntil([&] { return !Kinds(under, {WM_PAINT}).empty(); }));
    Settle();
    EXPECT_EQ(ScreenAt(POINT{150, 150}), kGreen);
    EXPECT_EQ(ScreenAt(POINT{60, 60}), kGreen);
    EXPECT_EQ(MapState(over), IsUnmapped);
}

TEST_F(X11DisplayTest, KeysAndTextThroughTheServerBecomeKeyMessagesAndGbkCharacters) {
    // X writes a Unicode character as 0x1000000 plus its code point.
    const KeySym five = 0x1000000 + 0x4E94;  // the character 五 as a keysym
    MapSpareKey(five);
    HWND w = Shown(CRect(200, 200, 400, 300), kRed);
    MovePointer(POINT{300, 250});  // the server gives keys to the window under the pointer
    SetFocus(w);
    for (KeySym sym : std::vector<KeySym>{XK_Return, XK_Escape, XK_BackSpace, XK_Left, XK_Up, XK_Right,
                                          XK_Down, XK_a, five}) {
        Type(sym);
    }
    const char* gbkFive = "五";
    // The letter and the Chinese character are missing here on purpose of the check: they have to
    // arrive as characters only, while the arrow keys give key messages and no characters.
    std::vector<WPARAM> wantedKeys{VK_RETURN, VK_ESCAPE, VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    // The character arrives as two WM_CHAR messages, one for each GBK byte. Without the cast to
    // BYTE a byte above 0x7F would be sign extended where char is signed, and would not match.
    std::vector<WPARAM> wantedChars{
        '\r', 0x1B, 0x08, 'a', static_cast<BYTE>(gbkFive[0]), static_cast<BYTE>(gbkFive[1])};
    auto wParams = [&](UINT kind) {
        std::vector<WPARAM> values;
        for (const LoggedMessage& m : Log(w, {kind})) {
            values.push_back(m.wParam);
        }
        return values;
    };
    // The Chinese character is typed last, so once its two bytes are in, the messages of the
    // earlier keys have been logged too.
    ASSERT_TRUE(RunLoopUntil([&] { return wParams(WM_CHAR).size() >= wantedChars.size(); }));
    EXPECT_EQ(wParams(WM_KEYDOWN), wantedKeys);
    EXPECT_EQ(wParams(WM_KEYUP), wantedKeys);
    EXPECT_EQ(wParams(WM_CHAR), wantedChars);
}

TEST_F(X11DisplayTest, CharactersOnKeysMappedWhileTheProgramRunsArriveAsTheirGbkBytes) {
    HWND w = Shown(CRect(200, 200, 400, 300), kRed);
    MovePointer(POINT{300, 250});
    SetFocus(w);
    auto text = [&] {
        std::string chars;
        for (const LoggedMessage& m : Log(w, {WM_CHAR})) {
            chars += static_cast<char>(m.wParam);
        }
        return chars;
    };
    // The program has read the key map before it changes.
    Type(XK_a);
    ASSERT_TRUE(RunLoopUntil([&] { return text() == "a"; })) << text();
    const std::vector<KeySym> chinese{0x1000000 + 0x4F60, 0x1000000 + 0x597D, 0x1000000 + 0x4E94};  // 你好五
    // Each call finds a key without a keysym, so the three characters end up on three different
    // keys.
    for (KeySym sym : chinese) {
        MapSpareKey(sym);
    }
    XSync(s_probe, False);
    for (KeySym sym : chinese) {
        Type(sym);
    }
    const std::string wanted = std::string("a") + "你好五";
    // Seven bytes are awaited: one for the letter and two for each of the three characters.
    ASSERT_TRUE(RunLoopUntil([&] { return text().size() >= wanted.size(); })) << text();
    EXPECT_EQ(text(), wanted);
}

TEST_F(X11DisplayTest, TitleDecorationsOpacityAndShapeReachTheServer) {
    HWND w = Shown(CRect(300, 300, 400, 380), kRed, WS_EX_LAYERED, "五子棋");
    SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA);
    HRGN region = CreateRectRgn(0, 0, 40, 30);
    HRGN second = CreateRectRgn(60, 50, 100, 80);
    CombineRgn(region, region, second, RGN_OR);
    // The combined region holds its own copy of the shape, so the second one can go. The first
    // passes to the window in the next call and must not be deleted here.
    DeleteObject(second);
    SetWindowRgn(w, region, TRUE);
    Settle();

    Atom type = None;
    std::vector<unsigned char> title = Property(w, "_NET_WM_NAME", &type);
    EXPECT_EQ(std::string(title.begin(), title.end()), Gbk::ToUtf8("五子棋"));
    EXPECT_EQ(type, XInternAtom(s_probe, "UTF8_STRING", False));
    std::vector<std::uint32_t> motif = Items(w, "_MOTIF_WM_HINTS");
    // The five items are flags, functions, decorations, input mode and status. Bit 2 of the flags
    // says that the decorations item is to be heeded.
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_NE(motif[0] & 2, 0) << "the hints speak of decorations";
    EXPECT_EQ(motif[2], 0) << "and there are none";
    // The alpha of 128, 0x80, is spread over 32 bits by repeating the byte, so 255 would be all
    // ones.
    EXPECT_EQ(Items(w, "_NET_WM_WINDOW_OPACITY"), std::vector<std::uint32_t>{0x80808080u});

    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(s_probe, display.WindowOf(w), ShapeBounding, &count, &ordering);
    std::vector<CRect> shape;
    for (int i = 0; i < count; ++i) {
        // The server gives origin and size, CRect wants edges: origin (60, 50) with size 40 by 30
        // becomes (60, 50, 100, 80).
        shape.emplace_back(rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height);
    }
    XFree(rects);
    EXPECT_EQ(shape, (std::vector<CRect>{CRect(0, 0, 40, 30), CRect(60, 50, 100, 80)}));
    EXPECT_EQ(ScreenAt(POINT{310, 310}), kRed);
    // Client point (50, 10) lies right of the first rectangle and above the second.
    EXPECT_NE(ScreenAt(POINT{350, 310}), kRed) << "a hole of the region shows what lies beneath";

    // The whole rectangle again, and an opaque window.
    SetWindowRgn(w, nullptr, TRUE);
    SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
    Settle();
    EXPECT_EQ(ScreenAt(POINT{350, 310}), kRed);
    // Full alpha is expressed by the absence of the property, not by a value of all ones.
    EXPECT_TRUE(Items(w, "_NET_WM_WINDOW_OPACITY").empty());
}

TEST_F(X11DisplayTest, PlaceStackingAndVisibilityFollowTheWindows) {
    HWND tip = Shown(CRect(0, 0, 50, 20), kYellow, WS_EX_TOPMOST);
    HWND a = Shown(CRect(10, 10, 110, 110), kRed);
    HWND b = Shown(CRect(40, 40, 140, 140), kGreen);
    EXPECT_EQ(Items(tip, "_NET_WM_STATE"), std::vector<std::uint32_t>{static_cast<std::uint32_t>(
                                               XInternAtom(s_probe, "_NET_WM_STATE_ABOVE", False))});
    // The topmost window was made first and still leads; among the others the later one lies
    // higher.
    EXPECT_EQ(Stacking({tip, a, b}), (std::vector<HWND>{tip, b, a}));

    SetForegroundWindow(a);  // raised over b, still under the topmost band
    Settle();
    EXPECT_EQ(Stacking({tip, a, b}), (std::vector<HWND>{tip, a, b}));
    EXPECT_EQ(ScreenAt(POINT{60, 60}), kRed);

    // SWP_NOZORDER makes the call ignore the null window to insert after, so only place and size
    // change.
    SetWindowPos(b, nullptr, 500, 400, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    Window child = 0;
    int x = 0;
    int y = 0;
    // Translating the window's own origin gives its place on the root, whatever its parent is.
    XTranslateCoordinates(s_probe, display.WindowOf(b), DefaultRootWindow(s_probe), 0, 0, &x, &y, &child);
    EXPECT_EQ(CPoint(x, y), CPoint(500, 400));
    XWindowAttributes attributes{};
    XGetWindowAttributes(s_probe, display.WindowOf(b), &attributes);
    EXPECT_EQ(CSize(attributes.width, attributes.height), CSize(120, 90));
    // The window's last pixel, 500 + 119 and 400 + 89. It lies in the 20 columns the window has
    // gained, so the new area must have been painted.
    EXPECT_EQ(ScreenAt(POINT{619, 489}), kGreen);

    ShowWindow(a, SW_MINIMIZE);
    Settle();
    EXPECT_EQ(MapState(a), IsUnmapped) << "without a window manager a minimised window leaves the screen";
    ShowWindow(a, SW_RESTORE);
    Settle();
    EXPECT_EQ(MapState(a), IsViewable);
}

TEST_F(X11DisplayTest, AWindowMovedByAnotherClientIsWhereTheServerShowsIt) {
    HWND w = Shown(CRect(100, 400, 200, 480), kGreen);
    // As a window manager would place it.
    XMoveWindow(s_probe, display.WindowOf(w), 300, 420);
    XFlush(s_probe);
    CRect rect;
    // The program did not ask for the move and learns of it from the server's event, which is
    // taken in while the loop runs.
    ASSERT_TRUE(RunLoopUntil([&] {
        GetWindowRect(w, &rect);
        return rect.TopLeft() == CPoint(300, 420);
    }));
    EXPECT_EQ(rect.Size(), CSize(100, 80));
    ClearLog();
    Click(POINT{310, 430}, Button1);
    ASSERT_TRUE(RunLoopUntil([&] { return Mouse(w).size() == 2; }));
    // The click at (310, 430) is (10, 10) only if it is measured from the new origin (300, 420).
    EXPECT_EQ(Mouse(w)[0].lParam, MAKELPARAM(10, 10));
}

TEST_F(X11DisplayTest, AWindowRaisedByAnotherClientComesOnTopWithItsOwnedWindowAndClicksGoWhereItShows) {
    HWND owner = Shown(CRect(100, 100, 300, 300), kRed);
    HWND notice = Shown(CRect(150, 150, 250, 250), kGreen, 0, "", owner);
    HWND other = Shown(CRect(50, 50, 350, 350), kBlue);
    ASSERT_EQ(Stacking({owner, notice, other}), (std::vector<HWND>{other, notice, owner}));
    // As a window manager raises it on the pointer's click: the owned window stays above it.
    XRaiseWindow(s_probe, display.WindowOf(owner));
    XFlush(s_probe);
    // The server's raise alone gives owner, other, notice from the top. The wait ends only when
    // the program has put the owned window back above its owner.
    EXPECT_TRUE(RunLoopUntil([&] {
        return Stacking({owner, notice, other}) == std::vector<HWND>{notice, owner, other};
    }));
    Settle();
    EXPECT_EQ(ScreenAt(POINT{200, 200}), kGreen);
    EXPECT_EQ(ScreenAt(POINT{120, 120}), kRed);
    // The first point lies in all three windows, the second in the owner and the blue one, so a
    // click sent by the old order would reach the blue window.
    for (const auto& [at, target] : {std::pair{POINT{200, 200}, notice}, std::pair{POINT{120, 120}, owner}}) {
        ClearLog();
        Click(at, Button1);
        ASSERT_TRUE(RunLoopUntil([&] { return Mouse(target).size() == 2; }));
        EXPECT_TRUE(Mouse(other).empty());
    }
}

TEST_F(X11DisplayTest, TheDesktopRestoresAMinimisedWindowAndAsksWindowsToClose) {
    HWND w = Shown(CRect(600, 100, 700, 200), kBlue);
    ShowWindow(w, SW_MINIMIZE);
    Settle();
    ASSERT_TRUE(IsIconic(w));

    // Another client (a window manager, a task bar) maps it again.
    XMapWindow(s_probe, display.WindowOf(w));
    XFlush(s_probe);
    ASSERT_TRUE(RunLoopUntil([&] { return !IsIconic(w); }));

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = display.WindowOf(w);
    close.xclient.message_type = XInternAtom(s_probe, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(s_probe, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is how a window manager asks for a close.
    XSendEvent(s_probe, display.WindowOf(w), False, NoEventMask, &close);
    XFlush(s_probe);
    ASSERT_TRUE(RunLoopUntil([&] { return !Kinds(w, {WM_CLOSE}).empty(); }));
    EXPECT_FALSE(IsWindow(w)) << "the default answer to WM_CLOSE destroys the window";
}

TEST_F(X11DisplayTest, AMessageBoxWaitsForTheUsersAnswer) {
    enum class Act { ClickSecond, Enter, TabEnter, Escape, CloseBox };
    // The cases cover the less plain answers: MB_DEFBUTTON2 makes Enter answer No, Tab moves on
    // from Yes to No, and Escape on a box with OK alone gives IDOK.
    struct Case {
        UINT type;
        Act act;
        int expected;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, Act::ClickSecond, IDNO},
        {MB_OKCANCEL, Act::ClickSecond, IDCANCEL},
        {MB_OKCANCEL | MB_ICONQUESTION, Act::Enter, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, Act::Enter, IDNO},
        {MB_YESNO, Act::TabEnter, IDNO},
        {MB_OKCANCEL, Act::Escape, IDCANCEL},
        {MB_OK, Act::Escape, IDOK},
        {MB_OKCANCEL, Act::CloseBox, IDCANCEL},
    };
    HWND owner = Shown(CRect(0, 0, 1024, 768), kBlue, 0, "五子棋");
    // Emptied first, so that the count at the end covers only the boxes of this test.
    ClearMessageBoxesOnScreen();
    for (const Case& c : cases) {
        bool ownerDisabled = false;
        // Set up before MessageBox, which blocks. The references to the locals stay valid because
        // the box is answered before this round of the loop ends.
        AsTheUser([&](HWND box) {
            // Noted while the box is up, since the owner is enabled again by the time MessageBox
            // returns.
            ownerDisabled = !IsWindowEnabled(owner);
            switch (c.act) {
                case Act::ClickSecond:
                    Click(ButtonCentre(box, 1), Button1);
                    break;
                case Act::Enter:
                    TypeInto(box, {XK_Return});
                    break;
                case Act::TabEnter:
                    TypeInto(box, {XK_Tab, XK_Return});
                    break;
                case Act::Escape:
                    TypeInto(box, {XK_Escape});
                    break;
                case Act::CloseBox:
                    // Posted, so that the timer handler is finished before the box begins to
                    // close.
                    PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                    break;
            }
        });
        EXPECT_EQ(MessageBox(owner, "对方断线了，您确定不再等待一会了么？", "五子棋", c.type), c.expected)
            << c.type << " " << static_cast<int>(c.act);
        EXPECT_TRUE(ownerDisabled) << "the box is modal";
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    ASSERT_EQ(MessageBoxesOnScreen().size(), std::size(cases));
    // Entries are in the order of the calls, so the first belongs to the Yes and No box whose
    // second button was clicked.
    EXPECT_EQ(MessageBoxesOnScreen()[0].answer, IDNO);
    ClearMessageBoxesOnScreen();
}

TEST_F(X11DisplayTest, AFileChooserWaitsUntilTheUserCancelsIt) {
    CFileDialog dialog(TRUE, "wzr", "*.wzr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Gobang Files (*.wzr)|*.wzr|All Files (*.*)|*.*||");
    HWND seen = nullptr;
    AsTheUser([&](HWND chooser) {
        seen = chooser;
        TypeInto(chooser, {XK_Escape});
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(CMessageBoxWindow::FromHandle(seen), nullptr);
    // The count reaches 20 when the user acts; a chooser that closed by itself at once would leave
    // it near 0.
    EXPECT_GT(TurnsWaited(), 1);
}

TEST_F(X11DisplayTest, TheForcedChoiceDecidesTheDriver) {
    // Copied, because the guards below change the environment and the pointer from getenv might
    // not survive that. The table points into this string.
    const std::string name = std::getenv("DISPLAY");
    const CEnvironmentGuard forced("TARVIK_DISPLAY");
    // Each case starts the display anew. The last one chooses X11, so the shared display is open
    // again when the test ends.
    struct Case {
        const char* forced;
        const char* display;
        DisplayKind expected;
    } cases[] = {
        {"headless", name.c_str(), DisplayKind::Headless},
        {nullptr, name.c_str(), DisplayKind::X11},
        {"x11", ":65000", DisplayKind::Headless},
        {"x11", name.c_str(), DisplayKind::X11},
    };
    for (const Case& c : cases) {
        forced.Set(c.forced);
        const CEnvironmentGuard server("DISPLAY");
        server.Set(c.display);
        EXPECT_EQ(StartDisplay(), c.expected) << (c.forced ? c.forced : "-") << " " << c.display;
        const bool x11 = c.expected == DisplayKind::X11;
        EXPECT_EQ(display.IsOpen(), x11);
        EXPECT_EQ(CurrentScreen().WaitsForUser(), x11);
        EXPECT_EQ(&CurrentScreen() == &CHeadlessScreen::Instance(), !x11);
    }
}

}  // namespace
