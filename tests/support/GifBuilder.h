// GIF files built for tests with giflib, so that each test shows the frames it speaks of: a
// logical screen with its global colour table, then frames, each with or without a graphic
// control extension, and with a comment between that extension and its image when asked.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct GifFrameSpec {
    RECT rect;                 // in the logical screen
    BYTE colour = 1;           // every pixel, unless pixels is given
    std::vector<BYTE> pixels;  // colour indices, row by row
    int delay = -1;            // hundredths of a second; -1: no graphic control extension
    int disposal = 0;
    int transparent = -1;  // the transparent colour index, or none
    std::string comment;   // a comment extension inside the frame, when not empty
};

// A "GIF89a" file; the palette is padded to a power of two.
std::vector<BYTE> BuildGif(int width, int height, std::vector<COLORREF> palette,
                           const std::vector<GifFrameSpec>& frames);
