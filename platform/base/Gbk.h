// GBK text: the one converter to and from Unicode, and byte-level helpers that never split a
// double-byte character. A lead byte is 0x81-0xFE and is followed by a trail byte 0x40-0xFE.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace Gbk {

constexpr bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
constexpr bool IsTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE;
}

// Byte length of the character that starts at text[i] (1 or 2; 1 for a lone lead byte).
std::size_t CharLength(std::string_view text, std::size_t i);

// The longest prefix of at most limit bytes that ends on a character boundary.
std::size_t CutLength(std::string_view text, std::size_t limit);

// Position of the last real backslash (not a trail byte 0x5C), or npos.
std::size_t ReverseFindBackslash(std::string_view text);

// Conversions; a byte sequence that is not valid in the source becomes U+FFFD (or '?' in GBK).
std::string ToUtf8(std::string_view gbk);
std::string FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::string_view gbk);
std::string FromUtf16(std::u16string_view utf16);
std::u32string ToUtf32(std::string_view gbk);

}  // namespace Gbk

#define CP_ACP 0
#define CP_UTF8 65001

// Win32 conversion calls with CP_ACP meaning GBK. A source length of -1 includes the terminator;
// a destination size of 0 asks for the length only. The result is in characters or bytes,
// 0 when the destination is too small.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, WCHAR* dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefault);
