/*
 * Points an HTML view at a web server on the loopback address and checks what it ends up showing:
 * a picture, a page's title and text, or just the address when the fetch comes to nothing.
 * Navigate only starts a fetch; the message loop carries it through, so tests run the loop until
 * GetBusy is false and then pump to let the strip paint before reading pixels. Time limits follow
 * CClock, which the tests advance by hand, so ten seconds pass without waiting.
 */
#include "platform/controls/HtmlView.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowTest.h"

namespace {

// The table's strip class: an HTML view with nothing of its own, made by its class.
class CWebView : public CHtmlView {
    // Lets RUNTIME_CLASS(CWebView) create an object and IsKindOf recognise it, which one of the
    // tests below relies on.
    DECLARE_DYNCREATE(CWebView)
};
IMPLEMENT_DYNCREATE(CWebView, CHtmlView)

std::string Bytes(const std::string& file) {
    // Binary mode keeps the picture's bytes as they are. The path is relative, so the tests must
    // run where "data" is; a file that cannot be opened gives an empty string.
    std::ifstream in("data/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kBlue = RGB(30, 30, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Allows for the small shifts that JPEG and scaling bring: 224 still passes for 200, 225 does not.
// The colours above differ by 170 or more in two channels, so they cannot be mistaken for one
// another.
bool Near(COLORREF got, COLORREF want) {
    // A COLORREF holds red at shift 0, green at 8 and blue at 16.
    const auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int shift : {0, 8, 16}) {
        if (std::abs(channel(got, shift) - channel(want, shift)) > 24) {
            return false;
        }
    }
    return true;
}

// A parent window with the strip inside, as the table view holds it: a member, 280 x 60 at
// (10, 10).
class HtmlViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 80), nullptr, 0));
        // Created empty and sized afterwards, so the strip has to cope with having no area at
        // first.
        ASSERT_TRUE(m_strip.Create(nullptr, nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   CRect(0, 0, 0, 0), &m_parent, 12234));
        m_strip.SetWindowPos(nullptr, 10, 10, 280, 60, SWP_NOZORDER);
    }
    void TearDown() override {
        // Takes the strip's window along, while the m_strip object lives on as a member until the
        // fixture goes.
        m_parent.DestroyWindow();
        WindowTest::TearDown();
    }

    // Navigates and runs the loop until the strip has what it fetched.
    void Open(const std::string& url) {
        m_strip.Navigate(url.c_str());
        // Busy at once, before the loop has run; otherwise the wait below would end before the
        // fetch had begun.
        EXPECT_TRUE(m_strip.GetBusy());
        RunLoopUntil([this] { return !m_strip.GetBusy(); });
        Pump();
    }

    // Coordinates are the strip's own, not the parent's, so (0, 0) is the parent's (10, 10).
    COLORREF At(int x, int y) {
        HDC dc = GetDC(m_strip.m_hWnd);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(m_strip.m_hWnd, dc);
        return colour;
    }
    // The banner scaled to 240 x 60 and centred: red left, blue right, a white bar across, the
    // strip's white either side.
    void ExpectBannerDrawn() {
        // Centred in 280, a width of 240 runs from x = 20 to 260, with the halves meeting at 140.
        // So 10 and 270 lie in the margins, and 135 and 145 on either side of the middle. The
        // numbers hold for the strip's size from SetUp.
        EXPECT_TRUE(Near(At(10, 30), kWhite));
        EXPECT_TRUE(Near(At(25, 5), kRed));
        EXPECT_TRUE(Near(At(135, 54), kRed));
        EXPECT_TRUE(Near(At(145, 5), kBlue));
        EXPECT_TRUE(Near(At(255, 54), kBlue));
        EXPECT_TRUE(Near(At(140, 29), kWhite));
        EXPECT_TRUE(Near(At(270, 30), kWhite));
    }

    CLoopbackHttpServer m_server;
    CWnd m_parent;
    CWebView m_strip;
};

