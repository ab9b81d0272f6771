/*
 * Reads the raw bytes of an image under a size limit and picks a decoder by their first bytes.
 * ReadFile and ReadStream fill the caller's vector and leave it empty when they fail, reporting
 * the reason as a ReadResult. Sniff names the format, and DecodeStill sends PNG, JPEG and BMP data
 * to their decoders, each ending as a CArgbRaster. A GIF is recognised but not decoded here, so
 * callers must sniff first and take it to CGifAnimation.
 */
#include "platform/gdiplus/ImageDecoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/gdi/BmpDecoder.h"
#include "platform/gdiplus/GifAnimation.h"
#include "platform/gdiplus/JpegDecoder.h"
#include "platform/gdiplus/PngDecoder.h"

namespace {

// The surface's top byte is not used as alpha: 0x00123456 becomes 0xFF123456, fully opaque. Gives
// null if no raster can be made.
std::unique_ptr<CArgbRaster> FromSurface(const CSurface& surface) {
    std::unique_ptr<CArgbRaster> raster = CArgbRaster::Create(surface.Width(), surface.Height());
    if (raster != nullptr) {
        for (int y = 0; y < surface.Height(); ++y) {
            const CSurface::Pixel* from = surface.Row(y);
            CArgbRaster::Pixel* to = raster->Row(y);
            for (int x = 0; x < surface.Width(); ++x) {
                to[x] = 0xFF000000u | from[x];
            }
        }
    }
    return raster;
}

}  // namespace

CImageDecoder::Format CImageDecoder::Sniff(const std::uint8_t* data, std::size_t size) {
    if (CPngDecoder::IsPng(data, size)) {
        return Format::Png;
    }
    if (CGifAnimation::IsGif(data, size)) {
        return Format::Gif;
    }
    if (CJpegDecoder::IsJpeg(data, size)) {
        return Format::Jpeg;
    }
    // The size test comes first, so data shorter than two bytes is never read.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return Format::Bmp;
    }
    return Format::Unknown;
}

// Sniffs for itself, so it does not depend on the caller having done so. Null stands for a GIF, an
// unknown format and a failed decode alike.
std::unique_ptr<CArgbRaster> CImageDecoder::DecodeStill(const std::uint8_t* data, std::size_t size) {
    switch (Sniff(data, size)) {
        case Format::Png:
            return CPngDecoder::Decode(data, size);
        case Format::Jpeg:
            return CJpegDecoder::Decode(data, size);
        case Format::Bmp: {
            std::shared_ptr<CSurface> surface = CBmpDecoder::Decode(data, size);
            return surface != nullptr ? FromSurface(*surface) : nullptr;
        }
        default:
            return nullptr;
    }
}

CImageDecoder::ReadResult CImageDecoder::ReadFile(const WCHAR* path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (path == nullptr) {
        return ReadResult::Missing;
    }
    // The system's paths are GBK text made UTF-16, so this way back is exact.
    const std::string windowsPath = Gbk::FromUtf16(path);
    const int fd = NativeFile::Open(windowsPath.c_str(), O_RDONLY);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    ReadResult result = ReadResult::Ok;
    struct stat info {};
    // Only a regular file has a size that tells how much there is to read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = ReadResult::Failed;
    } else if (static_cast<unsigned long long>(info.st_size) > kMaxBytes) {
        result = ReadResult::TooLong;
    } else {
        // The exception is caught inside so that the descriptor is still closed below.
        try {
            bytes.resize(static_cast<std::size_t>(info.st_size));
            const long got = NativeFile::ReadFully(fd, bytes.data(), bytes.size());
            // A short read, as when the file shrinks after fstat, is a failure and not a shorter
            // image.
            if (got < 0 || static_cast<std::size_t>(got) != bytes.size()) {
                result = ReadResult::Failed;
            }
        } catch (const std::bad_alloc&) {
            result = ReadResult::TooLong;
        }
    }
    close(fd);
    if (result != ReadResult::Ok) {
        bytes.clear();
    }
    return result;
}

CImageDecoder::ReadResult CImageDecoder::ReadStream(IStream* stream, std::size_t limit,
                                                    std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (stream == nullptr) {
        return ReadResult::Missing;
    }
    // Without a usable limit, one byte more than the maximum is asked for: getting it proves the
    // stream too long, while exactly kMaxBytes passes. A smaller limit just stops the reading, and
    // a stream that ends before it is still Ok.
    const std::size_t wanted = limit == 0 || limit > kMaxBytes ? kMaxBytes + 1 : limit;
    try {
        std::uint8_t chunk[65536];
        while (bytes.size() < wanted) {
            // With a limit of 100000 the first request is 65536 bytes and, if that is filled, the
            // second 34464.
            const std::size_t ask = std::min(sizeof(chunk), wanted - bytes.size());
            ULONG got = 0;
            // A count above the request cannot be trusted as a length within chunk.
            if (FAILED(stream->Read(chunk, static_cast<ULONG>(ask), &got)) || got > ask) {
                bytes.clear();
                return ReadResult::Failed;
            }
            // Only a read of 0 bytes means the end; a read shorter than asked just goes round
            // again.
            if (got == 0) {
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return ReadResult::TooLong;
    }
    if (bytes.size() > kMaxBytes) {
        bytes.clear();
        return ReadResult::TooLong;
    }
    return ReadResult::Ok;
}
