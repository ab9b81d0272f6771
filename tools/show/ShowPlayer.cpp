/*
 * Loads a picture with its frame delays, maps elapsed milliseconds to frames, paints a frame with
 * the words, and reads painted pixels back as a region. Load fills the image and the delay table
 * that Draw and the timing methods work from; without an image Draw still paints the ground and
 * the words. Shape looks only at pixels, so it has to follow Draw on the same device context, with
 * the same size and ground.
 */
#include "tools/show/ShowPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "platform/base/Gbk.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RegionData.h"
#include "platform/gdiplus/Gdiplus.h"

bool CShowPlayer::Load(const std::string& path) {
    const std::u16string wide = Gbk::ToUtf16(path);
    m_pImage = std::make_unique<Gdiplus::Image>(wide.c_str());
    // Cleared before the check, so a failed load leaves no frames of an earlier picture.
    m_vecDelays.clear();
    if (m_pImage->GetLastStatus() != Gdiplus::Ok || m_pImage->GetWidth() == 0) {
        m_pImage.reset();
        return false;
    }
    if (m_pImage->GetFrameDimensionsCount() > 0) {
        m_pImage->GetFrameDimensionsList(&m_dimension, 1);
    }
    // At least one frame, so a still picture gets one default delay.
    const UINT nFrames = std::max<UINT>(m_pImage->GetFrameCount(&m_dimension), 1);
    m_vecDelays.assign(nFrames, kDefaultDelay);
    const UINT size = m_pImage->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
    if (size >= sizeof(Gdiplus::PropertyItem)) {
        // Whole 64-bit words keep the item aligned.
        std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
        auto* pItem = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (m_pImage->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, pItem) == Gdiplus::Ok &&
            pItem->value != nullptr) {
            // size covers the item's header and the values behind it, so the values are bounded by
            // what remains after the header as well as by length.
            const std::size_t nValues =
                std::min<std::size_t>(pItem->length, size - sizeof(Gdiplus::PropertyItem)) /
                sizeof(std::uint32_t);
            for (std::size_t i = 0; i < nFrames && i < nValues; ++i) {
                std::uint32_t hundredths = 0;
                std::memcpy(&hundredths, static_cast<const char*>(pItem->value) + i * sizeof hundredths,
                            sizeof hundredths);
                // A delay of 0 keeps the default. The cap comes before the multiplication, so it
                // cannot overflow: 5 gives 50 ms, 3000 is cut to 2000 and gives 20000 ms.
                if (hundredths > 0) {
                    m_vecDelays[i] =
                        static_cast<int>(std::min<std::uint32_t>(hundredths, kLongest / 10) * 10);
                }
            }
        }
    }
    return true;
}

// Three delays of 100 add up to 300 and give 500; with no frames the result is 500 too.
int CShowPlayer::GetLength() const {
    const long total = std::accumulate(m_vecDelays.begin(), m_vecDelays.end(), 0L);
    return static_cast<int>(std::clamp<long>(total, kShortest, kLongest));
}

// A frame's span excludes its end: with delays 100 and 50, ms 99 is frame 0, while 100 and
// everything later is frame 1. Without frames the result is 0.
int CShowPlayer::FrameAt(int ms) const {
    int start = 0;
    for (int i = 0; i < GetFrameCount(); ++i) {
        start += m_vecDelays[static_cast<std::size_t>(i)];
        if (ms < start) {
            return i;
        }
    }
    return std::max(GetFrameCount() - 1, 0);
}

int CShowPlayer::NextChange(int ms) const {
    int start = 0;
    for (int delay : m_vecDelays) {
        start += delay;
        if (ms < start) {
            // The cap matters when the delays outlast the show: with 15000 and 10000, ms 16000
            // gives 20000, not 25000.
            return std::min(start, GetLength());
        }
    }
    return GetLength();
}

void CShowPlayer::Draw(HDC hdc, const CSize& size, int nFrame, const std::string& words, COLORREF ground) {
    const RECT all{0, 0, size.cx, size.cy};
    HBRUSH brush = CreateSolidBrush(ground);
    // Painted first, so that transparent parts of the frame show the ground, which Shape then
    // leaves out.
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    Gdiplus::Graphics graphics(hdc);
    if (m_pImage != nullptr) {
        m_pImage->SelectActiveFrame(&m_dimension, static_cast<UINT>(std::max(nFrame, 0)));
        graphics.DrawImage(m_pImage.get(), 0, 0, size.cx, size.cy);
    }
    if (words.empty()) {
        return;
    }
    // A height of 100 puts the band at 80; a height under 20 makes it cover everything.
    const int top = std::max(static_cast<int>(size.cy) - kWordsBand, 0);
    const RECT band{0, top, size.cx, size.cy};
    // The band has its own colour whatever the ground, so with kKeyGround as ground Shape keeps
    // the whole band and not just the letters.
    HBRUSH plain = CreateSolidBrush(kPlainGround);
    FillRect(hdc, &band, plain);
    DeleteObject(plain);
    const std::u16string text = Gbk::ToUtf16(words);
    const Gdiplus::Font font(u"宋体", 10);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 150, 20, 40));
    graphics.DrawString(
        text.c_str(), static_cast<INT>(text.size()), &font,
        Gdiplus::RectF(0, static_cast<Gdiplus::REAL>(top), static_cast<Gdiplus::REAL>(size.cx),
                       static_cast<Gdiplus::REAL>(size.cy - top)),
        &format, &ink);
}

// Each row's runs of pixels other than the ground become rectangles one pixel high. Right and
// bottom are exclusive: pixels 3 to 5 of row 2 give (3, 2, 6, 3). The comparison is exact, so a
// pixel blended with the ground counts as picture. The caller owns the returned region.
HRGN CShowPlayer::Shape(HDC hdc, const CSize& size, COLORREF ground) {
    // CombineRgn needs an existing destination; this empty region is also the result when all
    // pixels are ground.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < size.cy; ++y) {
        int x = 0;
        while (x < size.cx) {
            while (x < size.cx && GetPixel(hdc, x, y) == ground) {
                ++x;
            }
            const int from = x;
            while (x < size.cx && GetPixel(hdc, x, y) != ground) {
                ++x;
            }
            if (x > from) {
                HRGN run = CreateRectRgn(from, y, x, y + 1);
                CombineRgn(shape, shape, run, RGN_OR);
                // CombineRgn has merged the run into shape, so its handle is freed at once instead
                // of piling up per run.
                DeleteObject(run);
            }
        }
    }
    return shape;
}