// Both parts go in as they are, so a caller who wants a literal & or < has to write the entity.
std::string Page(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

TEST_F(HtmlViewTest, StripShowsWhatItsAddressAnswers) {
    using Showing = CHtmlView::Showing;
    // 2^20 = 1,048,576 bytes, the largest body the strip takes; the cases below sit exactly on it
    // and one byte above.
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        const char* name;
        // Given the server as an argument, because each case gets a new one and some answers need
        // its port.
        std::function<void(CLoopbackHttpServer&)> serve;
        std::string target;
        Showing showing;
        std::vector<std::string> targets;  // asked of the server, in order
        // Empty whenever a picture or the address is shown, even if the page that led to the
        // picture had a title.
        std::string title;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"page with an image",
         [](CLoopbackHttpServer& s) {
             // The first image has no src and is skipped; the second resolves from /ads/ to
             // /pics/banner.png. The third must never be asked for, which the list of targets
             // shows.
             s.Serve("/ads/page.html", 200, "text/html",
                     Page("Ad",
                          "<p>Buy</p><img alt=none><img src=\"../pics/banner.png\"><img src=\"other.png\">"));
             s.Serve("/pics/banner.png", 200, "image/png", Bytes("banner.png"));
         },
         "/ads/page.html",
         Showing::Picture,
         {"/ads/page.html", "/pics/banner.png"},
         "",
         ""},
        {"bare PNG",
         [](CLoopbackHttpServer& s) { s.Serve("/b.png", 200, "image/png", Bytes("banner.png")); },
         "/b.png",
         Showing::Picture,
         {"/b.png"},
         "",
         ""},
        {"bare GIF",
         [](CLoopbackHttpServer& s) { s.Serve("/b.gif", 200, "image/gif", Bytes("banner.gif")); },
         "/b.gif",
         Showing::Picture,
         {"/b.gif"},
         "",
         ""},
        {"bare JPEG",
         [](CLoopbackHttpServer& s) { s.Serve("/b.jpg", 200, "image/jpeg", Bytes("banner.jpg")); },
         "/b.jpg",
         Showing::Picture,
         {"/b.jpg"},
         "",
         ""},
        {"picture known by its bytes, whatever its type",
         [](CLoopbackHttpServer& s) { s.Serve("/b", 200, "application/octet-stream", Bytes("banner.png")); },
         "/b",
         Showing::Picture,
         {"/b"},
         "",
         ""},
        {"text page",
         [](CLoopbackHttpServer& s) {
             s.Serve("/text.html", 200, "text/html; charset=utf-8",
                     Page("Tarvik &amp; friends",
                          "<script>document.write('never')</script><h1>Five in a row</h1><p>Play "
                          "&lt;now&gt;</p>"));
         },
         "/text.html",
         Showing::Page,
         {"/text.html"},
         "Tarvik & friends",
         "Five in a row\r\nPlay <now>"},
        {"page whose image is missing",
         [](CLoopbackHttpServer& s) {
             // Nothing is served for the image, so the strip asks for it in vain and falls back to
             // the page's own text.
             s.Serve("/p.html", 200, "text/html", Page("Gone", "<img src=\"/missing.png\">still here"));
         },
         "/p.html",
         Showing::Page,
         {"/p.html", "/missing.png"},
         "Gone",
         "still here"},
        {"page whose image is no picture",
         [](CLoopbackHttpServer& s) {
             s.Serve("/p.html", 200, "text/html", Page("Odd", "<img src=\"/x.png\">text"));
             // The right PNG signature followed by nonsense: recognised as a picture by its first
             // bytes, it then fails to decode, and the page is shown instead.
             s.Serve("/x.png", 200, "image/png", "\x89PNG\r\n\x1a\nnot really");
         },
         "/p.html",
         Showing::Page,
         {"/p.html", "/x.png"},
         "Odd",
         "text"},
        {"not found", [](CLoopbackHttpServer&) {}, "/nowhere", Showing::Address, {"/nowhere"}, "", ""},
        {"redirect to a picture",
         [](CLoopbackHttpServer& s) {
             s.Serve("/old", 302, "", "", "Location: /b.png\r\n");
             s.Serve("/b.png", 200, "image/png", Bytes("banner.png"));
         },
         "/old",
         Showing::Picture,
         {"/old", "/b.png"},
         "",
         ""},
        {"three redirects are followed",
         [](CLoopbackHttpServer& s) {
             // An absolute path, a relative name and a full address, to cover the forms a Location
             // can take. Three is also the limit: the redirect loop further down is asked for four
             // times, the first request and three more.
             s.Serve("/r1", 301, "", "", "Location: /r2\r\n");
             s.Serve("/r2", 302, "", "", "Location: r3\r\n");
             s.Serve("/r3", 307, "", "",
                     "Location: http://127.0.0.1:" + std::to_string(s.Port()) + "/b.png\r\n");
             s.Serve("/b.png", 200, "image/png", Bytes("banner.png"));
         },
         "/r1",
         Showing::Picture,
         {"/r1", "/r2", "/r3", "/b.png"},
         "",
         ""},
        {"redirect loop",
         [](CLoopbackHttpServer& s) { s.Serve("/loop", 302, "", "", "Location: /loop\r\n"); },
         "/loop",
         Showing::Address,
         {"/loop", "/loop", "/loop", "/loop"},
         "",
         ""},
        {"redirect away from http",
         [](CLoopbackHttpServer& s) { s.Serve("/away", 302, "", "", "Location: https://127.0.0.1/\r\n"); },
         "/away",
         Showing::Address,
         {"/away"},
         "",
         ""},
        {"a page of exactly the largest size",
         [&megabyte](CLoopbackHttpServer& s) {
             // The markup around the filler is 22 + 3 = 25 characters, so dropping 25 from the
             // filler makes the body exactly 2^20 bytes.
             s.Serve("/big.html", 200, "text/html", "<title>Big</title><!--" + megabyte.substr(25) + "-->");
         },
         "/big.html",
         Showing::Page,
         {"/big.html"},
         "Big",
         ""},
        {"oversized body with its length",
         [&megabyte](CLoopbackHttpServer& s) { s.Serve("/huge", 200, "text/html", megabyte + "x"); },
         "/huge",
         Showing::Address,
         {"/huge"},
         "",
         ""},
        {"oversized body up to the end",
         [&megabyte](CLoopbackHttpServer& s) {
             // No Content-Length here, so the size cannot be known in advance and has to be
             // checked while the body arrives.
             s.ServeRaw("/huge", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + megabyte + "x");
         },
         "/huge",
         Showing::Address,
         {"/huge"},
         "",
         ""},
        {"body cut short of its length",
         [](CLoopbackHttpServer& s) {
             // Announces 100 bytes and sends 5. The missing rest makes it a failed fetch and not a
             // short page.
             s.ServeRaw("/cut",
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\nshort");
         },
         "/cut",
         Showing::Address,
         {"/cut"},
         "",
         ""},
        {"body in chunks, never asked for",
         [](CLoopbackHttpServer& s) {
             // The strip asks with HTTP/1.0, which has no chunked bodies, so such an answer is
             // refused and not decoded.
             s.ServeRaw("/chunks",
                        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
         },
         "/chunks",
         Showing::Address,
         {"/chunks"},
         "",
         ""},
        {"no web server at all",
         [](CLoopbackHttpServer& s) { s.ServeRaw("/junk", "SSH-2.0-OpenSSH\r\n\r\n"); },
         "/junk",
         Showing::Address,
         {"/junk"},
         "",
         ""},
        {"neither picture nor page",
         [](CLoopbackHttpServer& s) { s.Serve("/doc.pdf", 200, "application/pdf", "%PDF-1.4"); },
         "/doc.pdf",
         Showing::Address,
         {"/doc.pdf"},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with an empty list of targets. The strip stays the
        // same one, so whatever the last case left on show has to be cleared by the next.
        CLoopbackHttpServer server;
        c.serve(server);
        const std::string url = server.Url(c.target);
        m_strip.Navigate(url.c_str());
        EXPECT_TRUE(m_strip.GetBusy());
        RunLoopUntil([this] { return !m_strip.GetBusy(); });
        Pump();
        EXPECT_EQ(m_strip.GetShowing(), c.showing);
        // Compares order and number too, so a repeated or needless request fails the case.
        EXPECT_EQ(server.Targets(), c.targets);
        // The address stays the one navigated to, even after redirects: "/old" remains although
        // "/b.png" is what is shown.
        EXPECT_STREQ(m_strip.GetLocationURL().GetString(), url.c_str());
        EXPECT_STREQ(m_strip.GetLocationName().GetString(), c.title.c_str());
        EXPECT_STREQ(m_strip.GetPageText().GetString(), c.text.c_str());
        if (c.showing == Showing::Picture) {
            ExpectBannerDrawn();
        }
    }
}

TEST_F(HtmlViewTest, RequestNamesTheHostAndAsksForTheEscapedTarget) {
    // In GBK the two characters are CE E5 and D7 D3, and the blank between them becomes %20. The
    // "#top" part concerns the page alone and is not sent.
    m_server.Serve("/ad.asp?name=%CE%E5%20%D7%D3&type=1", 200, "image/png", Bytes("banner.png"));
    Open(m_server.Url("/ad.asp?name=五 子&type=1#top"));
    EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Picture);
    ASSERT_EQ(m_server.Heads().size(), 1u);
    const std::string& head = m_server.Heads().front();
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET /ad.asp?name=%CE%E5%20%D7%D3&type=1 HTTP/1.0");
    // The port belongs in the header because it is not the default one for http.
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(m_server.Port()) + "\r\n"),
              std::string::npos);
}

