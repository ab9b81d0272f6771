// Small fixtures for pixel tests: a memory DC on a fresh bitmap, fills, and pictures of pixels
// as rows of characters, one per pixel.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace canvas {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A memory DC with a bitmap of its own (colour or monochrome), both freed with it.
class Canvas {
public:
    Canvas(int width, int height, bool mono = false, COLORREF fill = kWhite)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_bitmap(CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr)),
          m_width(width),
          m_height(height) {
        m_previous = SelectObject(m_dc, m_bitmap);
        Fill(RECT{0, 0, width, height}, fill);
    }
    ~Canvas() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(RECT rc, COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(m_dc, &rc, brush);
        DeleteObject(brush);
    }
    void Set(int x, int y, COLORREF colour) const { Fill(RECT{x, y, x + 1, y + 1}, colour); }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

    // Rows of characters from legend; a colour missing from it shows as '?'.
    std::vector<std::string> Picture(const std::map<COLORREF, char>& legend) const {
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string row;
            for (int x = 0; x < m_width; ++x) {
                auto it = legend.find(At(x, y));
                row += it != legend.end() ? it->second : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Paints rows of characters with colours from legend.
    void Paint(const std::vector<std::string>& rows, const std::map<char, COLORREF>& legend) const {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                Set(static_cast<int>(x), static_cast<int>(y), legend.at(rows[y][x]));
            }
        }
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous = nullptr;
    int m_width;
    int m_height;
};

// A surface as rows of '.' for black and '#' for anything else.
inline std::vector<std::string> Lit(const CSurface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            row += s.At(x, y) == 0 ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

// The legend most pictures use.
inline const std::map<COLORREF, char>& Legend() {
    static const std::map<COLORREF, char> legend{{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'},
                                                 {kGreen, 'g'}, {kBlue, 'b'},  {kGrey, '+'}};
    return legend;
}
inline const std::map<char, COLORREF>& Colours() {
    static const std::map<char, COLORREF> colours{{'.', kWhite}, {'#', kBlack}, {'r', kRed},
                                                  {'g', kGreen}, {'b', kBlue},  {'+', kGrey}};
    return colours;
}

}  // namespace canvas
