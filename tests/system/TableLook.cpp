/*
 * Draws single fields of the table's player panels, and single chat lines, into memory bitmaps and
 * hands them back as surfaces for pixel comparison. The constructor loads the skin for one screen
 * size and paints the frame's background once; from then on that canvas is only read. Panel copies
 * the field's patch of it onto a second, shared canvas, writes the text there and cuts the patch
 * out, so calls can follow each other in any order. ChatLine needs neither the skin nor these
 * canvases and builds its own history and canvas.
 */
#include "tests/system/TableLook.h"

#include <algorithm>
#include <cstdio>

#include "app/DrawingHelpers.h"
#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/controls/ChatHistory.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/wm/ScreenMetrics.h"

// A memory DC with a 32-bit picture of that size.
class CTableLook::CCanvas {
public:
    explicit CCanvas(CSize size) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
    }
    // The old bitmap goes back in first because m_bitmap, declared after m_dc, is destroyed before
    // it, and GDI does not delete a bitmap that is still selected into a DC.
    ~CCanvas() { m_dc.SelectObject(m_old); }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    std::shared_ptr<CSurface> Part(const CRect& rect) {
        auto part = CSurface::Create(rect.Width(), rect.Height(), false);
        // A failed Create skips the loop and comes back to the caller as null.
        for (int y = 0; part != nullptr && y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                const COLORREF c = m_dc.GetPixel(rect.left + x, rect.top + y);
                // COLORREF keeps red in its low byte, the surface keeps it in bits 16 to 23, so
                // the channels are repacked: RGB(255, 128, 0), read as 0x0080FF, is stored as
                // 0xFF8000.
                part->Row(y)[x] = static_cast<CSurface::Pixel>(GetRValue(c)) << 16 |
                                  static_cast<CSurface::Pixel>(GetGValue(c)) << 8 | GetBValue(c);
            }
        }
        return part;
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

namespace {

// A null handle, or one GetObject cannot describe, gives 0 by 0.
CSize BitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof(bm), &bm) == 0) {
        return CSize(0, 0);
    }
    return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

CTableLook::CTableLook(int screenWidth, int screenHeight) {
    // The skin is loaded as if the program ran from the build directory. Both the override and the
    // screen size must be set before LoadSkin; the override is cleared right after it so that
    // later code in the process does not see that path.
    SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
    SetScreenSize(screenWidth, screenHeight);
    m_skin.LoadSkin();
    SetModuleFileNameOverride(nullptr);
    const CSize back = BitmapSize(m_skin.m_hbmFrmBack);
    const CRect part(m_skin.m_nViewLeft, m_skin.m_nViewTop, back.cx, back.cy);
    const CRect panel(0, 0, part.Width(), part.Height());
    m_back = std::make_unique<CCanvas>(panel.Size());
    m_work = std::make_unique<CCanvas>(panel.Size());
    DrawSkinBitmap(m_back->DC(), panel, m_skin.m_hbmFrmBack, part, nullptr);
}

CTableLook::~CTableLook() = default;

CRect CTableLook::Rect(Field field) const {
    const CSkinManager& s = m_skin;
    // The order must follow the Field enum, whose value is the index.
    const CRect* rects[] = {&s.m_rcTopNickNameRect,     &s.m_rcTopUserNameRect,    &s.m_rcTopTotalTimeRect,
                            &s.m_rcTopPaceTimeRect,     &s.m_rcBottomNickNameRect, &s.m_rcBottomUserNameRect,
                            &s.m_rcBottomTotalTimeRect, &s.m_rcBottomPaceTimeRect, &s.m_rcRuleRect};
    CRect rect = *rects[static_cast<int>(field)];
    // The skin's rectangles include the view's origin, which is taken off here: with the view at
    // (10, 20), a field at (110, 70) comes out at (100, 50).
    rect.OffsetRect(-s.m_nViewLeft, -s.m_nViewTop);
    return rect;
}

std::shared_ptr<CSurface> CTableLook::Panel(Field field, const std::string& text, COLORREF colour) const {
    const CRect rect = Rect(field);
    CCanvas& canvas = *m_work;
    // Wipes what an earlier call wrote in this rectangle; without it the texts would pile up on
    // the shared canvas.
    canvas.DC()->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), m_back->DC(), rect.left, rect.top,
                        SRCCOPY);
    const bool name = field == Field::TopNickName || field == Field::BottomNickName;
    const bool user = field == Field::TopUserName || field == Field::BottomUserName;
    const CString& faceName = name ? m_skin.m_strNickNameFontName : m_skin.m_strPersonInfoFontName;
    const std::u16string face =
        Gbk::ToUtf16(std::string_view(faceName.GetString(), static_cast<std::size_t>(faceName.GetLength())));
    const Gdiplus::Font font(face.c_str(), static_cast<Gdiplus::REAL>(name ? m_skin.m_nNickNameFontSize
                                                                           : m_skin.m_nPersonInfoFontSize));
    Gdiplus::StringFormat near;
    near.SetAlignment(Gdiplus::StringAlignmentNear);
    // Nicknames have a font and a format of their own. User names share the info font with the
    // times and the rule but keep their own format, while the rest is aligned near.
    const Gdiplus::StringFormat& format = name ? m_skin.m_fmtNickName : user ? m_skin.m_fmtUserName : near;
    const std::u16string wide = Gbk::ToUtf16(text);
    Gdiplus::Graphics graphics(canvas.DC()->GetSafeHdc());
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    graphics.DrawString(
        wide.c_str(), static_cast<INT>(wide.size()), &font,
        Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                       static_cast<Gdiplus::REAL>(rect.Width()), static_cast<Gdiplus::REAL>(rect.Height())),
        &format, &brush);
    return canvas.Part(rect);
}

std::shared_ptr<CSurface> CTableLook::ChatLine(const std::string& text, int width) {
    CChatHistory history;
    history.SetWidth(width);
    CChatHistory::Line line;
    line.text = text;
    history.Add(line);
    // Whatever the history paints below 200 pixels is lost, so the text has to wrap to a height
    // under that.
    const CRect client(0, 0, width, 200);
    CCanvas canvas(client.Size());
    canvas.DC()->FillSolidRect(client, RGB(255, 255, 255));
    history.Paint(canvas.DC()->GetSafeHdc(), 0, client);
    // Cut to the ink: where the rows lie on the screen is the screen's to say.
    CRect ink(client.right, client.bottom, 0, 0);
    // The box starts inside out, so the first inked pixel sets all four sides: one at (5, 7) gives
    // left 5, top 7, right 6 and bottom 8, the last two being exclusive. Without ink it stays
    // inside out, counts as empty and the result is null.
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (canvas.DC()->GetPixel(x, y) != RGB(255, 255, 255)) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
        }
    }
    return ink.IsRectEmpty() ? nullptr : canvas.Part(ink);
}

// Pads to two digits but does not cut or carry: 5 gives 05秒 and 120 gives 120秒.
std::string CTableLook::Seconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d秒", seconds);
    return text;
}

// Minutes are not carried into hours: 125 gives 02分05秒 and 3600 gives 60分00秒.
std::string CTableLook::MinutesSeconds(int seconds) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d分%02d秒", seconds / 60, seconds % 60);
    return text;
}
