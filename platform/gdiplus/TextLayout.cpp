/*
 * Turns text into glyph bitmaps with pixel positions. Decode makes code points in the form the
 * constructor takes; the constructor has Break split them into lines, places each line's glyphs by
 * the two alignments, and derives the clip rectangle from the box. Break measures with
 * m_nPixelSize and m_bVertical, so both must be set before it runs.
 */
#include "platform/gdiplus/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Negative when the text is larger than the room, so centred text spills over both edges: room 0
// and used 40 give -20, which centres the text on the edge itself.
float Offset(CTextLayout::Align align, float room, float used) {
    switch (align) {
        case CTextLayout::Center:
            return (room - used) / 2;
        case CTextLayout::Far:
            return room - used;
        default:
            return 0;
    }
}

// The clamp comes first so that the rounded value fits an int. Halves go away from zero: 2.5 gives
// 3, -2.5 gives -3.
int Round(float v) {
    return static_cast<int>(std::lround(std::clamp(v, -1e9f, 1e9f)));
}

}  // namespace

std::u32string CTextLayout::Decode(const WCHAR* text, int length) {
    std::u32string points;
    if (text == nullptr) {
        return points;
    }
    const std::size_t n =
        length < 0 ? std::char_traits<WCHAR>::length(text) : static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The test of i + 1 keeps the look ahead within n, and the extra step skips the
        // low half.
        if (high && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A half without its partner becomes the replacement character, so no surrogate value
            // reaches the glyph lookup.
            c = U'\uFFFD';
        }
        points.push_back(c);
    }
    return points;
}

// Fills lines greedily; a limit of 0 or less turns wrapping off. There is at least one line even
// for empty text, and a closing line feed leaves an empty last line.
std::vector<CTextLayout::Line> CTextLayout::Break(const std::u32string& text, int limit) const {
    struct Item {
        char32_t ch;
        std::shared_ptr<const CFontEngine::Glyph> glyph;
        int advance;
    };
    CFontEngine& engine = CFontEngine::Instance();
    std::vector<Line> lines;
    std::vector<Item> items;
    // The width up to the last character that is not a space: trailing spaces do not count.
    auto finish = [&](std::size_t count) {
        Line line;
        int width = 0;
        for (std::size_t i = 0; i < count; ++i) {
            line.glyphs.push_back(items[i].glyph);
            width += items[i].advance;
            if (items[i].ch != U' ') {
                line.length = width;
            }
        }
        lines.push_back(std::move(line));
    };
    int width = 0;
    for (char32_t ch : text) {
        if (ch == U'\n') {
            finish(items.size());
            items.clear();
            width = 0;
            continue;
        }
        // Carriage returns are dropped here too, so CR LF breaks the line once.
        if (ch < 0x20) {
            continue;
        }
        auto glyph = engine.GetGlyph(ch, m_nPixelSize);
        const int advance = m_bVertical ? m_nPixelSize : glyph->advance;
        // A space never forces a break and may hang past the limit. A character wider than the
        // limit still gets a line, because an empty line accepts anything. The test repeats since
        // the remainder carried over may itself be too long.
        while (limit > 0 && !items.empty() && width + advance > limit && ch != U' ') {
            // Break after the last space of the line when there is one, else before this character.
            std::size_t cut = items.size();
            // Index 0 is left out: cutting at a leading space would finish an empty line.
            for (std::size_t i = items.size(); i > 1; --i) {
                if (items[i - 1].ch == U' ') {
                    cut = i - 1;
                    break;
                }
            }
            finish(cut);
            // The space at the cut belongs to neither line. With limit 30 and advances of 10, "a
            // bcd" breaks at c: "a" is finished, the space dropped, and b carried over with width
            // 10.
            const std::size_t rest = cut < items.size() ? cut + 1 : cut;
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(rest));
            width = 0;
            for (const Item& item : items) {
                width += item.advance;
            }
        }
        items.push_back({ch, std::move(glyph), advance});
        width += advance;
    }
    finish(items.size());
    return lines;
}

CTextLayout::CTextLayout(const std::u32string& text, int pixelSize, const Box& box, Align alignment,
                         Align lineAlignment, bool vertical)
    : m_nPixelSize(std::max(pixelSize, 1)), m_bVertical(vertical) {
    const int cell = m_nPixelSize;
    // The faces the system names put the baseline at about 86% of the cell, as GDI draws them.
    const int ascent = (cell * 86 + 50) / 100;
    const float along = vertical ? box.height : box.width;
    // Without an extent the limit is 0, which means no wrapping; the cap at 1e9 keeps the cast
    // within int.
    const std::vector<Line> lines = Break(text, along > 0 ? static_cast<int>(std::min(along, 1e9f)) : 0);
    const float block = static_cast<float>(lines.size()) * static_cast<float>(cell);

    if (!vertical) {
        const float top = box.y + Offset(lineAlignment, box.height, block);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int pen = Round(box.x + Offset(alignment, box.width, static_cast<float>(lines[i].length)));
            // The top is rounded once and whole cells are added, so line spacing stays even.
            const int baseline = Round(top) + static_cast<int>(i) * cell + ascent;
            for (const auto& glyph : lines[i].glyphs) {
                // A glyph without bits is not stored but still moves the pen.
                if (!glyph->bits.empty()) {
                    m_glyphs.push_back({pen + glyph->left, baseline - glyph->top, glyph});
                }
                pen += glyph->advance;
            }
        }
    } else {
        // With near line alignment the first column touches the rectangle's right edge.
        const float right = box.x + box.width - Offset(lineAlignment, box.width, block);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Columns run leftwards: with the right edge at 100 and a cell of 16, the first starts
            // at 84 and the second at 68.
            const int left = Round(right) - static_cast<int>(i + 1) * cell;
            int top = Round(box.y + Offset(alignment, box.height, static_cast<float>(lines[i].length)));
            for (const auto& glyph : lines[i].glyphs) {
                if (!glyph->bits.empty()) {
                    // The glyph is centred across its column by its advance: an advance of 8 in a
                    // cell of 16 starts 4 pixels in, plus the bitmap's own left offset.
                    m_glyphs.push_back(
                        {left + (cell - glyph->advance) / 2 + glyph->left, top + ascent - glyph->top, glyph});
                }
                top += cell;
            }
        }
    }

    // A quarter of the int range stands for unbounded and leaves room for adding offsets without
    // overflow.
    m_clip = RECT{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
    if (box.width > 0) {
        // Rounded outwards so that partly covered pixels count: x 10.5 with width 5 gives 10 to
        // 16.
        m_clip.left = Round(std::floor(box.x));
        m_clip.right = Round(std::ceil(box.x + box.width));
    }
    if (box.height > 0) {
        m_clip.top = Round(std::floor(box.y));
        m_clip.bottom = Round(std::ceil(box.y + box.height));
    }
}
