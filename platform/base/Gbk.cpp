/*
 * Converts text between GBK and UTF-8, UTF-16 and UTF-32 through iconv, and walks GBK bytes
 * without splitting a double-byte character. Each conversion takes its thread's own Converter, so
 * no lock is needed, and Run puts a replacement wherever iconv rejects the input. UTF-16 and
 * UTF-32 results arrive as little-endian bytes, which Unpack joins into characters. The two Win32
 * calls sit on ToUtf16 and FromUtf16 and add the length and buffer rules.
 */
#include "platform/base/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// One descriptor per direction and thread, opened on first use.
class Converter {
public:
    // iconv_open gives -1 when the pair of encodings is not available. The value is kept, and Run
    // then returns an empty string.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_cd);
        }
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; an invalid or truncated input unit of unitSize bytes is replaced.
    std::string Run(const char* in, std::size_t inLen, std::size_t unitSize, std::string_view replacement) {
        std::string out;
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            return out;
        }
        // The descriptor is reused, so its shift state is reset before new input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // The size only sets how much one pass can produce, as the loop drains the buffer each
        // time. The 16 spare bytes leave room for a whole character even when inLen is 1 (20
        // bytes).
        std::vector<char> buf(inLen * 4 + 16);
        char* src = const_cast<char*>(in);
        std::size_t left = inLen;
        while (left > 0) {
            char* dst = buf.data();
            std::size_t room = buf.size();
            std::size_t r = iconv(m_cd, &src, &left, &dst, &room);
            // iconv advances dst even when it stops early, so the good output goes in before any
            // replacement and the order holds.
            out.append(buf.data(), dst - buf.data());
            if (r != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                // src and left already point past what was converted; the next pass starts with an
                // empty buffer.
                continue;
            }
            // EILSEQ or EINVAL: skip one unit and go on.
            out.append(replacement);
            // The smaller of the two keeps left from wrapping below zero when the tail is shorter
            // than a unit.
            std::size_t skip = left < unitSize ? left : unitSize;
            src += skip;
            left -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& GbkToUtf8Converter() {
    thread_local Converter c("UTF-8", "CP936");
    return c;
}
Converter& Utf8ToGbkConverter() {
    thread_local Converter c("CP936", "UTF-8");
    return c;
}
Converter& GbkToUtf16Converter() {
    thread_local Converter c("UTF-16LE", "CP936");
    return c;
}
Converter& Utf16ToGbkConverter() {
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}
Converter& GbkToUtf32Converter() {
    thread_local Converter c("UTF-32LE", "CP936");
    return c;
}

template <typename Char>
std::basic_string<Char> Unpack(const std::string& bytes) {
    // The division drops a tail shorter than one character.
    std::basic_string<Char> s(bytes.size() / sizeof(Char), Char{});
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < sizeof(Char); ++b) {
            // The low byte comes first, so 2D 4E becomes 0x4E2D on a host of either byte order.
            // The cast to unsigned char stops bytes from 0x80 up from sign-extending into the
            // higher bits.
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * sizeof(Char) + b]))
                 << (8 * b);
        }
        s[i] = static_cast<Char>(v);
    }
    return s;
}

}  // namespace

namespace Gbk {

// A lead byte without a valid trail byte counts as one, so the byte after it is then judged on its
// own.
std::size_t CharLength(std::string_view text, std::size_t i) {
    if (i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
        IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
        return 2;
    }
    return 1;
}

// For 41 B0 A1 and limit 2, the first step takes 41, the second would reach 3, and the result is
// 1.
std::size_t CutLength(std::string_view text, std::size_t limit) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = CharLength(text, i);
        if (i + n > limit) {
            break;
        }
        i += n;
    }
    return i;
}

// The walk starts at the front because, seen from the end, a 0x5C may be a trail byte. In 81 5C 5C
// the first two bytes are one character, so the result is 2.
std::size_t ReverseFindBackslash(std::string_view text) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (text[i] == '\\') {
            found = i;
        }
    }
    return found;
}

std::string ToUtf8(std::string_view gbk) {
    // The replacement is appended as it stands, so it must already be in the target encoding:
    // these bytes are U+FFFD in UTF-8.
    return GbkToUtf8Converter().Run(gbk.data(), gbk.size(), 1, "\xEF\xBF\xBD");
}

std::string FromUtf8(std::string_view utf8) {
    return Utf8ToGbkConverter().Run(utf8.data(), utf8.size(), 1, "?");
}

std::u16string ToUtf16(std::string_view gbk) {
    return Unpack<char16_t>(GbkToUtf16Converter().Run(gbk.data(), gbk.size(), 1, std::string("\xFD\xFF", 2)));
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    // Low byte first, to match the UTF-16LE source of the converter whatever the host's byte
    // order.
    for (char16_t c : utf16) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return Utf16ToGbkConverter().Run(bytes.data(), bytes.size(), 2, "?");
}

std::u32string ToUtf32(std::string_view gbk) {
    return Unpack<char32_t>(
        GbkToUtf32Converter().Run(gbk.data(), gbk.size(), 1, std::string("\xFD\xFF\x00\x00", 4)));
}

}  // namespace Gbk

int MultiByteToWideChar(UINT, DWORD, const char* src, int srcLen, WCHAR* dst, int dstLen) {
    if (src == nullptr) {
        return 0;
    }
    // With a negative length the terminator is converted too: "AB" gives 3. With an explicit
    // length the output gets no terminator unless the source range holds one.
    std::size_t n = srcLen < 0 ? std::strlen(src) + 1 : static_cast<std::size_t>(srcLen);
    std::u16string w = Gbk::ToUtf16(std::string_view(src, n));
    if (dstLen == 0) {
        return static_cast<int>(w.size());
    }
    // An exact fit is accepted. When the result is too long nothing is written, not even a part.
    if (dst == nullptr || w.size() > static_cast<std::size_t>(dstLen)) {
        return 0;
    }
    std::memcpy(dst, w.data(), w.size() * sizeof(WCHAR));
    return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT, DWORD, const WCHAR* src, int srcLen, char* dst, int dstLen, const char*,
                        BOOL* usedDefault) {
    if (usedDefault != nullptr) {
        *usedDefault = FALSE;
    }
    if (src == nullptr) {
        return 0;
    }
    std::size_t n = 0;
    if (srcLen < 0) {
        while (src[n] != 0) {
            ++n;
        }
        ++n;
    } else {
        n = static_cast<std::size_t>(srcLen);
    }
    std::string s = Gbk::FromUtf16(std::u16string_view(src, n));
    if (dstLen == 0) {
        return static_cast<int>(s.size());
    }
    // The limit counts bytes, not characters: one double-byte character with its terminator needs
    // 3.
    if (dst == nullptr || s.size() > static_cast<std::size_t>(dstLen)) {
        return 0;
    }
    std::memcpy(dst, s.data(), s.size());
    return static_cast<int>(s.size());
}
