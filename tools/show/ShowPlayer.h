// The show file played once: its frames and their delays, each frame drawn scaled into the show's
// size with the words along its bottom, and the shape of what was drawn for a show without a
// window of its own (windowless 1), whose ground is left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdiplus/Image.h"

class CShowPlayer {
public:
    // A show lasts its frames' delays once, within these bounds (milliseconds).
    static constexpr int kShortest = 500;
    static constexpr int kLongest = 20000;
    // A frame whose delay the file does not give.
    static constexpr int kDefaultDelay = 100;
    // The band at the bottom that holds the words.
    static constexpr int kWordsBand = 20;
    // The ground that is left out of a windowless show's shape.
    static constexpr COLORREF kKeyGround = RGB(255, 0, 255);
    static constexpr COLORREF kPlainGround = RGB(255, 250, 235);

    // path: GBK, Windows form. False when the file is no picture.
    bool Load(const std::string& path);
    int GetFrameCount() const { return static_cast<int>(m_vecDelays.size()); }
    int GetLength() const;
    // The frame on show ms after the start: the last one from the end of the show on.
    int FrameAt(int ms) const;
    // When the frame after the one on show at ms is due; the show's length for the last frame.
    int NextChange(int ms) const;
    // The frame scaled into the size on the ground, the words (GBK) along the bottom.
    void Draw(HDC hdc, const CSize& size, int nFrame, const std::string& words, COLORREF ground);
    // What of the picture at the size in the device context is not the ground.
    static HRGN Shape(HDC hdc, const CSize& size, COLORREF ground);

private:
    std::unique_ptr<Gdiplus::Image> m_pImage;
    GUID m_dimension = Gdiplus::FrameDimensionTime;
    std::vector<int> m_vecDelays;
};
