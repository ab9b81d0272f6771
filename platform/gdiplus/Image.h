// An image decoded from a file or a stream: PNG, GIF, JPEG or BMP, decoded whole when it is made.
// An image that failed keeps its status: GetLastStatus reports it at every call, the image is
// 0 x 0 and draws nothing. A GIF has its frames along time, composed as the animation shows them;
// any other image has one frame along pages.
#pragma once

#include <memory>

#include "platform/com/Stream.h"
#include "platform/gdiplus/GdiplusTypes.h"

class CArgbRaster;
class CGifAnimation;

namespace Gdiplus {

class Image {
public:
    // path: a Windows-form path. The colour-management switch has nothing to switch here.
    explicit Image(const WCHAR* path, BOOL useEmbeddedColorManagement = FALSE);
    // Reads the stream from its position to its end; the stream may be released afterwards.
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    UINT GetWidth();
    UINT GetHeight();
    // The load's failure for an image that failed; otherwise the last failure of a call since the
    // previous question (then Ok again).
    Status GetLastStatus();

    UINT GetFrameDimensionsCount();
    Status GetFrameDimensionsList(GUID* dimensions, UINT count);
    UINT GetFrameCount(const GUID* dimension);
    Status SelectActiveFrame(const GUID* dimension, UINT index);

    // PropertyTagFrameDelay of a GIF: the item and one 32-bit value per frame after it. Any other
    // property, or any image but a GIF: size 0 and PropertyNotFound.
    UINT GetPropertyItemSize(PROPID id);
    Status GetPropertyItem(PROPID id, UINT size, PropertyItem* buffer);

protected:
    // An image over pixels of its own; status says why there are none.
    Image(std::unique_ptr<CArgbRaster> pixels, Status status);

private:
    friend class Graphics;

    void Load(const unsigned char* data, std::size_t size);
    Status Result(Status status);
    bool IsAnimation() const { return m_gif != nullptr; }
    const GUID& Dimension() const { return IsAnimation() ? FrameDimensionTime : FrameDimensionPage; }
    // What draws: the still pixels or the composed active frame; null for a failed image.
    const CArgbRaster* Pixels() const;
    // Pixels that drawing may change: a still image's, never an animation's frames.
    CArgbRaster* Canvas();

    Status m_loadStatus = Ok;
    Status m_lastResult = Ok;
    std::unique_ptr<CArgbRaster> m_still;
    std::unique_ptr<CGifAnimation> m_gif;
    const CArgbRaster* m_frame = nullptr;
};

}  // namespace Gdiplus
