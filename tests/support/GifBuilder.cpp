#include "tests/support/GifBuilder.h"

#include <gif_lib.h>

#include <stdexcept>

namespace {

int Collect(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void Check(int result, const char* what) {
    if (result != GIF_OK) {
        throw std::runtime_error(what);
    }
}

}  // namespace

std::vector<BYTE> BuildGif(int width, int height, std::vector<COLORREF> palette,
                           const std::vector<GifFrameSpec>& frames) {
    std::size_t colours = 2;
    while (colours < palette.size()) {
        colours *= 2;
    }
    palette.resize(colours, RGB(0, 0, 0));
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours), nullptr);
    for (std::size_t i = 0; i < colours; ++i) {
        map->Colors[i] = GifColorType{GetRValue(palette[i]), GetGValue(palette[i]), GetBValue(palette[i])};
    }
    std::vector<BYTE> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Collect, &error);
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, map), "screen");
    for (const GifFrameSpec& f : frames) {
        if (f.delay >= 0) {
            GraphicsControlBlock control{f.disposal, false, f.delay, f.transparent};
            GifByteType bytes[4];
            EGifGCBToExtension(&control, bytes);
            Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes), "control");
        }
        if (!f.comment.empty()) {
            Check(EGifPutComment(gif, f.comment.c_str()), "comment");
        }
        const int w = f.rect.right - f.rect.left;
        const int h = f.rect.bottom - f.rect.top;
        Check(EGifPutImageDesc(gif, f.rect.left, f.rect.top, w, h, false, nullptr), "image");
        std::vector<GifPixelType> row(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                row[x] = f.pixels.empty() ? f.colour : f.pixels[static_cast<std::size_t>(y) * w + x];
            }
            Check(EGifPutLine(gif, row.data(), w), "line");
        }
    }
    Check(EGifCloseFile(gif, &error), "close");
    GifFreeMapObject(map);
    return out;
}
