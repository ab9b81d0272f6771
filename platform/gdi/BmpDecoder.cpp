/*
 * Turns a BMP file held in memory into a new surface, or gives null when the data is malformed or
 * of a kind it does not handle. ReadHeader checks sizes, format, masks and palette first, and the
 * decoders rely on those checks instead of repeating them. Then one of two decoders fills the
 * surface, one for plain rows and one for run-length data. All bytes are read through Reader,
 * whose getters do not check bounds, so a call to Has must come first.
 */
#include "platform/gdi/BmpDecoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::size_t kFileHeader = 14;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Subtracts instead of adding offset and n, so a huge value from the file cannot wrap around
    // and pass.
    bool Has(std::size_t offset, std::size_t n) const { return offset <= m_size && n <= m_size - offset; }
    std::uint8_t U8(std::size_t at) const { return m_data[at]; }
    // Values are put together byte by byte, low byte first, so neither the machine's byte order
    // nor alignment matters.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(m_data[at] | (m_data[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(m_data[at]) | (static_cast<std::uint32_t>(m_data[at + 1]) << 8) |
               (static_cast<std::uint32_t>(m_data[at + 2]) << 16) |
               (static_cast<std::uint32_t>(m_data[at + 3]) << 24);
    }
    std::size_t Size() const { return m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// One colour channel described by a bit mask, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Finds the lowest set bit and the length of the run of ones from there: 0x00FF0000 gives
    // shift 16 and bits 8. A zero mask must return early, as the first loop would find no bit to
    // stop at.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) {
            return;
        }
        while (((m >> shift) & 1) == 0) {
            ++shift;
        }
        // The bound of 32 comes first because shifting a 32-bit value by 32 is undefined.
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1) != 0) {
            ++bits;
        }
    }
    // Must not be called for a zero mask, where max would be 0 and the division fail; ReadHeader
    // refuses such masks for bit-field images.
    std::uint32_t Read(std::uint32_t v) const {
        std::uint32_t c = (v & mask) >> shift;
        // A wide channel keeps its top 8 bits: with 10 bits, 1023 becomes 255.
        if (bits >= 8) {
            return c >> (bits - 8);
        }
        // Spread a narrow channel over the full range.
        std::uint32_t max = (1u << bits) - 1;
        // Adding half of max rounds to the nearest value. For 5 bits max is 31, and 16 becomes
        // (4080 + 15) / 31 = 132.
        return (c * 255 + max / 2) / max;
    }
};

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t masks[3] = {0, 0, 0};
    std::vector<CSurface::Pixel> palette;
    std::size_t bitsOffset = 0;
};

bool ReadHeader(const Reader& r, Header& h) {
    if (!r.Has(0, kFileHeader + 4) || r.U8(0) != 'B' || r.U8(1) != 'M') {
        return false;
    }
    const std::uint32_t offBits = r.U32(10);
    const std::uint32_t infoSize = r.U32(kFileHeader);
    // Only these header sizes are taken. The smallest, 40, already covers the fixed fields read
    // below, so they need no further check.
    if ((infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) ||
        !r.Has(kFileHeader, infoSize)) {
        return false;
    }
    const std::size_t info = kFileHeader;
    const auto width = static_cast<std::int32_t>(r.U32(info + 4));
    const auto height = static_cast<std::int32_t>(r.U32(info + 8));
    const std::uint16_t planes = r.U16(info + 12);
    h.bpp = r.U16(info + 14);
    h.compression = r.U32(info + 16);
    const std::uint32_t colours = r.U32(info + 32);
    // INT32_MIN is refused because it has no positive counterpart, and the negation below would
    // overflow.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) {
        return false;
    }
    h.width = width;
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    // The product is formed in 64 bits, so the pixel limit is checked without overflow.
    if (h.width > CSurface::kMaxSide || h.height > CSurface::kMaxSide ||
        static_cast<long long>(h.width) * h.height > CSurface::kMaxPixels) {
        return false;
    }
    switch (h.compression) {
        case kRgb:
            if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 24 && h.bpp != 32) {
                return false;
            }
            break;
        case kRle8:
        case kRle4:
            // Run-length data is always bottom-up.
            if (h.bpp != (h.compression == kRle8 ? 8 : 4) || h.topDown) {
                return false;
            }
            break;
        case kBitFields:
            if (h.bpp != 32) {
                return false;
            }
            break;
        default:
            return false;
    }
    // The first byte after the info header: 14 + 40 = 54 for the plain one.
    std::size_t tables = info + infoSize;
    if (h.compression == kBitFields) {
        // A plain info header keeps the masks after itself; the later ones inside.
        std::size_t at = infoSize == 40 ? tables : info + 40;
        if (!r.Has(at, 12)) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            h.masks[i] = r.U32(at + 4 * static_cast<std::size_t>(i));
            if (h.masks[i] == 0) {
                return false;
            }
        }
        if (infoSize == 40) {
            tables += 12;
        }
    }
    if (h.bpp <= 8) {
        std::uint32_t max = 1u << h.bpp;
        // A count of 0 means the full palette, and a larger one is cut to it: at 4 bits at most 16
        // entries are read. Since the palette is afterwards filled up to max, the decoders can use
        // any index of that depth unchecked.
        std::uint32_t count = colours == 0 || colours > max ? max : colours;
        if (!r.Has(tables, 4 * static_cast<std::size_t>(count))) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t at = tables + 4 * static_cast<std::size_t>(i);
            // Entries have four bytes, blue first; the fourth is ignored.
            h.palette.push_back(static_cast<CSurface::Pixel>(r.U8(at)) |
                                (static_cast<CSurface::Pixel>(r.U8(at + 1)) << 8) |
                                (static_cast<CSurface::Pixel>(r.U8(at + 2)) << 16));
        }
        // Indices beyond a short palette draw black.
        h.palette.resize(max, 0);
    }
    // The pixels must begin after the info header and inside the file. Whether enough bytes follow
    // is left to the decoders.
    if (offBits < kFileHeader + infoSize || offBits >= r.Size()) {
        return false;
    }
    h.bitsOffset = offBits;
    return true;
}

