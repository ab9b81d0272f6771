// Images: BMP files, and the program's BITMAP resources (BMP files) and ICON resources (.ico files).
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/PathMap.h"
#include "platform/gdi/BmpDecoder.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/IcoDecoder.h"
#include "platform/gdi/RasterOp.h"
#include "platform/res/Resources.h"

namespace {

// Nothing the decoder accepts is larger than this.
constexpr std::streamoff kMaxFileBytes = CSurface::kMaxPixels * 4 + 65536;

// Opening at the end makes tellg give the file size. The size is checked before the buffer grows,
// so an oversized file is refused without allocating for it. A read that comes up short sets the
// stream's fail state and gives false.
bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

// A bitmap of the BMP data at its own size, or scaled to cx x cy when they are not 0.
HBITMAP BitmapFrom(const void* bytes, std::size_t size, int cx, int cy) {
    std::shared_ptr<CSurface> image = CBmpDecoder::Decode(bytes, size);
    if (image == nullptr) {
        return nullptr;
    }
    // A side given as 0 keeps the image's own length and the proportions are not preserved: a 64 x
    // 32 image with cx 32 and cy 0 becomes 32 x 32.
    if ((cx != 0 && cx != image->Width()) || (cy != 0 && cy != image->Height())) {
        std::shared_ptr<CSurface> scaled =
            CSurface::Create(cx != 0 ? cx : image->Width(), cy != 0 ? cy : image->Height(), false);
        if (scaled == nullptr) {
            return nullptr;
        }
        CRegionData all(RECT{0, 0, scaled->Width(), scaled->Height()});
        CRasterOp::Source source{image.get(), 0, 0, image->Width(), image->Height(), 0};
        CRasterOp::Run({scaled.get(), &all, RECT{0, 0, scaled->Width(), scaled->Height()}, 0, 0xFFFFFF},
                       &source, nullptr, SRCCOPY);
        // The raster source points into the old image, so it may be replaced only after the run is
        // finished.
        image = std::move(scaled);
    }
    return CBitmapObj::Create(std::move(image));
}

// The wanted size goes to the decoder, and the result is not scaled here as a bitmap is.
HICON IconFrom(const void* bytes, std::size_t size, int cx, int cy) {
    CIcoDecoder::Icon icon = CIcoDecoder::Decode(bytes, size, cx, cy);
    if (icon.colour == nullptr) {
        return nullptr;
    }
    return static_cast<HICON>(
        CGdiHandleTable::Add(std::make_shared<CIconObj>(std::move(icon.colour), std::move(icon.mask))));
}

}  // namespace

// Files can supply only bitmaps, while resources supply bitmaps and icons. Null stands for every
// failure: bad arguments, a missing file or resource, or data the decoder refuses.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (name == nullptr || cx < 0 || cy < 0) {
        return nullptr;
    }
    if ((flags & LR_LOADFROMFILE) != 0) {
        std::vector<char> bytes;
        // The IS_INTRESOURCE test must precede ToNative, because such a name is a number carried
        // in the pointer and cannot be read as a string.
        if (type != IMAGE_BITMAP || IS_INTRESOURCE(name) || !ReadFile(PathMap::ToNative(name), bytes)) {
            return nullptr;
        }
        return BitmapFrom(bytes.data(), bytes.size(), cx, cy);
    }
    if (type != IMAGE_BITMAP && type != IMAGE_ICON) {
        return nullptr;
    }
    // The type check above leaves only two cases, so whatever is not a bitmap is an icon here and
    // at the end.
    HRSRC resource = FindResource(instance, name, type == IMAGE_BITMAP ? RT_BITMAP : RT_ICON);
    if (resource == nullptr) {
        return nullptr;
    }
    const void* bytes = LockResource(LoadResource(instance, resource));
    const std::size_t size = SizeofResource(instance, resource);
    if (type == IMAGE_BITMAP) {
        return BitmapFrom(bytes, size, cx, cy);
    }
    return IconFrom(bytes, size, cx, cy);
}

// The zero sizes keep the bitmap at its own dimensions.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    return static_cast<HBITMAP>(LoadImage(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    return static_cast<HICON>(LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}
