/*
 * Checks conversions between GBK and the Unicode forms, and the byte-level helpers that cut and
 * search GBK text. Both rest on the rule that a character takes one or two bytes and that its
 * second byte may equal an ASCII character such as the backslash, 5C. The narrow literals serve as
 * GBK input, so the tests need a build that encodes them so, which one test pins with explicit
 * bytes.
 */
#include "platform/base/Gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Literals are GBK at run time; u8 and u literals keep their Unicode form.
struct RoundTrip {
    const char* gbk;
    const char* utf8;
    const char16_t* utf16;
};

TEST(GbkConversion, ChineseAndMixedTextRoundTrips) {
    const RoundTrip cases[] = {
        {"", reinterpret_cast<const char*>(u8""), u""},
        {"abc 123", reinterpret_cast<const char*>(u8"abc 123"), u"abc 123"},
        {"五子棋", reinterpret_cast<const char*>(u8"五子棋"), u"五子棋"},
        {"黑方Black胜!", reinterpret_cast<const char*>(u8"黑方Black胜!"), u"黑方Black胜!"},
        {"誠\\癨", reinterpret_cast<const char*>(u8"誠\\癨"), u"誠\\癨"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Each row is converted in both directions for UTF-8 and UTF-16, so a one-sided mapping
        // error cannot hide.
        EXPECT_EQ(Gbk::ToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(Gbk::FromUtf8(c.utf8), c.gbk);
        EXPECT_EQ(Gbk::ToUtf16(c.gbk), c.utf16);
        EXPECT_EQ(Gbk::FromUtf16(c.utf16), c.gbk);
    }
    EXPECT_EQ(Gbk::ToUtf32("棋a"), U"棋a");
}

TEST(GbkConversion, LiteralsAreGbkBytes) {
    // When this fails, the build's literal encoding is wrong and failures of the other tests say
    // little about the conversions.
    EXPECT_EQ(std::string("五子棋"), std::string("\xCE\xE5\xD7\xD3\xC6\xE5"));
}

TEST(GbkConversion, InvalidBytesAreReplacedNotDropped) {
    // A lone lead byte at the end and a byte no GBK character uses.
    EXPECT_EQ(Gbk::ToUtf8("a\xFF"
                          "b"),
              reinterpret_cast<const char*>(u8"a\uFFFDb"));
    EXPECT_EQ(Gbk::ToUtf8("\xCE"), reinterpret_cast<const char*>(u8"\uFFFD"));
    // GBK has no code for the replacement character U+FFFD, so a question mark takes its place.
    EXPECT_EQ(Gbk::FromUtf8("\xC3"), "?");
}

TEST(GbkCut, NeverSplitsADoubleByteCharacterAtAnyLimit) {
    // a 五 b 子 c: bytes 0 | 1-2 | 3 | 4-5 | 6
    const std::string text = "a五b子c";
    // Limit 2 falls between the bytes of the first double-byte character and goes back to 1; limit
    // 5 goes back to 4. Limits beyond the 7 bytes give the full length.
    const std::size_t expected[] = {0, 1, 1, 3, 4, 4, 6, 7, 7, 7};
    for (std::size_t limit = 0; limit < std::size(expected); ++limit) {
        EXPECT_EQ(Gbk::CutLength(text, limit), expected[limit]) << "limit " << limit;
    }
}

TEST(GbkCut, LoneLeadByteAtTheEndCountsAsOneByte) {
    EXPECT_EQ(Gbk::CutLength("ab\xCE", 3), 3u);
    EXPECT_EQ(Gbk::CutLength("ab\xCE", 2), 2u);
}

TEST(GbkBackslash, TrailByte5CIsNotABackslash) {
    struct Case {
        const char* text;
        std::size_t expected;
    };
    // Looking at single bytes from the end would take the trail byte of the last character for a
    // separator. The third row must give 3, the backslash before the name, and not 5.
    const Case cases[] = {
        {"誠", std::string::npos},  // D5 5C
        {"dir\\誠", 3},             // the real separator before the name
        {"a\\b\\癨.wzr", 3},        // B0 5C inside the last name
        {"\\", 0},
        {"", std::string::npos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gbk::ReverseFindBackslash(c.text), c.expected) << Gbk::ToUtf8(c.text);
    }
}

TEST(GbkWin32, MultiByteToWideCharCountsTheTerminator) {
    // A null buffer of size 0 asks for the size: three characters and the terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "五子棋", -1, nullptr, 0), 4);
    WCHAR buf[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "五子棋", -1, buf, 8), 4);
    EXPECT_EQ(std::u16string(buf), u"五子棋");
    // Three places cannot hold the four units, so the result is 0 and not a shortened text.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "五子棋", -1, buf, 3), 0);
    char back[8] = {};
    // Relies on buf still holding the text after the refused call. Three double-byte characters
    // and the terminator make 7 bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, buf, -1, back, 8, nullptr, nullptr), 7);
    EXPECT_STREQ(back, "五子棋");
}

}  // namespace
