// Tests on a private Xvfb of 1024 x 768 through the program's display, started once for the suite,
// which look at the X server and give it input through a connection of their own, as the user or
// another client would. Without Xvfb the tests are skipped.
#pragma once

#include <string>

#include "platform/display/Display.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/WindowTest.h"

struct _XDisplay;

class X11ScreenTest : public WindowTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The test's own connection to the server.
    static _XDisplay* Probe() { return s_probe; }
    // The colour the server shows at the screen point; CLR_INVALID when it cannot be read.
    static COLORREF ScreenAt(POINT p);

protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    void SetUp() override;

    static inline _XDisplay* s_probe = nullptr;

private:
    static inline CXvfbServer* s_server = nullptr;
    static inline std::string s_failure;
    static inline DisplayKind s_kind = DisplayKind::Headless;
};
