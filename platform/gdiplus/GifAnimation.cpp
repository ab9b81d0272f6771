/*
 * Decodes a GIF from memory into indexed frames and replays them on one shared canvas. Decode
 * checks the signature, opens giflib over a byte cursor and lets Read collect the frames, giving
 * up the whole animation at the first error. Compose then moves the canvas forward by disposing of
 * the shown frame and drawing the next, with m_nShown recording which frame the canvas holds.
 * m_under carries saved pixels from Draw to the matching Dispose, so the two must alternate on the
 * same frame.
 */
#include "platform/gdiplus/GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdi/Surface.h"

namespace {

// Read position in the caller's bytes, which are not copied; position never passes size, so the
// subtraction in ReadBytes cannot wrap.
struct Cursor {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// giflib's read callback. At the end of the data it returns fewer bytes than wanted, which giflib
// takes as a read failure, so a truncated file ends in an error.
int ReadBytes(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* cursor = static_cast<Cursor*>(gif->UserData);
    const std::size_t left = cursor->size - cursor->position;
    const std::size_t count = wanted > 0 ? std::min(left, static_cast<std::size_t>(wanted)) : 0;
    std::memcpy(buffer, cursor->data + cursor->position, count);
    cursor->position += count;
    return static_cast<int>(count);
}

}  // namespace

bool CGifAnimation::IsGif(const std::uint8_t* data, std::size_t size) {
    // The size test comes first so that memcmp never reads past a short buffer.
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::unique_ptr<CGifAnimation> CGifAnimation::Decode(const std::uint8_t* data, std::size_t size) {
    if (!IsGif(data, size)) {
        return nullptr;
    }
    Cursor cursor{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&cursor, ReadBytes, &error);
    if (gif == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CGifAnimation> animation;
    // Running out of memory is caught here so that the giflib handle is still closed below.
    try {
        animation = Read(gif);
    } catch (const std::bad_alloc&) {
        animation.reset();
    }
    DGifCloseFile(gif, &error);
    return animation;
}

std::unique_ptr<CGifAnimation> CGifAnimation::Read(GifFileType* gif) {
    if (!CArgbRaster::SizeAllowed(gif->SWidth, gif->SHeight)) {
        return nullptr;
    }
    std::unique_ptr<CGifAnimation> animation(new CGifAnimation);
    animation->m_canvas = CArgbRaster::Create(gif->SWidth, gif->SHeight);
    if (animation->m_canvas == nullptr) {
        return nullptr;
    }
    // All frames together hold no more indices than one surface may have pixels.
    long long budget = CSurface::kMaxPixels;
    // The graphic control extension in force for the next image.
    int delay = 0;
    int disposal = 0;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            return nullptr;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            break;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                return nullptr;
            }
            // block[0] is the byte count and the data follows it. A flag byte of 0x09 means
            // disposal 2 with a transparent index; delay bytes 0x2C, 0x01 make 300.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                disposal = (block[1] >> 2) & 7;
                delay = block[2] | (block[3] << 8);
                transparent = (block[1] & 1) != 0 ? block[4] : -1;
            }
            // The remaining sub-blocks have to be read through before the next record can be;
            // block turns null at the end of the chain.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    return nullptr;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageHeader(gif) == GIF_ERROR) {
            return nullptr;
        }
        const GifImageDesc& desc = gif->Image;
        const long long area = static_cast<long long>(desc.Width) * desc.Height;
        if (desc.Width <= 0 || desc.Height <= 0 || area > budget) {
            return nullptr;
        }
        // Charged before the indices are allocated, so many small frames cannot add up to more
        // than the limit.
        budget -= area;
        Frame frame;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        frame.delay = delay;
        frame.disposal = disposal;
        // A frame's own colour table takes precedence over the one shared by the whole file.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map != nullptr && map->ColorCount > 0) {
            frame.colours.resize(static_cast<std::size_t>(map->ColorCount));
            for (std::size_t i = 0; i < frame.colours.size(); ++i) {
                const GifColorType& c = map->Colors[i];
                frame.colours[i] = 0xFF000000u | (static_cast<CArgbRaster::Pixel>(c.Red) << 16) |
                                   (static_cast<CArgbRaster::Pixel>(c.Green) << 8) | c.Blue;
            }
        }
        // Every table colour was given alpha 255, so 0 can only mean transparent, and ForEachShown
        // relies on that.
        if (transparent >= 0 && static_cast<std::size_t>(transparent) < frame.colours.size()) {
            frame.colours[static_cast<std::size_t>(transparent)] = 0;
        }
        frame.indices.resize(static_cast<std::size_t>(area));
        if (!ReadIndices(gif, frame)) {
            return nullptr;
        }
        animation->m_frames.push_back(std::move(frame));
        // A graphic control extension governs one image only, so the next starts from the
        // defaults.
        delay = 0;
        disposal = 0;
        transparent = -1;
    }
    if (animation->m_frames.empty()) {
        return nullptr;
    }
    return animation;
}

