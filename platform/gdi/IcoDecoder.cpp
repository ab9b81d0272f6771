/*
 * Picks one image out of an icon directory and turns it into a colour surface and a monochrome
 * mask. Decode checks the directory and the byte range of every entry before it chooses, then
 * hands the chosen DIB to DecodeImage, which works out where palette, colour rows and mask rows
 * lie. DecodeColour wraps the colour part as a bitmap file for the BMP reader, while the mask is
 * filled here from the AND bits or from alpha. A failure at any step gives an Icon whose two
 * surfaces are null.
 */
#include "platform/gdi/IcoDecoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/BmpDecoder.h"

namespace {

constexpr std::size_t kDirectory = 6;
constexpr std::size_t kEntry = 16;
constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    // Widened before shifting, because a byte of 0x80 or more moved up by 24 does not fit a signed
    // int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

struct Entry {
    int width;
    int height;
    std::size_t offset;
    std::size_t size;
};

// The colour rows through the BMP reader, as a file of their own: a file header in front and the
// DIB's height halved.
std::shared_ptr<CSurface> DecodeColour(const std::uint8_t* dib, std::size_t size, int height,
                                       std::size_t bitsOffset) {
    std::vector<std::uint8_t> file(kFileHeader + size);
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], static_cast<std::uint32_t>(file.size()));
    // Counted from the start of the file: a 4-bit image with a full palette has bitsOffset 40 + 64
    // = 104, so 118 is stored.
    Put32(&file[10], static_cast<std::uint32_t>(kFileHeader + bitsOffset));
    std::copy_n(dib, size, file.begin() + kFileHeader);
    // Has to follow the copy, which would otherwise put the doubled height back; the caller's data
    // stays unchanged.
    Put32(&file[kFileHeader + 8], static_cast<std::uint32_t>(height));
    return CBmpDecoder::Decode(file.data(), file.size());
}

CIcoDecoder::Icon DecodeImage(const std::uint8_t* dib, std::size_t size) {
    if (size < kInfoHeader || U32(dib) != kInfoHeader) {
        return {};
    }
    const auto width = static_cast<std::int32_t>(U32(dib + 4));
    const auto doubled = static_cast<std::int32_t>(U32(dib + 8));
    const int bpp = U16(dib + 14);
    const std::uint32_t compression = U32(dib + 16);
    const std::uint32_t colours = U32(dib + 32);
    if (width <= 0 || width > CSurface::kMaxSide || doubled <= 0 || doubled % 2 != 0 || compression != 0) {
        return {};
    }
    const int height = doubled / 2;
    std::size_t palette = 0;
    // A colour count of 0, or one above 2^bpp, stands for the full palette: 4 bpp with 0 gives 16
    // entries of 4 bytes.
    if (bpp <= 8) {
        std::uint32_t max = 1u << bpp;
        palette = 4 * static_cast<std::size_t>(colours == 0 || colours > max ? max : colours);
    }
    const std::size_t bits = kInfoHeader + palette;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 32 bytes.
    const std::size_t colourRow = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t maskAt = bits + colourRow * static_cast<std::size_t>(height);
    // The first test keeps size - maskAt from wrapping round in the second.
    if (maskAt > size || maskRow * static_cast<std::size_t>(height) > size - maskAt) {
        return {};
    }
    CIcoDecoder::Icon icon{DecodeColour(dib, maskAt, height, bits), CSurface::Create(width, height, true)};
    if (icon.colour == nullptr || icon.mask == nullptr) {
        return {};
    }
    // One non-zero alpha byte is enough to switch the whole image to alpha; if all are 0, the AND
    // mask decides.
    bool alpha = false;
    for (int y = 0; bpp == 32 && y < height && !alpha; ++y) {
        for (int x = 0; x < width && !alpha; ++x) {
            alpha =
                dib[bits + colourRow * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x) + 3] !=
                0;
        }
    }
    for (int y = 0; y < height; ++y) {
        // Both parts are bottom-up.
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        const std::uint8_t* maskBits = dib + maskAt + maskRow * row;
        for (int x = 0; x < width; ++x) {
            // Alpha below 128 counts as transparent. In the AND mask the leftmost pixel is the
            // highest bit of its byte, so x = 10 reads bit 5 of byte 1.
            bool keep = alpha ? dib[bits + colourRow * row + 4 * static_cast<std::size_t>(x) + 3] < 128
                              : ((maskBits[x / 8] >> (7 - x % 8)) & 1) != 0;
            if (keep) {
                icon.mask->Row(y)[x] = CSurface::kWhite;
                if (alpha) {
                    icon.colour->Row(y)[x] = 0;
                }
            }
        }
    }
    return icon;
}

}  // namespace

CIcoDecoder::Icon CIcoDecoder::Decode(const void* data, std::size_t size, int cx, int cy) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kDirectory || U16(bytes) != 0 || U16(bytes + 2) != 1) {
        return {};
    }
    const std::size_t count = U16(bytes + 4);
    // Dividing the space left avoids a product: 38 bytes have room for (38 - 6) / 16 = 2 entries.
    if (count == 0 || count > (size - kDirectory) / kEntry) {
        return {};
    }
    const Entry* chosen = nullptr;
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = bytes + kDirectory + i * kEntry;
        // A side is stored in one byte, where 0 means 256.
        Entry entry{e[0] != 0 ? e[0] : 256, e[1] != 0 ? e[1] : 256, U32(e + 12), U32(e + 8)};
        // One entry out of range rejects the whole icon, even if another would have been chosen.
        if (entry.offset > size || entry.size > size - entry.offset) {
            return {};
        }
        entries.push_back(entry);
    }
    for (const Entry& e : entries) {
        if (cx != 0 && cy != 0 && e.width == cx && e.height == cy) {
            chosen = &e;
            break;
        }
        // The strict comparison lets the first of several equally large images win. As count is
        // not 0, chosen is set when the loop ends.
        if (chosen == nullptr || e.width * e.height > chosen->width * chosen->height) {
            chosen = &e;
        }
    }
    return DecodeImage(bytes + chosen->offset, chosen->size);
}
