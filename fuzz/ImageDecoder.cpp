// The still-image decoders behind the signature the bytes start with: PNG, JPEG and BMP.
#include "platform/gdiplus/ImageDecoder.h"

#include "fuzz/Check.h"
#include "platform/gdiplus/ArgbRaster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CImageDecoder::Sniff(data, size);
    if (const auto raster = CImageDecoder::DecodeStill(data, size)) {
        Check(CArgbRaster::SizeAllowed(raster->Width(), raster->Height()), "a picture of an allowed size");
    }
    return 0;
}
