// The table's advertisement strip: the framework's HTML view, made by class, held by the table
// view as a member.
#pragma once

#include "platform/controls/HtmlView.h"

inline constexpr UINT IDC_WEBVIEW = 12234;

class CWebView : public CHtmlView {
    DECLARE_DYNCREATE(CWebView)

public:
    // Made as the table view's child IDC_WEBVIEW, empty until the view places it at the skin's
    // advertisement rectangle, and sent once to the game's advertisement address for this
    // room: "<address>?type=<game type>&subtype=<subtype parameter>&roomid=<room id>".
    BOOL Open(CWnd* pView);
    // That address, from the game's parameters and the application's room id (0 without the
    // application).
    static CString AdvertAddress();
};
