/*
 * Loads a BMP, JPEG or GIF from a stream and offers it as a COM picture that reports its size in
 * HIMETRIC and draws itself on a DC. OleLoadPicture checks its arguments, reads the bytes, decodes
 * them into one raster and gives that to a COlePicture, which owns it from then on. Of a GIF only
 * the first image is kept, so the picture does not animate.
 */
#include "platform/gdiplus/OlePicture.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/gdiplus/ArgbRaster.h"
#include "platform/gdiplus/DrawTarget.h"
#include "platform/gdiplus/GifAnimation.h"
#include "platform/gdiplus/ImageDecoder.h"

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kPixelsPerInch = 96;

class COlePicture : public CRefCounted<IPicture> {
public:
    // The pixels must not be null, since the methods use them unchecked; OleLoadPicture tests for
    // that before it gets here.
    explicit COlePicture(std::unique_ptr<CArgbRaster> pixels) : m_pixels(std::move(pixels)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IPicture) {
            // The caller receives a reference of its own and has to release it.
            AddRef();
            *object = static_cast<IPicture*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override {
        if (width == nullptr) {
            return E_POINTER;
        }
        *width = Himetric(m_pixels->Width());
        return S_OK;
    }

    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override {
        if (height == nullptr) {
            return E_POINTER;
        }
        *height = Himetric(m_pixels->Height());
        return S_OK;
    }

    HRESULT Render(HDC hdc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                   OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT) override {
        CDrawTarget target(hdc);
        // The target size must be positive, but a source size only has to differ from 0: its sign
        // sets the direction of reading.
        if (!target.IsValid() || cx <= 0 || cy <= 0 || cxSrc == 0 || cySrc == 0) {
            return E_INVALIDARG;
        }
        // HIMETRIC to pixels: x as it is, y from the bottom edge up.
        const double himetricWidth = Himetric(m_pixels->Width());
        // The scales use the rounded HIMETRIC size so that the whole picture maps back exactly. A
        // height of 100 pixels is 2646 units, and 2646 * 96 / 2540 would give 100.006.
        const double himetricHeight = Himetric(m_pixels->Height());
        const double toPixelsX = m_pixels->Width() / himetricWidth;
        const double toPixelsY = m_pixels->Height() / himetricHeight;
        // For that height, ySrc 2646 with cySrc -2646 starts at row 0 and reads 100 rows down,
        // which is upright. ySrc 0 with cySrc 2646 starts at 100 and reads upwards, which flips
        // the picture.
        target.DrawRaster(*m_pixels, x, y, cx, cy, xSrc * toPixelsX, (himetricHeight - ySrc) * toPixelsY,
                          cxSrc * toPixelsX, -cySrc * toPixelsY);
        return S_OK;
    }

private:
    // Private, so code outside cannot delete the object or put it on the stack; its life follows
    // the reference count.
    ~COlePicture() override = default;

    static LONG Himetric(int pixels) { return MulDiv(pixels, kHimetricPerInch, kPixelsPerInch); }

    std::unique_ptr<CArgbRaster> m_pixels;
};

std::unique_ptr<CArgbRaster> Decode(const std::vector<std::uint8_t>& bytes) {
    switch (CImageDecoder::Sniff(bytes.data(), bytes.size())) {
        case CImageDecoder::Format::Gif: {
            std::unique_ptr<CGifAnimation> gif = CGifAnimation::Decode(bytes.data(), bytes.size());
            return gif != nullptr ? gif->FirstImage() : nullptr;
        }
        case CImageDecoder::Format::Bmp:
        case CImageDecoder::Format::Jpeg:
            return CImageDecoder::DecodeStill(bytes.data(), bytes.size());
        default:
            // The picture loader knows no PNG.
            return nullptr;
    }
}

}  // namespace

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, REFIID iid, void** picture) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    if (stream == nullptr || size < 0) {
        return E_INVALIDARG;
    }
    // Refused before reading, so the stream's position has not moved.
    if (iid != IID_IPicture && iid != IID_IUnknown) {
        return E_NOINTERFACE;
    }
    std::unique_ptr<CArgbRaster> pixels;
    try {
        std::vector<std::uint8_t> bytes;
        // A size of 0 becomes a limit of 0 and reads to the end of the stream; otherwise at most
        // size bytes are taken.
        if (CImageDecoder::ReadStream(stream, static_cast<std::size_t>(size), bytes) !=
            CImageDecoder::ReadResult::Ok) {
            return E_FAIL;
        }
        pixels = Decode(bytes);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (pixels == nullptr) {
        return E_FAIL;
    }
    *picture = static_cast<IPicture*>(new COlePicture(std::move(pixels)));
    return S_OK;
}
