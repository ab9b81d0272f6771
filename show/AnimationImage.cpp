/*
 * Loads a picture through GDI+ and draws it, stepping through its frames by the clock.
 * LoadFromFile reads the frame count, size and delays; AdvanceFrame, called repeatedly, selects
 * the next frame in the shared image once the current one's delay is over, and the drawing methods
 * paint whichever frame is selected. m_bLoaded guards them all, since a failed load can leave
 * m_pImage set.
 */
#include "show/AnimationImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/Clock.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/Gbk.h"
#include "platform/gdiplus/Graphics.h"

BOOL CAnimationImage::LoadFromFile(const char* path) {
    Free();
    if (path == nullptr) {
        return FALSE;
    }
    const std::u16string widePath = Gbk::ToUtf16(path);
    m_pImage = std::make_unique<Gdiplus::Image>(widePath.c_str(), m_bColorManagement);
    if (m_pImage->GetLastStatus() != Gdiplus::Ok) {
        return FALSE;
    }
    const UINT nDimensions = m_pImage->GetFrameDimensionsCount();
    if (nDimensions == 0) {
        return FALSE;
    }
    std::vector<GUID> dimensions(nDimensions);
    if (m_pImage->GetFrameDimensionsList(dimensions.data(), nDimensions) != Gdiplus::Ok) {
        return FALSE;
    }
    // Frames are counted in the first dimension listed. The count has to be set before
    // ReadFrameDelays, which sizes its list by it.
    m_nFrameCount = static_cast<int>(m_pImage->GetFrameCount(&dimensions[0]));
    m_nWidth = static_cast<int>(m_pImage->GetWidth());
    m_nHeight = static_cast<int>(m_pImage->GetHeight());
    ReadFrameDelays();
    m_bLoaded = true;
    return TRUE;
}

void CAnimationImage::ReadFrameDelays() {
    if (!IsAnimated()) {
        return;
    }
    const UINT size = m_pImage->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
    // Whole 64-bit words keep the item aligned.
    std::vector<std::uint64_t> buffer;
    const Gdiplus::PropertyItem* pItem = nullptr;
    if (size >= sizeof(Gdiplus::PropertyItem)) {
        // Rounded up to whole words: 45 bytes take 6 words, which is 48 bytes.
        buffer.resize((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
        auto* pSpace = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (m_pImage->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, pSpace) == Gdiplus::Ok) {
            // The values follow the item in the buffer and end with it.
            pSpace->length = std::min<ULONG>(pSpace->length, size - sizeof(Gdiplus::PropertyItem));
            pItem = pSpace;
        }
    }
    // FrameDelays copies the values out, so nothing points into the local buffer afterwards.
    m_vecFrameDelays = FrameDelays(pItem, m_nFrameCount);
    m_nCurrentFrame = 0;
    m_nLastChange = GetTickCount();
}

std::vector<int> CAnimationImage::FrameDelays(const Gdiplus::PropertyItem* pItem, int nFrames) {
    std::vector<int> delays(static_cast<std::size_t>(std::max(nFrames, 0)), kDefaultFrameDelay);
    if (pItem == nullptr || pItem->value == nullptr) {
        return delays;
    }
    const std::size_t nValues = pItem->length / sizeof(std::uint32_t);
    const auto* pValues = static_cast<const unsigned char*>(pItem->value);
    // Frames beyond the stored values keep the default: 12 bytes hold three values, so of five
    // frames the last two use kDefaultFrameDelay.
    for (std::size_t i = 0; i < delays.size() && i < nValues; ++i) {
        std::uint32_t hundredths = 0;
        std::memcpy(&hundredths, pValues + i * sizeof hundredths, sizeof hundredths);
        // Hundredths of a second become milliseconds, 10 giving 100. The product is formed in 64
        // bits and capped, because a large value times 10 would not fit an int.
        delays[i] = static_cast<int>(std::min<std::uint64_t>(std::uint64_t{hundredths} * 10, INT_MAX));
    }
    return delays;
}

// True means that the picture is animated, not that the frame has changed. A call moves on by one
// frame at most, however late it comes, and the next delay counts from that call.
bool CAnimationImage::AdvanceFrame() {
    if (!m_bLoaded || m_nFrameCount <= 1) {
        return false;
    }
    const std::uint32_t now = GetTickCount();
    const auto delay =
        static_cast<std::uint32_t>(m_vecFrameDelays[static_cast<std::size_t>(m_nCurrentFrame)]);
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    if (now - m_nLastChange > delay) {
        m_nCurrentFrame = (m_nCurrentFrame + 1) % m_nFrameCount;
        m_pImage->SelectActiveFrame(&m_dimension, static_cast<UINT>(m_nCurrentFrame));
        m_nLastChange = now;
    }
    return true;
}

int CAnimationImage::Draw(HDC hdc, const RECT& destination, int sourceX, int sourceY) {
    if (m_bLoaded) {
        const int width = destination.right - destination.left;
        const int height = destination.bottom - destination.top;
        Gdiplus::Graphics graphics(hdc);
        // The source part has the size of the destination, so this cuts a piece out of the picture
        // at sourceX, sourceY without scaling it.
        graphics.DrawImage(m_pImage.get(), Gdiplus::Rect(destination.left, destination.top, width, height),
                           sourceX, sourceY, width, height, Gdiplus::UnitPixel);
    }
    return 1;
}

BOOL CAnimationImage::Render(HDC hdc, int left, int top, int right, int bottom) {
    if (!m_bLoaded) {
        return FALSE;
    }
    if (hdc == nullptr) {
        OutputDebugString("CGifPictrue::Render hDC==NULL");
        return FALSE;
    }
    // Four zeros ask for the picture's own size at the origin; any other rectangle stretches the
    // whole picture to fit.
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        right = m_nWidth;
        bottom = m_nHeight;
    }
    Gdiplus::Graphics graphics(hdc);
    if (graphics.DrawImage(m_pImage.get(), left, top, right - left, bottom - top) != Gdiplus::Ok) {
        OutputDebugString("CGifPictrue::Render catch");
        return FALSE;
    }
    return TRUE;
}

BOOL CAnimationImage::RenderAt(HDC hdc, int x, int y) {
    if (!m_bLoaded) {
        return FALSE;
    }
    return Render(hdc, x, y, x + m_nWidth, y + m_nHeight);
}

// LoadFromFile calls this first, so a failed load does not leave the previous picture showing.
void CAnimationImage::Free() {
    m_pImage.reset();
    m_bLoaded = false;
    m_nFrameCount = 0;
    m_nCurrentFrame = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_vecFrameDelays.clear();
}
