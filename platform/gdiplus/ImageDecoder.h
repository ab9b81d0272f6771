// The bytes of an image, from a file or a stream, and the decoder their signature picks: BMP (the
// GDI reader), PNG, JPEG; GIFs go to CGifAnimation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/com/Stream.h"
#include "platform/gdi/Surface.h"
#include "platform/gdiplus/ArgbRaster.h"

class CImageDecoder {
public:
    enum class Format { Unknown, Bmp, Png, Gif, Jpeg };

    // Nothing any decoder accepts is longer: the largest uncompressed BMP and its headers.
    static constexpr std::size_t kMaxBytes = static_cast<std::size_t>(CSurface::kMaxPixels) * 4 + 65536;

    static Format Sniff(const std::uint8_t* data, std::size_t size);
    // A BMP, PNG or JPEG image; null for any other format or for damaged data.
    static std::unique_ptr<CArgbRaster> DecodeStill(const std::uint8_t* data, std::size_t size);

    enum class ReadResult { Ok, Missing, Failed, TooLong };
    // The whole file at a UTF-16 Windows-form path.
    static ReadResult ReadFile(const WCHAR* path, std::vector<std::uint8_t>& bytes);
    // From the stream's position, limit bytes or to its end when limit is 0.
    static ReadResult ReadStream(IStream* stream, std::size_t limit, std::vector<std::uint8_t>& bytes);
};
