/*
 * Flattens a surface into packed RGB bytes and has libpng's simplified API write them to a path.
 * WriteBitmap finds the surface behind a handle, locks it and passes it to Write.
 */
#include "platform/gdi/PngWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiObj.h"

bool CPngWriter::Write(const CSurface& surface, const std::string& nativePath) {
    if (surface.Width() == 0 || surface.Height() == 0) {
        return false;
    }
    std::vector<png_byte> rgb(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    std::size_t i = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        const CSurface::Pixel* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            // Red sits in bits 16 to 23, so pixel 0x112233 becomes the bytes 11 22 33.
            rgb[i++] = static_cast<png_byte>(row[x] >> 16);
            rgb[i++] = static_cast<png_byte>(row[x] >> 8);
            rgb[i++] = static_cast<png_byte>(row[x]);
        }
    }
    png_image image;
    // libpng expects the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that rows follow one another without padding, as they do in
    // rgb.
    bool ok = png_image_write_to_file(&image, nativePath.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool CPngWriter::WriteBitmap(HBITMAP hbm, const std::string& nativePath) {
    std::shared_ptr<CSurface> surface = CBitmapObj::SurfaceOf(hbm);
    if (surface == nullptr) {
        return false;
    }
    // Declared after surface, so the lock is released before the reference is dropped.
    CSurfaceLock lock(surface.get());
    return Write(*surface, nativePath);
}
