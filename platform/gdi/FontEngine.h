// The one font behind every face the system names: WenQuanYi Zen Hei found through fontconfig,
// rendered by FreeType without anti-aliasing, as the classic CJK faces draw. Glyphs are cached
// and shared; safe to use from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CFontEngine {
public:
    struct Glyph {
        // Bitmap placement relative to the pen position on the baseline (top is upwards).
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        int advance = 0;
        // One byte per pixel, 1 where the glyph is drawn.
        std::vector<std::uint8_t> bits;
    };

    static CFontEngine& Instance();

    // False when no font could be opened; text then draws nothing.
    bool IsAvailable();
    // A glyph at pixelSize pixels per em; an empty one for a character the font lacks.
    std::shared_ptr<const Glyph> GetGlyph(char32_t ch, int pixelSize);

    CFontEngine(const CFontEngine&) = delete;
    CFontEngine& operator=(const CFontEngine&) = delete;

private:
    CFontEngine() = default;
    ~CFontEngine();
    bool OpenLocked();

    std::mutex m_lock;
    bool m_bTried = false;
    void* m_library = nullptr;
    void* m_face = nullptr;
    std::map<std::pair<int, char32_t>, std::shared_ptr<const Glyph>> m_glyphs;
};
