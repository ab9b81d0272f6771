/*
 * Opens the advertisement strip as a child HTML window and builds its address from the shared game
 * parameters and the application's room id.
 */
#include "table/WebView.h"

#include <cstring>

#include "app/LorvaneApp.h"
#include "model/SingletonGameParas.h"

IMPLEMENT_DYNCREATE(CWebView, CHtmlView)

BOOL CWebView::Open(CWnd* pView) {
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                CRect(0, 0, 0, 0), pView, IDC_WEBVIEW)) {
        return FALSE;
    }
    // The address is built just here, so the parameters and room id must be set before Open.
    Navigate(AdvertAddress());
    return TRUE;
}

CString CWebView::AdvertAddress() {
    using P = CSingletonGameParas;
    // The field may fill its 100 bytes without a terminator.
    const CString base(P::m_szGameAdvUrl,
                       static_cast<int>(strnlen(P::m_szGameAdvUrl, sizeof P::m_szGameAdvUrl)));
    const auto* app = dynamic_cast<CLorvaneApp*>(AfxGetApp());
    CString url;
    // The "?" is added unconditionally, so the base must carry no query.
    url.Format("%s?type=%d&subtype=%d&roomid=%d", base.GetString(), P::m_nGameType, P::m_nSubTypeParam,
               app != nullptr ? app->m_nRoomId : 0);
    return url;
}
