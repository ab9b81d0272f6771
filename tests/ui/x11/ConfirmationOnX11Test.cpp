#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display/Display.h"
#include "platform/display/x11/X11Display.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/WinApp.h"
#include "tests/platform/display/x11/XvfbServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/WindowTest.h"
#include "ui/DialogVerify.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// The confirmation on a private Xvfb, looked at and clicked through a connection of the test's own,
// as the user's pointer would.
class ConfirmationOnX11Test : public WindowTest {
public:
    static void SetUpTestSuite() {
        s_server = new CXvfbServer;
        if (!s_server->Start(1024, 768, &s_failure)) {
            return;
        }
        setenv("DISPLAY", s_server->Name().c_str(), 1);
        setenv("TARVIK_DISPLAY", "x11", 1);  // ctest asks for the headless screen
        s_kind = StartDisplay();
        s_probe = XOpenDisplay(s_server->Name().c_str());
    }
    static void TearDownTestSuite() {
        CX11Display::Instance().Close();
        if (s_probe != nullptr) {
            XCloseDisplay(s_probe);
            s_probe = nullptr;
        }
        delete s_server;
        s_server = nullptr;
    }

    static COLORREF ScreenAt(POINT p) {
        XImage* image = XGetImage(s_probe, DefaultRootWindow(s_probe), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return CLR_INVALID;
        }
        unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    static Display* Probe() { return s_probe; }
    static void Click(POINT p) {
        XTestFakeMotionEvent(s_probe, DefaultScreen(s_probe), p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(s_probe, Button1, True, CurrentTime);
        XTestFakeButtonEvent(s_probe, Button1, False, CurrentTime);
        XFlush(s_probe);
    }

protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!s_failure.empty()) {
            GTEST_SKIP() << "Xvfb cannot start: " << s_failure;
        }
        ASSERT_EQ(s_kind, DisplayKind::X11);
        ASSERT_NE(s_probe, nullptr);
    }

    static inline CXvfbServer* s_server = nullptr;
    static inline std::string s_failure;
    static inline DisplayKind s_kind = DisplayKind::Headless;
    static inline Display* s_probe = nullptr;
};

// Once it is on the screen it checks what the screen shows and clicks its left button through the
// server; the loop is only pumped meanwhile, so the manual clock stands still.
class CClickedVerify : public CDialogVerify {
public:
    COLORREF shownBand = CLR_INVALID;
    COLORREF skinBand = CLR_INVALID;
    bool bAnswered = false;

protected:
    BOOL OnInitDialog() override {
        BOOL result = CDialogVerify::OnInitDialog();
        PostMessage(WM_USER + 1);
        return result;
    }
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_USER + 1) {
            return CDialogVerify::OnUserMessage(message, wParam, lParam);
        }
        CX11Display& display = CX11Display::Instance();
        EXPECT_TRUE(RunLoopUntil([&] {
            display.Flush();
            return display.IsExposed(m_hWnd);
        }));
        Pump();
        display.Flush();
        XSync(ConfirmationOnX11Test::Probe(), False);

        // The title band, one cell in from the border, as the skin has it.
        CRect window;
        GetWindowRect(&window);
        shownBand = ConfirmationOnX11Test::ScreenAt(POINT{window.left + 1 + 20, window.top + 1 + 20});
        CDC skin;
        skin.CreateCompatibleDC(nullptr);
        CBitmap* old = skin.SelectObject(CBitmap::FromHandle(GetDialogBitmap(IDB_DLG_SKIN)));
        skinBand = skin.GetPixel(20, 20);
        skin.SelectObject(old);

        CRect agree;
        m_pAgreeButton->GetWindowRect(&agree);
        ConfirmationOnX11Test::Click(agree.CenterPoint());
        bAnswered = RunLoopUntil([&] { return !IsWindowVisible(); });
        return 0;
    }

private:
    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    }
};

TEST_F(ConfirmationOnX11Test, TheConfirmationShowsOnTheScreenAndAClickThroughTheServerAnswersIt) {
    CWinApp app("Tarvik");
    CClickedVerify verify;
    verify.SetMessageText("不能连接服务器，游戏结束，您要保存棋局么？");
    verify.m_strAgreeCaption = "保存";
    verify.m_strRefuseCaption = "放弃";
    EXPECT_EQ(verify.DoModal(), IDOK);
    EXPECT_TRUE(verify.bAnswered);
    EXPECT_EQ(verify.m_nResult, 1);
    EXPECT_NE(verify.skinBand, CLR_INVALID);
    EXPECT_EQ(verify.shownBand, verify.skinBand);
}

}  // namespace
