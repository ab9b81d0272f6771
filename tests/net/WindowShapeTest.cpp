/*
 * Checks the style, sizes, client area and view placement of the skinned frame window by creating
 * real windows and sending them messages. The fixture writes known skin values into the shared
 * CSkinManager before the base set-up runs, and puts the old ones back after the base tear-down.
 * Some tests work on the inherited frame. Others unregister the game socket control and create a
 * second CMainFrame, which they destroy themselves.
 */
#include <string>

#include "app/Settings.h"
#include "app/SkinManager.h"
#include "platform/wm/ScreenMetrics.h"
#include "tests/net/NetTest.h"

namespace {

// The frame's skinned shape, from a skin of 800 x 600 with the view 20 pixels down.
class WindowShape : public NetTest {
protected:
    void SetUp() override {
        // The skin manager is a single shared object, so its three values are kept in members
        // here; otherwise the 800 x 600 skin would leak into later tests.
        CSkinManager* pSkin = CSkinManager::GetInstance();
        m_size = pSkin->m_szSize;
        m_top = pSkin->m_nViewTop;
        m_corner = pSkin->m_szRectangle;
        pSkin->m_szSize = CSize(800, 600);
        pSkin->m_nViewTop = 20;
        pSkin->m_szRectangle = CSize(12, 10);
        // Runs last, so that whatever the base set-up builds already sees the test's skin values.
        NetTest::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the base goes first, while the test's skin values are still in
        // place.
        NetTest::TearDown();
        CSkinManager* pSkin = CSkinManager::GetInstance();
        pSkin->m_szSize = m_size;
        pSkin->m_nViewTop = m_top;
        pSkin->m_szRectangle = m_corner;
    }

private:
    CSize m_size;
    int m_top = 0;
    CSize m_corner;
};

TEST_F(WindowShape, HasNoBorderEdgeOrDocumentTitleAndIsTopMostOnlyWhenAsked) {
    // A second frame without a control of its own.
    CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
    const bool saved = g_bShowOnTop;
    for (bool onTop : {false, true}) {
        SCOPED_TRACE(onTop);
        g_bShowOnTop = onTop;
        auto* pFrame = new CMainFrame;
        // WS_BORDER and FWS_ADDTOTITLE are asked for on purpose: their absence afterwards shows
        // that creating the frame takes them out.
        ASSERT_TRUE(pFrame->Create(nullptr, "t", WS_OVERLAPPEDWINDOW | WS_BORDER | FWS_ADDTOTITLE));
        EXPECT_EQ(pFrame->GetStyle() & (WS_BORDER | FWS_ADDTOTITLE), 0u);
        EXPECT_EQ(pFrame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
        EXPECT_EQ((pFrame->GetExStyle() & WS_EX_TOPMOST) != 0, onTop);
        EXPECT_EQ(pFrame->m_pSocket, nullptr);
        pFrame->DestroyWindow();
    }
    g_bShowOnTop = saved;
}

TEST_F(WindowShape, TracksExactlyTheSkinWithWhatIsAboveTheClientAboveTheScreen) {
    // The test's frame is a popup: nothing lies above its client area.
    MINMAXINFO info{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 0);
    // All three sizes agree, so the user can neither grow nor shrink the window. The width is one
    // less than the skin's, 800 - 1 = 799, while the height stays the full 600.
    for (const POINT& size : {info.ptMaxSize, info.ptMinTrackSize, info.ptMaxTrackSize}) {
        EXPECT_EQ(size.x, 799);
        EXPECT_EQ(size.y, 600);
    }
}

TEST_F(WindowShape, TheProgramsMaximisedFrameShowsTheWholeTableFromTheScreensTop) {
    // As the document template makes it: the frame's edge, no caption once WS_BORDER is gone.
    CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->LoadFrame(128));
    pFrame->ActivateFrame();
    Pump();
    // The upper edge lies above the screen, so the client area begins at screen row 0. With an
    // edge of 4, for example, the window would run from -4 to 600 and be 604 high.
    const int edge = GetSystemMetrics(SM_CYFRAME);
    CRect window;
    pFrame->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(0, -edge, 799, 600));
    CRect view;
    pFrame->m_wndView.GetWindowRect(&view);
    EXPECT_EQ(view, CRect(0, 20, 799, 600)) << "the view below the skin's top, on the screen";
    pFrame->DestroyWindow();
}

TEST_F(WindowShape, ClientAreaIsWidenedOverTheFrameUnlessItWouldPassTheScreen) {
    const int fx = GetSystemMetrics(SM_CXFRAME);
    const int fy = GetSystemMetrics(SM_CYFRAME);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    // The first case widens left, right and bottom but leaves the top at 50. The second already
    // reaches both sides of the screen: its left of -1 is drawn in to 0, and its right and bottom
    // stay as they were.
    struct Case {
        RECT window;
        RECT expected;
    };
    // A popup has no frame, so the default calculation keeps the window rectangle.
    const Case cases[] = {{{100, 50, 500, 400}, {100 - fx, 50, 500 + fx, 400 + fy}},
                          {{-1, 0, screen, 300}, {0, 0, screen, 300}}};
    for (const Case& c : cases) {
        NCCALCSIZE_PARAMS params{};
        // rgrc[0] carries the window rectangle in and the client rectangle out, which is why the
        // same element is read after the message.
        params.rgrc[0] = c.window;
        frame->SendMessage(WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        EXPECT_EQ(CRect(params.rgrc[0]), CRect(c.expected));
    }
}

TEST_F(WindowShape, HostsTheViewBelowTheSkinsTopAndShowsMaximised) {
    CWnd* pView = frame->GetDlgItem(IDC_MAINVIEW);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetSafeHwnd(), frame->m_wndView.GetSafeHwnd());
    // A size unlike the skin's, so the view has to follow the real client area and not the 800 x
    // 600 of the skin.
    frame->MoveWindow(0, 0, 640, 480);
    CRect client;
    frame->GetClientRect(&client);
    CRect view;
    pView->GetWindowRect(&view);
    // GetWindowRect gives screen coordinates; they must be made relative to the client area before
    // they compare with a top of 20.
    frame->ScreenToClient(&view);
    EXPECT_EQ(view, CRect(0, 20, client.Width(), client.Height()));
    // The rounded corner is cut away.
    CPoint corner(0, 0);
    frame->ClientToScreen(&corner);
    EXPECT_NE(WindowFromPoint(corner), frame->GetSafeHwnd());

    // A normal show is asked for, yet the frame must come up maximised.
    frame->ActivateFrame(SW_SHOWNORMAL);
    EXPECT_TRUE(frame->IsZoomed());
}

}  // namespace
