/*
 * Starts one private X server for the whole suite, points the program's display at it and opens a
 * second connection through which the tests look at the result. A server that cannot start leaves
 * its reason in shared state, and each SetUp turns that into a skip.
 */
#include "tests/platform/display/x11/X11ScreenTest.h"

#include <cstdlib>

#include "platform/display/x11/X11Display.h"
#include "platform/gdi/Gdi.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void X11ScreenTest::SetUpTestSuite() {
    s_server = new CXvfbServer;
    if (!s_server->Start(kScreenWidth, kScreenHeight, &s_failure)) {
        return;
    }
    setenv("DISPLAY", s_server->Name().c_str(), 1);
    setenv("TARVIK_DISPLAY", "x11", 1);  // ctest asks for the headless screen
    s_kind = StartDisplay();
    s_probe = XOpenDisplay(s_server->Name().c_str());
}

void X11ScreenTest::TearDownTestSuite() {
    // Both connections are closed before the server they talk to is deleted.
    CX11Display::Instance().Close();
    if (s_probe != nullptr) {
        XCloseDisplay(s_probe);
        s_probe = nullptr;
    }
    delete s_server;
    s_server = nullptr;
}

COLORREF X11ScreenTest::ScreenAt(POINT p) {
    XImage* image = XGetImage(s_probe, DefaultRootWindow(s_probe), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return CLR_INVALID;
    }
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The pixel is taken as 0xRRGGBB, so 0xFF0000 becomes RGB(255, 0, 0).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void X11ScreenTest::SetUp() {
    WindowTest::SetUp();
    if (!s_failure.empty()) {
        GTEST_SKIP() << "Xvfb cannot start: " << s_failure;
    }
    ASSERT_EQ(s_kind, DisplayKind::X11);
    ASSERT_NE(s_probe, nullptr);
}
