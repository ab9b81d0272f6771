// The GIF animation over any bytes: every frame composed in turn, and going back to the first
// frame shows what it showed the first time.
#include <vector>

#include "fuzz/Check.h"
#include "platform/gdiplus/ArgbRaster.h"
#include "platform/gdiplus/GifAnimation.h"

namespace {

std::vector<CArgbRaster::Pixel> Pixels(const CArgbRaster& raster) {
    std::vector<CArgbRaster::Pixel> pixels;
    for (int y = 0; y < raster.Height(); ++y) {
        pixels.insert(pixels.end(), raster.Row(y), raster.Row(y) + raster.Width());
    }
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGifAnimation::IsGif(data, size);
    const auto gif = CGifAnimation::Decode(data, size);
    if (!gif || gif->FrameCount() == 0) {
        return 0;
    }
    const auto first = Pixels(gif->Compose(0));
    for (int n = 1; n < gif->FrameCount(); ++n) {
        const CArgbRaster& shown = gif->Compose(n);
        Check(shown.Width() == gif->Width() && shown.Height() == gif->Height(), "frames fill the screen");
        gif->Delay(n);
    }
    Check(Pixels(gif->Compose(0)) == first, "the first frame again is the first frame");
    gif->FirstImage();
    return 0;
}
