#include "platform/gdiplus/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the step that was running. Each step is a function of its own whose locals are all trivial,
// so the jump skips no destructor.
struct Reader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    // libjpeg only warns when the data ends early and pads the rest of the image with grey.
    bool bEndedEarly;
};

Reader& ReaderOf(j_common_ptr info) {
    return *static_cast<Reader*>(info->client_data);
}

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(ReaderOf(info).jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        ReaderOf(info).bEndedEarly = true;
    }
}

void Quiet(j_common_ptr) {}

bool ReadHeader(Reader& r, const std::uint8_t* data, std::size_t size) {
    if (setjmp(r.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&r.info);
    jpeg_mem_src(&r.info, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&r.info, TRUE) == JPEG_HEADER_OK;
}

bool Start(Reader& r) {
    if (setjmp(r.jump) != 0) {
        return false;
    }
    // B, G, R, A bytes are 0xAARRGGBB words on a little-endian machine; alpha comes out 0xFF.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    r.info.out_color_space = JCS_EXT_BGRA;
    return jpeg_start_decompress(&r.info) != FALSE;
}

bool ReadRows(Reader& r, CArgbRaster& raster) {
    if (setjmp(r.jump) != 0) {
        return false;
    }
    while (r.info.output_scanline < r.info.output_height && !r.bEndedEarly) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(raster.Row(static_cast<int>(r.info.output_scanline)));
        if (jpeg_read_scanlines(&r.info, &row, 1) != 1) {
            return false;
        }
    }
    if (!r.bEndedEarly) {
        jpeg_finish_decompress(&r.info);
    }
    return !r.bEndedEarly;
}

}  // namespace

bool CJpegDecoder::IsJpeg(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::unique_ptr<CArgbRaster> CJpegDecoder::Decode(const std::uint8_t* data, std::size_t size) {
    Reader r;
    std::memset(&r, 0, sizeof(r));
    r.info.err = jpeg_std_error(&r.errors);
    // Kept by jpeg_create_decompress, and needed already if that fails.
    r.info.client_data = &r;
    r.errors.error_exit = OnError;
    r.errors.emit_message = OnMessage;
    r.errors.output_message = Quiet;

    std::unique_ptr<CArgbRaster> raster;
    // The size is checked before libjpeg allocates for the image.
    if (ReadHeader(r, data, size) && CArgbRaster::SizeAllowed(r.info.image_width, r.info.image_height) &&
        Start(r)) {
        raster = CArgbRaster::Create(static_cast<int>(r.info.output_width),
                                     static_cast<int>(r.info.output_height));
        if (raster != nullptr && !ReadRows(r, *raster)) {
            raster.reset();
        }
    }
    jpeg_destroy_decompress(&r.info);
    return raster;
}
