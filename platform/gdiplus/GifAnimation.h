// A GIF taken apart by giflib into its frames, and composed frame by frame on its logical screen as
// the animation shows them: each frame's own rectangle, colour table and transparent index, and
// the previous frame's disposal (leave, clear to transparent, restore what was under it). The
// logical screen starts transparent.
//
// Frames are kept as colour indices and composed when asked, so a long animation costs one canvas,
// not one per frame. Stepping to the next frame draws only that frame; going back starts again
// from the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdiplus/ArgbRaster.h"

struct GifFileType;

class CGifAnimation {
public:
    // Null for data that is not a whole GIF with at least one image: a damaged or truncated
    // file, a logical screen or frames beyond the surface limits.
    static std::unique_ptr<CGifAnimation> Decode(const std::uint8_t* data, std::size_t size);

    static bool IsGif(const std::uint8_t* data, std::size_t size);

    int Width() const { return m_canvas->Width(); }
    int Height() const { return m_canvas->Height(); }
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    // Hundredths of a second from the frame's graphic control extension; 0 without one.
    int Delay(int frame) const { return m_frames[frame].delay; }

    // The logical screen with frame n (0 <= n < FrameCount()) shown.
    const CArgbRaster& Compose(int n);
    // The first image alone, at its own size and without the logical screen around it.
    std::unique_ptr<CArgbRaster> FirstImage() const;

private:
    struct Frame {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int delay = 0;
        int disposal = 0;
        // One colour per table entry, the transparent one with alpha 0.
        std::vector<CArgbRaster::Pixel> colours;
        std::vector<std::uint8_t> indices;
    };

    // The frame's rectangle cut to the logical screen.
    struct Part {
        int left;
        int top;
        int right;
        int bottom;
    };

    static constexpr int kRestoreBackground = 2;
    static constexpr int kRestorePrevious = 3;

    CGifAnimation() = default;
    static std::unique_ptr<CGifAnimation> Read(GifFileType* gif);
    static bool ReadIndices(GifFileType* gif, Frame& frame);
    Part OnScreen(const Frame& frame) const;
    void Draw(const Frame& frame);
    void Dispose(const Frame& frame);
    // Calls f(x, y, colour) for every pixel of the frame that lies on the screen and has a colour.
    template <typename F>
    void ForEachShown(const Frame& frame, F&& f) const;

    std::vector<Frame> m_frames;
    std::unique_ptr<CArgbRaster> m_canvas;
    // What lay under the shown frame, while its disposal is to restore it (covering the frame's
    // rectangle cut to the screen).
    std::vector<CArgbRaster::Pixel> m_under;
    int m_nShown = -1;
};
