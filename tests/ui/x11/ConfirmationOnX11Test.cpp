#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display/Display.h"
#include "platform/display/x11/X11Display.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/WinApp.h"
#include "tests/platform/display/x11/X11ScreenTest.h"
#include "tests/support/LoopRunner.h"
#include "ui/DialogVerify.h"

// Xlib last: its macros would clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// The confirmation on a private Xvfb, looked at and clicked through a connection of the test's own,
// as the user's pointer would.
class ConfirmationOnX11Test : public X11ScreenTest {
public:
    static void Click(POINT p) {
        XTestFakeMotionEvent(s_probe, DefaultScreen(s_probe), p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(s_probe, Button1, True, CurrentTime);
        XTestFakeButtonEvent(s_probe, Button1, False, CurrentTime);
        XFlush(s_probe);
    }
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