bool CGifAnimation::ReadIndices(GifFileType* gif, Frame& frame) {
    auto readRow = [&](int y) {
        return DGifGetLine(gif, frame.indices.data() + static_cast<std::size_t>(y) * frame.width,
                           frame.width) != GIF_ERROR;
    };
    if (gif->Image.Interlace) {
        // Four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        // Rows arrive in pass order but are stored at their final place: with 10 rows they come as
        // 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < frame.height; y += kStep[pass]) {
                if (!readRow(y)) {
                    return false;
                }
            }
        }
        return true;
    }
    for (int y = 0; y < frame.height; ++y) {
        if (!readRow(y)) {
            return false;
        }
    }
    return true;
}

// Right and bottom are exclusive. On a screen 100 wide, a frame at left 90 with width 20 covers 90
// to 100; one at left 120 gets right 100, raised to 120, which leaves it empty.
CGifAnimation::Part CGifAnimation::OnScreen(const Frame& frame) const {
    Part part{std::max(frame.left, 0), std::max(frame.top, 0), std::min(frame.left + frame.width, Width()),
              std::min(frame.top + frame.height, Height())};
    // A frame wholly off the screen covers nothing.
    part.right = std::max(part.right, part.left);
    part.bottom = std::max(part.bottom, part.top);
    return part;
}

template <typename F>
void CGifAnimation::ForEachShown(const Frame& frame, F&& f) const {
    const Part part = OnScreen(frame);
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint8_t* row =
            frame.indices.data() + static_cast<std::size_t>(y - frame.top) * frame.width;
        for (int x = part.left; x < part.right; ++x) {
            const std::uint8_t index = row[x - frame.left];
            // Indices past the table and transparent entries are passed over, so earlier frames
            // stay visible there.
            if (index < frame.colours.size() && frame.colours[index] != 0) {
                f(x, y, frame.colours[index]);
            }
        }
    }
}

void CGifAnimation::Draw(const Frame& frame) {
    // The pixels must be saved before the frame is painted over them, row by row in the order in
    // which Dispose reads them back.
    if (frame.disposal == kRestorePrevious) {
        const Part part = OnScreen(frame);
        m_under.clear();
        for (int y = part.top; y < part.bottom; ++y) {
            const CArgbRaster::Pixel* row = m_canvas->Row(y);
            m_under.insert(m_under.end(), row + part.left, row + part.right);
        }
    }
    ForEachShown(frame, [&](int x, int y, CArgbRaster::Pixel colour) { m_canvas->Row(y)[x] = colour; });
}

// Expects the frame drawn last, since m_under holds the pixels of one frame only. Disposal values
// other than the two named ones leave the canvas as it is.
void CGifAnimation::Dispose(const Frame& frame) {
    if (frame.disposal != kRestoreBackground && frame.disposal != kRestorePrevious) {
        return;
    }
    const Part part = OnScreen(frame);
    auto saved = m_under.cbegin();
    for (int y = part.top; y < part.bottom; ++y) {
        CArgbRaster::Pixel* row = m_canvas->Row(y);
        if (frame.disposal == kRestoreBackground) {
            std::fill(row + part.left, row + part.right, 0);
        } else {
            std::copy_n(saved, part.right - part.left, row + part.left);
            saved += part.right - part.left;
        }
    }
}

// Going from frame 2 to 4 disposes of 2, draws 3, disposes of 3 and draws 4; going from 4 to 2
// clears the canvas and draws 0, 1 and 2 again. The result refers to the shared canvas, so a later
// call for another frame changes it.
const CArgbRaster& CGifAnimation::Compose(int n) {
    if (n < m_nShown) {
        for (int y = 0; y < Height(); ++y) {
            std::fill(m_canvas->Row(y), m_canvas->Row(y) + Width(), 0);
        }
        m_nShown = -1;
    }
    while (m_nShown < n) {
        // Disposal waits until the next frame is wanted, because the shown frame must stay on the
        // canvas until then.
        if (m_nShown >= 0) {
            Dispose(m_frames[static_cast<std::size_t>(m_nShown)]);
        }
        ++m_nShown;
        Draw(m_frames[static_cast<std::size_t>(m_nShown)]);
    }
    return *m_canvas;
}

// Works from the stored indices and leaves the canvas and m_nShown alone. Read never returns an
// animation without frames, so front() is valid.
std::unique_ptr<CArgbRaster> CGifAnimation::FirstImage() const {
    const Frame& frame = m_frames.front();
    std::unique_ptr<CArgbRaster> image = CArgbRaster::Create(frame.width, frame.height);
    if (image == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* indices = frame.indices.data() + static_cast<std::size_t>(y) * frame.width;
        CArgbRaster::Pixel* row = image->Row(y);
        for (int x = 0; x < frame.width; ++x) {
            row[x] = indices[x] < frame.colours.size() ? frame.colours[indices[x]] : 0;
        }
    }
    return image;
}
