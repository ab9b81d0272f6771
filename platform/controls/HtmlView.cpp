/*
 * Shows the result of one navigation as an address, a picture or a page of text, whichever
 * m_showing names. Navigate starts a fetch, whose report goes to OnPageFetched; that either ends
 * the navigation or starts a second fetch for the page's image, reported to OnPictureFetched. The
 * handlers store what arrived in m_picture, m_strTitle and m_strText and then call Show, and
 * OnPaint later draws from those members. The content must be in place before Show names it, since
 * PaintPicture uses m_picture without a check.
 */
#include "platform/controls/HtmlView.h"

#include <algorithm>
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/com/Stream.h"
#include "platform/controls/HtmlPage.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/ImageDecoder.h"
#include "platform/mfc/controls/ControlPaint.h"

IMPLEMENT_DYNCREATE(CHtmlView, CView)

namespace {

constexpr COLORREF kBackground = RGB(236, 236, 236);
constexpr COLORREF kFrame = RGB(160, 160, 160);
constexpr COLORREF kInk = RGB(96, 96, 96);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kPageInk = RGB(0, 0, 0);
constexpr COLORREF kTitleInk = RGB(0, 0, 160);
constexpr int kPadding = 4;

// The caller owns the font and must delete it. A negative height asks for characters 12 units
// high, not counting the leading; the GB2312 character set suits the GBK texts drawn with it.
HFONT MakeFont(int weight) {
    return CreateFont(-12, 0, 0, 0, weight, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

}  // namespace

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() = default;

void CHtmlView::Navigate(LPCSTR url) {
    m_strUrl = url != nullptr ? url : "";
    m_picture.reset();
    m_strTitle.Empty();
    m_strText.Empty();
    // Dropping the old fetch cancels it, so a late answer to an earlier address can't replace the
    // new one.
    m_fetch.reset();
    Show(Showing::Address);
    // The constructor never reports from inside itself, so m_fetch already holds the new fetch
    // when the callback runs.
    m_fetch = std::make_unique<CHttpFetch>(
        m_strUrl.str(), [this](CHttpFetch::Result result) { OnPageFetched(std::move(result)); });
}

// The result comes by value, so it outlives the fetch that is dropped here.
void CHtmlView::OnPageFetched(CHttpFetch::Result result) {
    // Each reset here ends the fetch that is reporting: its report is the last thing it does.
    if (result.bOk && TakePicture(result.body)) {
        m_fetch.reset();
        Show(Showing::Picture);
        return;
    }
    // Navigate has already set Address and nothing has changed it since, so a failure needs no
    // Show.
    if (!result.bOk || !CHtmlPage::IsHtml(result.strType)) {
        m_fetch.reset();
        return;
    }
    const CHtmlPage page = CHtmlPage::Read(result.body, result.strType, result.strUrl);
    // Stored before the image is asked for, because OnPictureFetched falls back to them when the
    // image fails. Until then the view still shows the address.
    m_strTitle = page.Title();
    m_strText = page.Text();
    CWebAddress address;
    // The parsed address itself is not used; the test only spares a fetch that would fail at once,
    // and lets the text show without delay.
    if (CWebAddress::Parse(page.FirstImage(), address)) {
        m_fetch = std::make_unique<CHttpFetch>(
            page.FirstImage(), [this](CHttpFetch::Result picture) { OnPictureFetched(std::move(picture)); });
        return;
    }
    m_fetch.reset();
    Show(Showing::Page);
}

void CHtmlView::OnPictureFetched(CHttpFetch::Result result) {
    m_fetch.reset();
    Show(result.bOk && TakePicture(result.body) ? Showing::Picture : Showing::Page);
}

// Goes by the bytes alone, so a picture sent under a wrong Content-Type is still shown. m_picture
// is replaced only once the new picture has decoded.
bool CHtmlView::TakePicture(const std::vector<std::uint8_t>& bytes) {
    const CImageDecoder::Format format = CImageDecoder::Sniff(bytes.data(), bytes.size());
    if (format != CImageDecoder::Format::Png && format != CImageDecoder::Format::Gif &&
        format != CImageDecoder::Format::Jpeg) {
        return false;
    }
    // CreateStreamOnHGlobal needs a movable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release. When the call fails
    // the block is still ours to free.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return false;
    }
    auto picture = std::make_unique<Gdiplus::Image>(stream);
    stream->Release();
    // A zero width or height is refused because PaintPicture divides by both.
    if (picture->GetLastStatus() != Gdiplus::Ok || picture->GetWidth() == 0 || picture->GetHeight() == 0) {
        return false;
    }
    m_picture = std::move(picture);
    return true;
}

// Works without a window too: the state is kept and drawn once there is one to paint.
void CHtmlView::Show(Showing showing) {
    m_showing = showing;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

void CHtmlView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    Invalidate();
}

// Only the fetch ends here. The picture, the texts and m_showing stay with the view, which may
// outlive its window.
void CHtmlView::OnDestroy() {
    m_fetch.reset();  // nothing left to show it in
    CView::OnDestroy();
}

BOOL CHtmlView::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers everything
}

