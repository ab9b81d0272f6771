// The image fixtures in data/ (made by data/make_fixtures.py) and ways to look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdiplus/ArgbRaster.h"
#include "tests/platform/gdi/Canvas.h"

namespace fixtures {

inline std::vector<std::uint8_t> Read(const std::string& name) {
    std::ifstream in("data/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A movable global block holding the bytes, as the system keeps files in memory.
inline HGLOBAL Block(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// The Windows-form UTF-16 path the system would pass.
inline std::u16string Path(const std::string& name) {
    std::u16string path = u"data\\";
    path.append(name.begin(), name.end());
    return path;
}

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Rows of characters: 'r', 'g', 'b' for the opaque primaries, '.' for transparent, '?' for others.
inline std::vector<std::string> Picture(const CArgbRaster& raster) {
    static const std::map<std::uint32_t, char> legend{{kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}};
    std::vector<std::string> rows;
    for (int y = 0; y < raster.Height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.Width(); ++x) {
            const std::uint32_t p = raster.At(x, y);
            auto it = legend.find(p);
            row += (p >> 24) == 0 ? '.' : it != legend.end() ? it->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The bounding box of every pixel that is not the background, empty when there is none.
inline RECT InkBox(const canvas::Canvas& c, COLORREF background) {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.At(x, y) != background) {
                any = true;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    return any ? box : RECT{0, 0, 0, 0};
}

}  // namespace fixtures