TEST_F(HtmlViewTest, OtherSchemesAreNeverFetched) {
    for (const std::string scheme : {"https", "ftp", "file", "javascript"}) {
        SCOPED_TRACE(scheme);
        // Points at the running server's port, so an attempt to connect would show up in Accepted
        // below.
        const std::string url = scheme + "://127.0.0.1:" + std::to_string(m_server.Port()) + "/b.png";
        m_strip.Navigate(url.c_str());
        // The refusal comes from the loop, like any other end.
        EXPECT_TRUE(m_strip.GetBusy());
        Pump();
        EXPECT_FALSE(m_strip.GetBusy());
        EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Address);
        EXPECT_STREQ(m_strip.GetLocationURL().GetString(), url.c_str());
    }
    EXPECT_EQ(m_server.Accepted(), 0);
}

TEST_F(HtmlViewTest, SilentServerIsGivenUpAfterTenSecondsOnTheClock) {
    m_server.Silent("/wait");
    m_strip.Navigate(m_server.Url("/wait").c_str());
    // Waits until the request has arrived, so the silence that follows is the server's and not a
    // connection still being made.
    RunLoopUntil([this] { return m_server.Targets().size() == 1; });
    // One millisecond short of the limit the strip must still be waiting; the next one ends it.
    CClock::Advance(9999);
    Pump();
    EXPECT_TRUE(m_strip.GetBusy());
    CClock::Advance(1);
    Pump();
    EXPECT_FALSE(m_strip.GetBusy());
    EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Address);
}