bool DecodeUncompressed(const Reader& r, const Header& h, CSurface& out) {
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits need 15 bytes and take (120 + 31)
    // / 32 * 4 = 16.
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bpp + 31) / 32) * 4;
    // This one check covers every read in the loops below.
    if (!r.Has(h.bitsOffset, stride * h.height)) {
        return false;
    }
    // Without bit fields the masks are zero; the channels are then built but not read.
    const Channel red(h.masks[0]);
    const Channel green(h.masks[1]);
    const Channel blue(h.masks[2]);
    for (int row = 0; row < h.height; ++row) {
        const std::size_t base = h.bitsOffset + stride * row;
        // Rows are stored from the bottom up unless the height was negative, so file row 0 usually
        // goes to the last line.
        CSurface::Pixel* line = out.Row(h.topDown ? row : h.height - 1 - row);
        for (int x = 0; x < h.width; ++x) {
            const std::size_t ux = static_cast<std::size_t>(x);
            switch (h.bpp) {
                case 1:
                    // The leftmost pixel is the top bit of its byte: pixel 10 is in byte 1,
                    // shifted right by 5.
                    line[x] = h.palette[(r.U8(base + ux / 8) >> (7 - ux % 8)) & 1];
                    break;
                case 4:
                    // The even pixel of each pair is in the high half of the byte.
                    line[x] = h.palette[(r.U8(base + ux / 2) >> (ux % 2 == 0 ? 4 : 0)) & 0xF];
                    break;
                case 8:
                    line[x] = h.palette[r.U8(base + ux)];
                    break;
                case 24: {
                    std::size_t at = base + 3 * ux;
                    line[x] = static_cast<CSurface::Pixel>(r.U8(at)) |
                              (static_cast<CSurface::Pixel>(r.U8(at + 1)) << 8) |
                              (static_cast<CSurface::Pixel>(r.U8(at + 2)) << 16);
                    break;
                }
                default: {
                    std::uint32_t v = r.U32(base + 4 * ux);
                    // Each channel is brought to 8 bits and placed with red highest, the same
                    // layout the 24-bit and palette cases produce.
                    line[x] = h.compression == kBitFields
                                  ? (red.Read(v) << 16) | (green.Read(v) << 8) | blue.Read(v)
                                  : (v & CSurface::kWhite);
                    break;
                }
            }
        }
    }
    return true;
}

// Run-length data must end with its end-of-bitmap mark; runs and moves beyond the image are cut.
bool DecodeRunLength(const Reader& r, const Header& h, CSurface& out) {
    const bool four = h.compression == kRle4;
    std::size_t at = h.bitsOffset;
    int x = 0;
    int y = 0;
    // x and y stop at the image's edges, so no count of runs can overflow them.
    auto put = [&](int index) {
        // A pixel beyond the edge is dropped, but its input is still consumed, so the codes after
        // it stay in step.
        if (x < h.width && y < h.height) {
            out.Row(h.height - 1 - y)[x] = h.palette[static_cast<std::size_t>(index)];
        }
        if (x < h.width) {
            ++x;
        }
    };
    while (r.Has(at, 2)) {
        const std::uint8_t count = r.U8(at);
        const std::uint8_t value = r.U8(at + 1);
        at += 2;
        if (count > 0) {
            // In 4-bit data the two halves of the byte take turns: count 3 with value 0x12 draws
            // 1, 2, 1.
            for (int i = 0; i < count; ++i) {
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value);
            }
            continue;
        }
        // After a count of 0 the second byte is a command: 0 ends the row, 1 ends the bitmap, 2
        // moves by the next two bytes, and 3 or more announces that many literal pixels.
        if (value == 0) {
            x = 0;
            y = std::min(y + 1, h.height);
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!r.Has(at, 2)) {
                return false;
            }
            // The move goes right and towards the top of the image, since y counts from the bottom
            // row.
            x = std::min(x + r.U8(at), h.width);
            y = std::min(y + r.U8(at + 1), h.height);
            at += 2;
        } else {
            // Literal pixels are padded to an even number of bytes: 5 pixels of 4 bits fill 3
            // bytes and take 4.
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            const std::size_t padded = bytes + (bytes & 1);
            if (!r.Has(at, padded)) {
                return false;
            }
            for (int i = 0; i < value; ++i) {
                std::uint8_t b =
                    r.U8(at + (four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i)));
                put(four ? (i % 2 == 0 ? b >> 4 : b & 0xF) : b);
            }
            at += padded;
        }
    }
    // The data ran out before the end mark.
    return false;
}

}  // namespace

std::shared_ptr<CSurface> CBmpDecoder::Decode(const void* data, std::size_t size) {
    if (data == nullptr) {
        return nullptr;
    }
    Reader r(static_cast<const std::uint8_t*>(data), size);
    Header h;
    if (!ReadHeader(r, h)) {
        return nullptr;
    }
    std::shared_ptr<CSurface> out = CSurface::Create(h.width, h.height, false);
    if (out == nullptr) {
        return nullptr;
    }
    // If decoding fails, the partly filled surface is dropped and the caller gets null, not half
    // an image.
    bool ok = h.compression == kRle8 || h.compression == kRle4 ? DecodeRunLength(r, h, *out)
                                                               : DecodeUncompressed(r, h, *out);
    return ok ? out : nullptr;
}
