#include "platform/controls/HtmlView.h"

#include "platform/mfc/Wnd.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowTest.h"

namespace {

// The table's strip class: an HTML view with nothing of its own, made by its class.
class CWebView : public CHtmlView {
    DECLARE_DYNCREATE(CWebView)
};
IMPLEMENT_DYNCREATE(CWebView, CHtmlView)

class HtmlViewTest : public WindowTest {};

TEST_F(HtmlViewTest, StripShowsTheAddressItWasSentTo) {
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 80), nullptr, 0));
    {
        // Held as a member would be: it must survive its window.
        CObject* made = RUNTIME_CLASS(CWebView)->CreateObject();
        ASSERT_NE(made, nullptr);
        auto* strip = static_cast<CWebView*>(made);
        EXPECT_TRUE(strip->IsKindOf(RUNTIME_CLASS(CHtmlView)));
        ASSERT_TRUE(strip->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  CRect(0, 0, 0, 0), &view, 12234));
        strip->SetWindowPos(nullptr, 10, 10, 280, 60, SWP_NOZORDER);
        strip->Navigate("http://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051");
        EXPECT_STREQ(strip->GetLocationURL().GetString(),
                     "http://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051");
        Pump();
        ExpectLooksAsChecked(view.m_hWnd, "webview");
        view.DestroyWindow();
        EXPECT_EQ(strip->m_hWnd, nullptr);
        delete strip;
    }
}

}  // namespace
