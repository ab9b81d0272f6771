/*
 * Reads an image's bytes, picks a decoder by their signature and keeps the pixels as either one
 * still raster or a GIF animation, never both. The constructors settle m_loadStatus, and the
 * public queries test it before touching pixels, so a failed load answers 0 or its status.
 * Failures of later calls go through Result into m_lastResult, which GetLastStatus hands out once.
 * For a GIF, m_frame points at the frame composed last, and SelectActiveFrame moves it.
 */
#include "platform/gdiplus/Image.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/gdiplus/ArgbRaster.h"
#include "platform/gdiplus/GifAnimation.h"
#include "platform/gdiplus/ImageDecoder.h"

namespace Gdiplus {

namespace {

Status StatusOf(CImageDecoder::ReadResult result) {
    switch (result) {
        case CImageDecoder::ReadResult::Ok:
            return Ok;
        case CImageDecoder::ReadResult::Missing:
            return FileNotFound;
        case CImageDecoder::ReadResult::TooLong:
            return OutOfMemory;
        default:
            return Win32Error;
    }
}

}  // namespace

Image::Image(const WCHAR* path, BOOL) {
    std::vector<std::uint8_t> bytes;
    m_loadStatus = path == nullptr ? InvalidParameter : StatusOf(CImageDecoder::ReadFile(path, bytes));
    // The bytes live only until the constructor returns, so what Load decodes must not point into
    // them.
    if (m_loadStatus == Ok) {
        Load(bytes.data(), bytes.size());
    }
}

Image::Image(IStream* stream, BOOL) {
    std::vector<std::uint8_t> bytes;
    m_loadStatus =
        stream == nullptr ? InvalidParameter : StatusOf(CImageDecoder::ReadStream(stream, 0, bytes));
    if (m_loadStatus == Ok) {
        Load(bytes.data(), bytes.size());
    }
}

// Null pixels passed with Ok count as a failed allocation, so a status of Ok means there is
// something to draw.
Image::Image(std::unique_ptr<CArgbRaster> pixels, Status status)
    : m_loadStatus(status), m_still(std::move(pixels)) {
    if (m_still == nullptr && m_loadStatus == Ok) {
        m_loadStatus = OutOfMemory;
    }
}

// Defined here, where the raster and animation types are complete, because unique_ptr cannot
// delete the header's forward-declared ones.
Image::~Image() = default;

// A bad stream still yields an object: the caller owns it, deletes it, and must ask GetLastStatus
// whether loading worked.
Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
    return new Image(stream, useEmbeddedColorManagement);
}

void Image::Load(const unsigned char* data, std::size_t size) {
    const CImageDecoder::Format format = CImageDecoder::Sniff(data, size);
    if (format == CImageDecoder::Format::Unknown) {
        m_loadStatus = UnknownImageFormat;
        return;
    }
    try {
        if (format == CImageDecoder::Format::Gif) {
            m_gif = CGifAnimation::Decode(data, size);
            if (m_gif != nullptr) {
                // Frame 0 is composed at once, so width, height and drawing work before any
                // SelectActiveFrame.
                m_frame = &m_gif->Compose(0);
            }
        } else {
            m_still = CImageDecoder::DecodeStill(data, size);
        }
    } catch (const std::bad_alloc&) {
        // If Compose threw, m_gif is already set while m_frame is still null; dropping it lets the
        // check below report GenericError.
        m_gif.reset();
        m_still.reset();
    }
    if (m_gif == nullptr && m_still == nullptr) {
        m_loadStatus = GenericError;
    }
}

Status Image::Result(Status status) {
    // Ok does not erase an earlier failure; only GetLastStatus does.
    if (status != Ok) {
        m_lastResult = status;
    }
    return status;
}

const CArgbRaster* Image::Pixels() const {
    if (m_loadStatus != Ok) {
        return nullptr;
    }
    return IsAnimation() ? m_frame : m_still.get();
}

CArgbRaster* Image::Canvas() {
    return m_loadStatus == Ok ? m_still.get() : nullptr;
}

UINT Image::GetWidth() {
    const CArgbRaster* pixels = Pixels();
    return pixels != nullptr ? static_cast<UINT>(pixels->Width()) : 0;
}

UINT Image::GetHeight() {
    const CArgbRaster* pixels = Pixels();
    return pixels != nullptr ? static_cast<UINT>(pixels->Height()) : 0;
}

Status Image::GetLastStatus() {
    if (m_loadStatus != Ok) {
        return m_loadStatus;
    }
    const Status last = m_lastResult;
    m_lastResult = Ok;
    return last;
}

UINT Image::GetFrameDimensionsCount() {
    return m_loadStatus == Ok ? 1 : 0;
}

Status Image::GetFrameDimensionsList(GUID* dimensions, UINT count) {
    if (m_loadStatus != Ok) {
        return m_loadStatus;
    }
    if (dimensions == nullptr || count < 1) {
        return Result(InvalidParameter);
    }
    dimensions[0] = Dimension();
    return Ok;
}

UINT Image::GetFrameCount(const GUID* dimension) {
    if (m_loadStatus != Ok) {
        return 0;
    }
    if (dimension == nullptr || *dimension != Dimension()) {
        Result(InvalidParameter);
        return 0;
    }
    return IsAnimation() ? static_cast<UINT>(m_gif->FrameCount()) : 1;
}

Status Image::SelectActiveFrame(const GUID* dimension, UINT index) {
    if (m_loadStatus != Ok) {
        return m_loadStatus;
    }
    // The order matters: null and foreign dimensions are rejected before GetFrameCount, whose
    // result bounds index, so 3 frames accept 0 to 2 and a still image only 0.
    if (dimension == nullptr || *dimension != Dimension() || index >= GetFrameCount(dimension)) {
        return Result(InvalidParameter);
    }
    if (IsAnimation()) {
        m_frame = &m_gif->Compose(static_cast<int>(index));
    }
    return Ok;
}

UINT Image::GetPropertyItemSize(PROPID id) {
    if (m_loadStatus != Ok) {
        return 0;
    }
    if (id != PropertyTagFrameDelay || !IsAnimation()) {
        Result(PropertyNotFound);
        return 0;
    }
    return static_cast<UINT>(sizeof(PropertyItem) +
                             sizeof(DWORD) * static_cast<std::size_t>(m_gif->FrameCount()));
}

Status Image::GetPropertyItem(PROPID id, UINT size, PropertyItem* buffer) {
    if (m_loadStatus != Ok) {
        return m_loadStatus;
    }
    if (id != PropertyTagFrameDelay || !IsAnimation()) {
        return Result(PropertyNotFound);
    }
    const UINT needed = GetPropertyItemSize(id);
    if (buffer == nullptr || size < needed) {
        return Result(InvalidParameter);
    }
    // The values follow the item in the caller's buffer.
    auto* values = reinterpret_cast<unsigned char*>(buffer + 1);
    for (int i = 0; i < m_gif->FrameCount(); ++i) {
        const DWORD delay = static_cast<DWORD>(m_gif->Delay(i));
        std::memcpy(values + sizeof(DWORD) * static_cast<std::size_t>(i), &delay, sizeof(delay));
    }
    buffer->id = id;
    // With 3 frames this is 3 x 4 = 12 bytes, the delays alone.
    buffer->length = needed - static_cast<UINT>(sizeof(PropertyItem));
    buffer->type = PropertyTagTypeLong;
    // Points into the caller's own block, so the item is good only while that block lives and
    // stays put.
    buffer->value = values;
    return Ok;
}

}  // namespace Gdiplus
