/*
 * Checks that the DC wrappers draw at the right place by reading pixels from a top-level window's
 * surface. Test windows fill themselves in their erase and paint handlers or are drawn on from
 * outside, Pump lets the pending messages run, and At then fetches single colours. Positions
 * passed to At count from the corner of the whole window, so the expected values add up borders,
 * caption and child offsets by hand. The test window also keeps the DCs its handlers were given,
 * so that a test can check the route of a message.
 */
#include <functional>

#include "platform/mfc/ClientDC.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/PaintDC.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Fills its client area red through CPaintDC and its background green through the erase DC.
class CPainted : public CWnd {
public:
    CDC* eraseDc = nullptr;
    // Set by the test and returned as it is from OnCtlColor; the brush stays the test's to delete.
    HBRUSH ctlColorAnswer = nullptr;
    CDC* ctlColorDc = nullptr;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Leaves the left half to the erase colour, so one window shows both steps. For a client
        // width of 38 the red starts at x = 19.
        rc.left = rc.Width() / 2;
        dc.FillSolidRect(&rc, kRed);
    }
    BOOL OnEraseBkgnd(CDC* pDC) override {
        eraseDc = pDC;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, kGreen);
        // TRUE tells the system that the background is done.
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT) override {
        ctlColorDc = pDC;
        return ctlColorAnswer;
    }
};

class PaintDcTest : public WindowTest {
public:
    static COLORREF At(HWND topLevel, int x, int y) {
        // The result of Find is dereferenced at once, so the handle must belong to a window the
        // manager knows. The shared pointer keeps the surface alive while it is locked and read.
        std::shared_ptr<CSurface> s = CWindowDc::SurfaceOf(*CWindowManager::Instance().Find(topLevel));
        CSurfaceLock lock(s.get());
        return CSurface::ToColorRef(s->At(x, y));
    }
};

TEST_F(PaintDcTest, AChildPaintedThroughCPaintDcLandsAtItsPlaceInTheTopLevelSurface) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "棋谱研究", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                               CRect(100, 100, 300, 250), nullptr, 0));
    CPainted child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_BORDER | WS_VISIBLE, CRect(10, 20, 50, 40),
                               &frame, 7));
    Pump();
    ASSERT_NE(child.eraseDc, nullptr);
    // The frame's client area starts below its dialog frame (3) and caption (20); the child's
    // own client area inside its thin border (1). Its client is 38 x 18: green, then red from x = 19.
    const CPoint client(3 + 10 + 1, 3 + 20 + 20 + 1);
    struct Case {
        const char* where;
        CPoint offset;
        bool inClient;
        COLORREF colour;
    } cases[] = {
        {"top-left", CPoint(0, 0), true, kGreen},
        {"last erased column", CPoint(18, 0), true, kGreen},
        {"first painted column", CPoint(19, 0), true, kRed},
        {"bottom-right", CPoint(37, 17), true, kRed},
        {"left of it, on the border", CPoint(-1, 5), false, 0},
        {"right of it, on the border", CPoint(38, 5), false, 0},
        {"below it, on the border", CPoint(20, 18), false, 0},
    };
    for (const Case& c : cases) {
        // The offset counts from the child's client corner, which lies at (14, 44) in the frame's
        // surface. The first painted column is therefore read at x = 14 + 19 = 33.
        COLORREF colour = At(frame.GetSafeHwnd(), client.x + c.offset.x, client.y + c.offset.y);
        if (c.inClient) {
            EXPECT_EQ(colour, c.colour) << c.where;
        } else {
            // The border's own colour does not matter here, only that neither fill ran over the
            // edge of the client area, so the table's 0 is not used.
            EXPECT_NE(colour, kRed) << c.where;
            EXPECT_NE(colour, kGreen) << c.where;
        }
    }
}

TEST_F(PaintDcTest, CtlColorHandlersReceiveTheControlsDc) {
    CPainted dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 250, 250));
    dialog.ctlColorAnswer = brush;
    HDC dc = GetDC(dialog.GetSafeHwnd());
    // The message carries the control's DC in wParam, and the handler's brush travels back as the
    // message result.
    LRESULT answer = dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), brush);
    ASSERT_NE(dialog.ctlColorDc, nullptr);
    // The handler got a wrapper around the very handle that was sent.
    EXPECT_EQ(dialog.ctlColorDc->GetSafeHdc(), dc);
    ReleaseDC(dialog.GetSafeHwnd(), dc);
    DeleteObject(brush);
}

TEST_F(PaintDcTest, AClientDcDrawsOutsidePaintingAtTheClientOrigin) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(0, 0, 40, 30),
                               nullptr, 0));
    Pump();
    {
        // Lives in a block of its own, so this DC is released before the next one is fetched.
        CClientDC dc(&frame);
        dc.FillSolidRect(0, 0, 2, 2, kRed);
    }
    CDC* dc = frame.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(2, 0, 1, 1, kGreen);
    // A DC from GetDC must be given back by hand, and 1 means that it was released.
    EXPECT_EQ(frame.ReleaseDC(dc), 1);
    // The border is one pixel wide, so client (0, 0) to (1, 1) appears at (1, 1) to (2, 2), and
    // the green client pixel (2, 0) at (3, 1).
    EXPECT_EQ(At(frame.GetSafeHwnd(), 1, 1), kRed);
    EXPECT_EQ(At(frame.GetSafeHwnd(), 2, 2), kRed);
    EXPECT_EQ(At(frame.GetSafeHwnd(), 3, 1), kGreen);
    EXPECT_NE(At(frame.GetSafeHwnd(), 0, 0), kRed);  // the border is not the client's
}

TEST_F(PaintDcTest, DialogsEraseWithTheButtonFaceColour) {
    CDialogTemplate plain;
    ASSERT_TRUE(
        CDialogTemplate::Parse("DIALOG 10 10 20 10\nSTYLE WS_POPUP | WS_VISIBLE\nFONT 9 \"宋体\"", plain));
    CDialog notice;
    ASSERT_TRUE(notice.CreateIndirect(plain));
    Pump();
    // The template's style has no border or caption, so the surface's corner is also the client's
    // corner.
    EXPECT_EQ(At(notice.GetSafeHwnd(), 0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(notice.GetSafeHwnd(), 19, 9), GetSysColor(COLOR_BTNFACE));
    notice.DestroyWindow();
}

}  // namespace
