// Whether a cut of GBK text at that byte falls between characters, found by walking the text
// character by character from its start.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/Gbk.h"

inline bool EndsOnCharacter(const std::string& text, std::size_t end) {
    std::size_t i = 0;
    while (i < end) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool pair = Gbk::IsLeadByte(c) && i + 1 < text.size() &&
                          Gbk::IsTrailByte(static_cast<unsigned char>(text[i + 1]));
        i += pair ? 2 : 1;
    }
    return i == end;
}
