// Fonts and text: GBK is converted once to code points; a single-byte character advances by the
// font's width and a double-byte one by twice that, as the system's layout assumes.
#include <cstring>
#include <string_view>

#include "platform/base/Gbk.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/RasterOp.h"

namespace {

// The x is counted from the left edge of the run and already includes the centring in the cell, so
// a laid-out run can be drawn at any position.
struct PlacedGlyph {
    int x;
    std::shared_ptr<const CFontEngine::Glyph> glyph;
};

struct TextRun {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
};

// Splits the text into characters of one or more bytes, finds a code point for each and places its
// glyph. It draws nothing, so measuring and drawing share the same widths.
TextRun LayOut(const CFontObj& font, std::string_view gbk) {
    std::vector<std::size_t> lengths;
    // The step is the length just pushed by the body, so CharLength has to return at least 1 for
    // the loop to advance.
    for (std::size_t i = 0; i < gbk.size(); i += lengths.back()) {
        lengths.push_back(Gbk::CharLength(gbk, i));
    }
    std::u32string points = Gbk::ToUtf32(gbk);
    // Equal counts let the i-th code point stand for the i-th character. Otherwise one odd
    // sequence would shift all the characters after it.
    const bool aligned = points.size() == lengths.size();

    TextRun run;
    CFontEngine& engine = CFontEngine::Instance();
    std::size_t offset = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        char32_t ch = 0;
        if (aligned) {
            ch = points[i];
        } else {
            // A byte sequence the converter split differently: convert this character alone.
            std::u32string one = Gbk::ToUtf32(gbk.substr(offset, lengths[i]));
            ch = one.empty() ? U'\uFFFD' : one.front();
        }
        const int cell = static_cast<int>(lengths[i]) * font.m_nByteAdvance;
        // Control characters get no glyph but still take up their cell, so a line break widens the
        // run and does not start a new line.
        if (ch >= 0x20) {
            auto glyph = engine.GetGlyph(ch, font.m_nCellHeight);
            // Centres the glyph: an advance of 10 in a cell of 12 starts 1 pixel in, and a glyph
            // wider than its cell sticks out on both sides. Braced initialisers run left to right,
            // so the advance is read before the pointer is moved away.
            run.glyphs.push_back({run.width + (cell - glyph->advance) / 2, std::move(glyph)});
        }
        run.width += cell;
        offset += lengths[i];
    }
    return run;
}

std::string_view TextOf(LPCSTR text, int n) {
    if (text == nullptr) {
        return {};
    }
    // A negative count means the text ends at its zero byte. Otherwise exactly n bytes are taken,
    // zero bytes included.
    return n < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(n));
}

// Draws the run with its cell's top-left corner at logical (x, y), cut to limit (logical) when given.
void DrawRun(const CDeviceContext& dc, int x, int y, const TextRun& run, const RECT* limit) {
    CSurface* surface = dc.Surface();
    if (surface == nullptr) {
        return;
    }
    const POINT o = dc.Origin();
    CRegionData clip = limit != nullptr ? dc.Clip().Intersected(RECT{limit->left + o.x, limit->top + o.y,
                                                                     limit->right + o.x, limit->bottom + o.y})
                                        : dc.Clip();
    const CFontObj& font = dc.Font();
    const int left = x + o.x;
    const int top = y + o.y;

    CSurfaceLock lock(surface);
    // The background goes down before the glyphs, which it would otherwise cover. It fills the
    // run's cells, not the parts of glyphs that reach outside them.
    if (dc.m_nBkMode == OPAQUE) {
        CRasterOp::Pattern bk = CRasterOp::Pattern::Solid(surface->Realize(dc.m_clrBk));
        CRasterOp::Run({surface, &clip, RECT{left, top, left + run.width, top + font.m_nCellHeight}, 0, 0},
                       nullptr, &bk, PATCOPY);
    }
    const CSurface::Pixel ink = surface->Realize(dc.m_clrText);
    // With top 10 and ascent 14 the baseline is row 24, and a glyph whose top is 12 starts at row
    // 12.
    const int baseline = top + font.m_nAscent;
    for (const PlacedGlyph& placed : run.glyphs) {
        const CFontEngine::Glyph& g = *placed.glyph;
        const int gx = left + placed.x + g.left;
        const int gy = baseline - g.top;
        // The offsets into the glyph's bits rely on each rectangle c lying inside the glyph's box.
        clip.ForEachRectIn(RECT{gx, gy, gx + g.width, gy + g.rows}, [&](const RECT& c) {
            for (int py = c.top; py < c.bottom; ++py) {
                const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(py - gy) * g.width;
                CSurface::Pixel* row = surface->Row(py);
                for (int px = c.left; px < c.right; ++px) {
                    // Any non-zero value paints full ink; edges are not blended with the
                    // background.
                    if (bits[px - gx] != 0) {
                        row[px] = ink;
                    }
                }
            }
        });
    }
}

}  // namespace

// Every weight draws regular, and every face is the one CJK font.
HFONT CreateFont(int height, int width, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                 LPCSTR) {
    return static_cast<HFONT>(CGdiHandleTable::Add(std::make_shared<CFontObj>(height, width)));
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int n) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || text == nullptr) {
        return FALSE;
    }
    DrawRun(*dc, x, y, LayOut(dc->Font(), TextOf(text, n)), nullptr);
    return TRUE;
}

// The whole text is laid out as one line, whatever the format says.
int DrawText(HDC hdc, LPCSTR text, int n, LPRECT rc, UINT format) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || text == nullptr || rc == nullptr) {
        return 0;
    }
    TextRun run = LayOut(dc->Font(), TextOf(text, n));
    const int height = dc->Font().m_nCellHeight;
    int x = rc->left;
    if (format & DT_CENTER) {
        // A run of 36 in a rectangle from 0 to 100 starts at 32. A run wider than the rectangle
        // starts left of it and, without DT_NOCLIP, is cut on both sides.
        x = rc->left + (rc->right - rc->left - run.width) / 2;
    } else if (format & DT_RIGHT) {
        x = rc->right - run.width;
    }
    int y = rc->top;
    // The vertical flags count only together with DT_SINGLELINE. A cell of 12 centred in a height
    // of 40 has y 14, and the answer is 14 + 12 = 26.
    const bool single = (format & DT_SINGLELINE) != 0;
    if (single && (format & DT_VCENTER)) {
        y = rc->top + (rc->bottom - rc->top - height) / 2;
    } else if (single && (format & DT_BOTTOM)) {
        y = rc->bottom - height;
    }
    DrawRun(*dc, x, y, run, (format & DT_NOCLIP) ? nullptr : rc);
    // With vertical alignment the answer is the offset from the top to the text's bottom.
    return single && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rc->top + height : height;
}

// Empty text measures 0 wide but still one cell high.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int n, LPSIZE size) {
    auto dc = CDeviceContext::Find(hdc);
    if (dc == nullptr || text == nullptr || size == nullptr) {
        return FALSE;
    }
    TextRun run = LayOut(dc->Font(), TextOf(text, n));
    size->cx = run.width;
    size->cy = dc->Font().m_nCellHeight;
    return TRUE;
}
