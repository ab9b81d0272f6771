/*
 * Finds one font file through fontconfig, opens it with FreeType on first use and turns characters
 * into one-byte-per-pixel glyphs. IsAvailable and GetGlyph both take m_lock and then call
 * OpenLocked, which tries the opening once and remembers the outcome. GetGlyph keeps its results
 * in a map by size and character, so each pair is rendered at most once, and callers share the
 * cached glyph.
 */
#include "platform/gdi/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <string>
#include FT_FREETYPE_H

namespace {

// Its bitmap strikes at 12 to 16 pixels draw the small sizes the system uses crisply.
constexpr const char* kFamily = "WenQuanYi Zen Hei Sharp";

// The file and face index fontconfig matches for the family, preferring Chinese coverage.
bool FindFontFile(std::string& file, int& index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return false;
    }
    bool found = false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // FcFontMatch needs a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // This gives the closest font installed, which may belong to another family when the wanted
    // one is absent.
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            // The path belongs to match, so it is copied before match is destroyed.
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace

CFontEngine& CFontEngine::Instance() {
    static CFontEngine engine;
    return engine;
}

// The face must go first: closing the library also frees its faces, and m_face would then dangle.
CFontEngine::~CFontEngine() {
    if (m_face != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(m_face));
    }
    if (m_library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    }
}

// The caller must hold m_lock.
bool CFontEngine::OpenLocked() {
    if (m_bTried) {
        return m_face != nullptr;
    }
    // Set before the work starts, so a failed attempt is not repeated for every glyph.
    m_bTried = true;
    std::string file;
    int index = 0;
    if (!FindFontFile(file, index)) {
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    // Stored before the face is opened, so the destructor releases the library even if FT_New_Face
    // fails.
    m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
        return false;
    }
    m_face = face;
    return true;
}

bool CFontEngine::IsAvailable() {
    std::lock_guard<std::mutex> guard(m_lock);
    return OpenLocked();
}

std::shared_ptr<const CFontEngine::Glyph> CFontEngine::GetGlyph(char32_t ch, int pixelSize) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto key = std::make_pair(pixelSize, ch);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        return it->second;
    }
    // Starts out empty and is cached even if nothing below succeeds, so a missing character or a
    // size of 0 is not looked up again.
    auto glyph = std::make_shared<Glyph>();
    if (OpenLocked() && pixelSize > 0) {
        FT_Face face = static_cast<FT_Face>(m_face);
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (index != 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
            FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            // The advance is in 1/64 pixel; adding 32 rounds to the nearest pixel. For example 7.5
            // pixels is 480, and (480 + 32) >> 6 gives 8.
            glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
            // For other pixel modes width and rows stay 0, so the loops are skipped but the
            // advance is kept.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO || bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                glyph->left = slot->bitmap_left;
                glyph->top = slot->bitmap_top;
                glyph->width = static_cast<int>(bm.width);
                glyph->rows = static_cast<int>(bm.rows);
            }
            glyph->bits.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
            for (int y = 0; y < glyph->rows; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                for (int x = 0; x < glyph->width; ++x) {
                    // Mono rows hold eight pixels a byte, leftmost in the highest bit: x = 10
                    // reads row[1] shifted right by 5. Grey pixels count as drawn from 128 up.
                    bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0
                                                                  : row[x] >= 128;
                    glyph->bits[static_cast<std::size_t>(y) * glyph->width + x] = on ? 1 : 0;
                }
            }
        }
    }
    m_glyphs.emplace(key, glyph);
    return glyph;
}
