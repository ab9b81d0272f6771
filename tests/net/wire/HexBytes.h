// Byte fixtures written as hex, with spaces wherever they help the reader.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

inline std::vector<BYTE> Hex(const std::string& text) {
    std::vector<BYTE> bytes;
    std::string digits;
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<BYTE>(std::strtoul(digits.c_str(), nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::vector<BYTE> Bytes(const void* p, std::size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

// A fixture file of hex lines; '#' starts a comment that runs to the end of its line.
inline std::vector<BYTE> HexFile(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    std::string line;
    while (std::getline(file, line)) {
        text += line.substr(0, line.find('#'));
    }
    return Hex(text);
}
