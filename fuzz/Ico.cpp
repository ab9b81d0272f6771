// The icon reader over any bytes, asked for the size the first byte picks (0: the largest image).
#include "fuzz/Check.h"
#include "platform/gdi/IcoDecoder.h"
#include "platform/gdi/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int sizes[] = {0, 16, 32, 48};
    const int cx = sizes[data[0] % 4];
    const CIcoDecoder::Icon icon = CIcoDecoder::Decode(data + 1, size - 1, cx, cx);
    if (icon.colour) {
        Check(icon.mask != nullptr, "an icon has a mask");
        Check(icon.mask->Width() == icon.colour->Width() && icon.mask->Height() == icon.colour->Height(),
              "the mask has the picture's size");
    }
    return 0;
}
