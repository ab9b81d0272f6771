// Lays UTF-16 text out in a rectangle for drawing: lines broken at line feeds and, when the
// rectangle has a width, before the word or character that would run past it; each line placed
// by the alignment, the block by the line alignment. Vertical text runs top to bottom in columns
// one cell wide, upright, the first column on the right. A rectangle without width or height sets
// no limit and no clip in that direction; alignment then works around its edge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/FontEngine.h"

class CTextLayout {
public:
    enum Align { Near = 0, Center = 1, Far = 2 };

    struct Box {
        float x;
        float y;
        float width;
        float height;
    };

    struct PlacedGlyph {
        // Top-left corner of the glyph's bitmap.
        int x;
        int y;
        std::shared_ptr<const CFontEngine::Glyph> glyph;
    };

    // length -1 reads up to the terminator.
    static std::u32string Decode(const WCHAR* text, int length);

    CTextLayout(const std::u32string& text, int pixelSize, const Box& box, Align alignment,
                Align lineAlignment, bool vertical);

    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    // What may be drawn: the rectangle, unbounded where it has no extent.
    RECT Clip() const { return m_clip; }

private:
    struct Line {
        std::vector<std::shared_ptr<const CFontEngine::Glyph>> glyphs;
        int length = 0;
    };

    std::vector<Line> Break(const std::u32string& text, int limit) const;

    int m_nPixelSize;
    bool m_bVertical;
    std::vector<PlacedGlyph> m_glyphs;
    RECT m_clip;
};
