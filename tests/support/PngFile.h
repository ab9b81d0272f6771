// Reading back the PNG files the layer writes, for screenshot tests.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row; empty when the file cannot be read

    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

PngPixels ReadPng(const std::string& nativePath);
