// The framework's HTML view over a small browser of our own. Navigate shows the address at once
// and fetches it (CHttpFetch) without holding the loop; what comes back replaces the address
// when the strip can show it:
// - a PNG, GIF or JPEG (known by its bytes): drawn whole, scaled to fit and centred;
// - an HTML page (CHtmlPage): its first image the same way, else its title and text;
// - anything else, and every failure (another scheme than http, no answer in time, an error
//   status, too many redirects, too large a body, a picture that does not decode): the address
//   stays.
// A GIF shows its first frame. Nothing of a page runs.
//
// It is made by class, as views are, but unlike the frame's view it is its owner's: held as a
// member, it outlives its window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/controls/HttpFetch.h"
#include "platform/mfc/View.h"

namespace Gdiplus {
class Image;
}

class CHtmlView : public CView {
    DECLARE_DYNCREATE(CHtmlView)

public:
    enum class Showing { Address, Picture, Page };

    CHtmlView();
    ~CHtmlView() override;

    void Navigate(LPCSTR url);
    CString GetLocationURL() const { return m_strUrl; }
    // The title of the page shown; empty while it shows a picture or the address.
    CString GetLocationName() const { return m_showing == Showing::Page ? m_strTitle : CString(); }
    // From Navigate until what it fetches is in or has failed.
    BOOL GetBusy() const { return m_fetch != nullptr ? TRUE : FALSE; }

    Showing GetShowing() const { return m_showing; }
    // The text drawn under the title while a page shows.
    CString GetPageText() const { return m_showing == Showing::Page ? m_strText : CString(); }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // What it shows is fitted to its size: a new size repaints it whole.
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    void OnPageFetched(CHttpFetch::Result result);
    void OnPictureFetched(CHttpFetch::Result result);
    // The picture the bytes hold, kept to be shown; false for anything but a whole PNG, GIF or JPEG.
    bool TakePicture(const std::vector<std::uint8_t>& bytes);
    void Show(Showing showing);
    void PaintAddress(HDC dc, const CRect& client);
    void PaintPicture(HDC dc, const CRect& client);
    void PaintPage(HDC dc, const CRect& client);

    CString m_strUrl;
    std::unique_ptr<CHttpFetch> m_fetch;
    Showing m_showing = Showing::Address;
    std::unique_ptr<Gdiplus::Image> m_picture;
    CString m_strTitle;
    CString m_strText;
};