TEST_F(HtmlViewTest, NavigatingAgainDropsTheFetchUnderWay) {
    m_server.Silent("/wait");
    m_server.Serve("/b.png", 200, "image/png", Bytes("banner.png"));
    m_strip.Navigate(m_server.Url("/wait").c_str());
    // The first fetch has to be really under way, or there would be nothing to drop.
    RunLoopUntil([this] { return m_server.Targets().size() == 1; });
    Open(m_server.Url("/b.png"));
    EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Picture);
    // The first fetch's time runs out without a word.
    CClock::Advance(10000);
    // If the first fetch's timer had been left running, it would go off here and replace the
    // picture with the address.
    Pump();
    EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Picture);
    EXPECT_STREQ(m_strip.GetLocationURL().GetString(), m_server.Url("/b.png").c_str());
}

TEST_F(HtmlViewTest, PictureIsScaledIntoTheStrip) {
    m_server.Serve("/banner.png", 200, "image/png", Bytes("banner.png"));
    Open(m_server.Url("/banner.png"));
    ASSERT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Picture);
    ExpectLooksAsChecked(m_parent.m_hWnd, "webview-picture");
    // Narrower, it is 140 x 35, centred from the top at 12.
    m_strip.SetWindowPos(nullptr, 0, 0, 140, 60, SWP_NOZORDER | SWP_NOMOVE);
    // Nothing navigates in between, so the strip has to scale the picture it already holds. At 140
    // wide the height is 60 * 140 / 240 = 35, covering rows 12 to 46; rows 5 and 52 lie outside
    // it.
    Pump();
    EXPECT_TRUE(Near(At(70, 5), kWhite));
    EXPECT_TRUE(Near(At(5, 15), kRed));
    EXPECT_TRUE(Near(At(135, 15), kBlue));
    EXPECT_TRUE(Near(At(70, 29), kWhite));
    EXPECT_TRUE(Near(At(5, 44), kRed));
    EXPECT_TRUE(Near(At(70, 52), kWhite));
}

