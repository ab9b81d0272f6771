/*
 * Checks the advert strip in three steps: that it can be created through its runtime class, how
 * its address is put together from the global game parameters and the application's room, and what
 * it does once opened. The last step runs against a loopback server, so the request and the page
 * title are observed for real.
 */
#include "table/WebView.h"

#include <cstring>
#include <string>

#include "app/LorvaneApp.h"
#include "model/SingletonGameParas.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WindowTest.h"

namespace {

using P = CSingletonGameParas;

class WebViewTest : public WindowTest {
protected:
    // Copies at most the field's size, so a base that fills the field leaves no terminating zero.
    void SetAdvertBase(const std::string& base) {
        std::memset(P::m_szGameAdvUrl, 0, sizeof P::m_szGameAdvUrl);
        std::memcpy(P::m_szGameAdvUrl, base.data(), std::min(base.size(), sizeof P::m_szGameAdvUrl));
    }

    CGlobalsGuard m_globals;
};

TEST_F(WebViewTest, StripIsMadeByClassAsAnHtmlView) {
    CObject* made = RUNTIME_CLASS(CWebView)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CHtmlView)));
    delete made;
}

TEST_F(WebViewTest, AddressNamesTheGameTheSubtypeAndTheRoom) {
    SetAdvertBase("http://ads.example.com/zuq/ad.asp");
    P::m_nGameType = 102;
    P::m_nSubTypeParam = 1;
    {
        // The application lives only in this block; once it is gone the address falls back to room
        // 0.
        CLorvaneApp app;
        app.m_nRoomId = 30051;
        EXPECT_STREQ(CWebView::AdvertAddress().GetString(),
                     "http://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051");
    }
    // Without the application; the base filling its whole field, without a terminator.
    SetAdvertBase(std::string(sizeof P::m_szGameAdvUrl, 'a'));
    P::m_nGameType = -3;
    // The field holds 100 characters and no terminator, so reading must stop at its size. The
    // subtype is still the 1 set above.
    EXPECT_EQ(CWebView::AdvertAddress().str(), std::string(100, 'a') + "?type=-3&subtype=1&roomid=0");
}

TEST_F(WebViewTest, OpenedStripFetchesTheRoomsAdvertOnceAndOutlivesTheView) {
    CLoopbackHttpServer server;
    server.Serve("/ad.asp?type=102&subtype=2&roomid=7", 200, "text/html", "<title>Room seven</title>");
    SetAdvertBase(server.Url("/ad.asp"));
    P::m_nGameType = 102;
    P::m_nSubTypeParam = 2;
    CLorvaneApp app;
    app.m_nRoomId = 7;

    // Members are destroyed in reverse order, so the strip object goes before its parent.
    struct Table {
        CWnd view;
        CWebView webView;
    } table;
    ASSERT_TRUE(
        table.view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(table.webView.Open(&table.view));
    EXPECT_EQ(table.view.GetDlgItem(IDC_WEBVIEW), &table.webView);
    EXPECT_EQ(table.webView.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    CRect rect;
    table.webView.GetWindowRect(&rect);
    // The strip has the visible style but occupies no area.
    EXPECT_TRUE(rect.IsRectEmpty());
    RunLoopUntil([&] { return !table.webView.GetBusy(); });
    // Comparing the whole list also proves that there was just one request.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/ad.asp?type=102&subtype=2&roomid=7"});
    EXPECT_STREQ(table.webView.GetLocationName().GetString(), "Room seven");
    table.view.DestroyWindow();
    // Destroying the parent takes the child window with it, while the strip object itself remains
    // and must have let go of its handle.
    EXPECT_EQ(table.webView.m_hWnd, nullptr);
}

}  // namespace
