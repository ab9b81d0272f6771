// The GDI's BMP reader over any bytes.
#include "fuzz/Check.h"
#include "platform/gdi/BmpDecoder.h"
#include "platform/gdi/Surface.h"

// A refused input is no finding; only a decoded surface is checked. The pixel count is multiplied
// as long long, so that large sides cannot overflow an int.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto surface = CBmpDecoder::Decode(data, size)) {
        Check(surface->Width() > 0 && surface->Height() > 0, "a picture has pixels");
        Check(static_cast<long long>(surface->Width()) * surface->Height() <= CSurface::kMaxPixels,
              "a picture stays within the largest surface");
    }
    return 0;
}