TEST_F(HtmlViewTest, PageShowsItsTitleAndText) {
    // The literals are sent as GBK bytes, which is what the charset in the content type declares.
    m_server.Serve("/page.html", 200, "text/html; charset=gbk",
                   Page("五子棋大赛", "<p>本周六晚八点&nbsp;开赛</p><p>报名从速 &gt;&gt;</p>"));
    Open(m_server.Url("/page.html"));
    ASSERT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Page);
    ExpectLooksAsChecked(m_parent.m_hWnd, "webview-page");
}

TEST_F(HtmlViewTest, StripShowsTheAddressItWasSentTo) {
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 80), nullptr, 0));
    {
        // Held as a member would be: it must survive its window.
        CObject* made = RUNTIME_CLASS(CWebView)->CreateObject();
        ASSERT_NE(made, nullptr);
        auto* strip = static_cast<CWebView*>(made);
        EXPECT_TRUE(strip->IsKindOf(RUNTIME_CLASS(CHtmlView)));
        EXPECT_TRUE(strip->IsKindOf(RUNTIME_CLASS(CView)));
        ASSERT_TRUE(strip->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  CRect(0, 0, 0, 0), &view, 12234));
        strip->SetWindowPos(nullptr, 10, 10, 280, 60, SWP_NOZORDER);
        strip->Navigate("https://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051");
        // The address is there before the loop has run, whatever becomes of the fetch.
        EXPECT_STREQ(strip->GetLocationURL().GetString(),
                     "https://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051");
        Pump();
        EXPECT_EQ(strip->GetShowing(), CHtmlView::Showing::Address);
        ExpectLooksAsChecked(view.m_hWnd, "webview");
        view.DestroyWindow();
        EXPECT_EQ(strip->m_hWnd, nullptr);
        // A CView normally deletes itself when its window goes. This one must not, or the handle
        // check above would read freed memory and this would delete it twice.
        delete strip;
    }
}

TEST_F(HtmlViewTest, StripOutlivesItsWindowAndStopsFetching) {
    m_server.Silent("/wait");
    m_strip.Navigate(m_server.Url("/wait").c_str());
    RunLoopUntil([this] { return m_server.Targets().size() == 1; });
    m_parent.DestroyWindow();
    EXPECT_EQ(m_strip.m_hWnd, nullptr);
    // Losing the window ends the fetch at once, without the loop having to run.
    EXPECT_FALSE(m_strip.GetBusy());
    CClock::Advance(10000);
    // Past the time limit, so a timer left behind would fire now, on a strip that no longer has a
    // window.
    Pump();
    EXPECT_EQ(m_strip.GetShowing(), CHtmlView::Showing::Address);
}

}  // namespace
