// An image file loaded through GDI+ with its frames and their delays, moved on by a window timer
// and drawn frame by frame: the avatar boards, the word dialog and the table's action button use
// it. An image that did not load is no image: it draws nothing and never moves on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdiplus/Image.h"

class CAnimationImage {
public:
    // A frame whose delay the image does not give lasts this long.
    static constexpr int kDefaultFrameDelay = 200;

    CAnimationImage() = default;
    virtual ~CAnimationImage() = default;
    CAnimationImage(const CAnimationImage&) = delete;
    CAnimationImage& operator=(const CAnimationImage&) = delete;

    // path: GBK, Windows form. Frees what is held first; 1 when the image loaded, with frame 0 due
    // from now on.
    BOOL LoadFromFile(const char* path);
    bool IsAnimated() const { return m_nFrameCount > 1; }
    // Moves to the next frame, after the last one to the first, once more milliseconds than the
    // frame's delay have passed since the last change (on the tick count, across its wrap). False
    // without an animation; true otherwise, whether or not the frame changed.
    bool AdvanceFrame();
    // The part of the current frame from (sourceX, sourceY) of the destination's size, unscaled at
    // the destination's top-left. Always 1.
    int Draw(HDC hdc, const RECT& destination, int sourceX, int sourceY);
    // The whole current frame stretched into the rectangle; four zeros mean the image's own size
    // at (0, 0). 0 without an image or a device context, or when the drawing failed.
    BOOL Render(HDC hdc, int left, int top, int right, int bottom);
    // Render at the point in the image's own size.
    BOOL RenderAt(HDC hdc, int x, int y);
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    void Free();

    // The delay of each of the frames, in milliseconds, from a frame-delay property of 32-bit
    // hundredths of a second: the frames the property does not reach (none without it) last
    // kDefaultFrameDelay; nothing is read past its length.
    static std::vector<int> FrameDelays(const Gdiplus::PropertyItem* pItem, int nFrames);

private:
    void ReadFrameDelays();

    BOOL m_bColorManagement = FALSE;
    std::unique_ptr<Gdiplus::Image> m_pImage;
    bool m_bLoaded = false;
    int m_nCurrentFrame = 0;
    int m_nFrameCount = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    GUID m_dimension = Gdiplus::FrameDimensionTime;
    std::vector<int> m_vecFrameDelays;
    std::uint32_t m_nLastChange = 0;
};