// Each painter fills the whole client area first, because OnEraseBkgnd clears nothing.
void CHtmlView::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    switch (m_showing) {
        case Showing::Picture:
            PaintPicture(dc, client);
            break;
        case Showing::Page:
            PaintPage(dc, client);
            break;
        case Showing::Address:
            PaintAddress(dc, client);
            break;
    }
    EndPaint(m_hWnd, &ps);
}

void CHtmlView::PaintAddress(HDC dc, const CRect& client) {
    CControlPaint::Fill(dc, client, kBackground);
    CControlPaint::Ring(dc, client, kFrame, kFrame);
    HFONT font = MakeFont(FW_NORMAL);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kInk);
    // The address, wrapped, centred as a block.
    CRect room = client;
    room.DeflateRect(kPadding, kPadding);
    const std::vector<CString> lines = CControlPaint::Lines(dc, m_strUrl, room.Width(), true);
    const int height = CControlPaint::LineHeight(dc);
    // Centres the block, or starts at the top when it is too tall. With a client 100 high the room
    // is 92; three lines of 16 take 48, so y is 4 + 22 = 26.
    int y = room.top + std::max(0, (room.Height() - height * static_cast<int>(lines.size())) / 2);
    for (const CString& line : lines) {
        CRect row(room.left, y, room.right, y + height);
        DrawText(dc, line.GetString(), line.GetLength(), &row, DT_CENTER | DT_SINGLELINE);
        y += height;
    }
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
}

void CHtmlView::PaintPicture(HDC dc, const CRect& client) {
    CControlPaint::Fill(dc, client, kPaper);
    const long long width = m_picture->GetWidth();
    const long long height = m_picture->GetHeight();
    if (client.Width() <= 0 || client.Height() <= 0) {
        return;
    }
    // The largest size of the picture's shape that fits.
    long long w = client.Width();
    // Fits the width first and the height only if that is too tall. A 400 x 300 picture in a 200 x
    // 100 client gives 200 x 150, then 133 x 100, drawn 33 from the left. A small picture is
    // enlarged the same way.
    long long h = height * w / width;
    if (h > client.Height()) {
        h = client.Height();
        w = width * h / height;
    }
    // The division can round a very flat or narrow picture down to nothing: 2000 x 1 in a width of
    // 200 gives a height of 0.
    w = std::max(1LL, w);
    h = std::max(1LL, h);
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(m_picture.get(), client.left + static_cast<int>((client.Width() - w) / 2),
                       client.top + static_cast<int>((client.Height() - h) / 2), static_cast<int>(w),
                       static_cast<int>(h));
}

void CHtmlView::PaintPage(HDC dc, const CRect& client) {
    CControlPaint::Fill(dc, client, kPaper);
    SetBkMode(dc, TRANSPARENT);
    CRect room = client;
    room.DeflateRect(kPadding, kPadding);
    int y = room.top;
    // Both calls share y, so the text goes on below the title's last line. A line that starts
    // inside the room is drawn even if its foot is cut; what follows is left out.
    const auto draw = [&](const CString& text, int weight, COLORREF ink) {
        SetTextColor(dc, ink);
        HFONT font = MakeFont(weight);
        HGDIOBJ old = SelectObject(dc, font);
        const int height = CControlPaint::LineHeight(dc);
        for (const CString& line : CControlPaint::Lines(dc, text, room.Width(), true)) {
            if (y >= room.bottom) {
                break;
            }
            CRect row(room.left, y, room.right, y + height);
            DrawText(dc, line.GetString(), line.GetLength(), &row, DT_LEFT | DT_SINGLELINE);
            y += height;
        }
        SelectObject(dc, old);
        DeleteObject(font);
    };
    draw(m_strTitle, FW_BOLD, kTitleInk);
    draw(m_strText, FW_NORMAL, kPageInk);
}
