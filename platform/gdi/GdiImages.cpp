// LoadImage for BMP files.
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/PathMap.h"
#include "platform/gdi/BmpDecoder.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterOp.h"

namespace {

// Nothing the decoder accepts is larger than this.
constexpr std::streamoff kMaxFileBytes = CSurface::kMaxPixels * 4 + 65536;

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

}  // namespace

HANDLE LoadImage(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    // Resources by id are served by the resource table, not here.
    if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0 || name == nullptr || IS_INTRESOURCE(name) ||
        cx < 0 || cy < 0) {
        return nullptr;
    }
    std::vector<char> bytes;
    if (!ReadFile(PathMap::ToNative(name), bytes)) {
        return nullptr;
    }
    std::shared_ptr<CSurface> image = CBmpDecoder::Decode(bytes.data(), bytes.size());
    if (image == nullptr) {
        return nullptr;
    }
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
        image = std::move(scaled);
    }
    return CBitmapObj::Create(std::move(image));
}
