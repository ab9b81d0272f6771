/*
 * Pins down the observable behaviour of CString: formatting, byte lengths, slicing, searching,
 * trimming, comparing and direct buffer access. The tests share no state, since each one builds
 * its own strings. Lengths and indices count bytes, not characters, so the expectations with
 * Chinese text hold only if the literals are compiled as GBK, two bytes per character.
 */
#include "platform/base/String.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringFormat, PrintfConversionsTheSystemUses) {
    struct Case {
        CString got;
        const char* expected;
    };
    auto fmt = [](auto... args) {
        CString s;
        s.Format(args...);
        return s;
    };
    const Case cases[] = {
        {fmt("%s[%d][me:%d]请求续盘", "甲", 1, 0), "甲[1][me:0]请求续盘"},
        {fmt("%02d:%02d", 5, 7), "05:07"},
        {fmt("%08lx", 0xABCDUL), "0000abcd"},
        {fmt("%d", -1), "-1"},
        {fmt("%s", "100%"), "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.got, c.expected);
    }
    CString s("a");
    s.AppendFormat("%d", 42);
    EXPECT_STREQ(s, "a42");
}

TEST(CStringLength, CountsGbkBytes) {
    // Three characters of two bytes each give 6.
    EXPECT_EQ(CString("五子棋").GetLength(), 6);
    EXPECT_EQ(CString("ab").GetLength(), 2);
    EXPECT_TRUE(CString().IsEmpty());
}

TEST(CStringSlices, ClampToTheString) {
    CString s("hello");
    EXPECT_STREQ(s.Left(2), "he");
    EXPECT_STREQ(s.Left(99), "hello");
    EXPECT_STREQ(s.Mid(3), "lo");
    EXPECT_STREQ(s.Mid(1, 3), "ell");
    // A start beyond the end gives an empty string, and a negative count in Right does the same.
    EXPECT_STREQ(s.Mid(9), "");
    EXPECT_STREQ(s.Right(3), "llo");
    EXPECT_STREQ(s.Right(-1), "");
}

TEST(CStringSearch, StepsOverDoubleByteCharacters) {
    // 誠 is D5 5C: its trail byte must not be found as a backslash.
    CString path("c:\\誠\\a誠");
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(CString("誠").Find('\\'), -1);
    EXPECT_EQ(CString("abcabc").Find("ca"), 2);
    EXPECT_EQ(CString("abc").Find("x"), -1);
    EXPECT_EQ(CString("誠x").Replace('\\', '/'), 0);
}

TEST(CStringTrim, RemovesBlanksAtBothEnds) {
    CString s(" \t 五 子\r\n");
    EXPECT_STREQ(s.Trim(), "五 子");
    CString q("\"x\"");
    EXPECT_STREQ(q.Trim('"'), "x");
}

TEST(CStringCompare, IsByteWise) {
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_GT(CString("\xB0").Compare("a"), 0);  // high bytes sort after ASCII
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("x" == CString("x"));
    EXPECT_TRUE(CString("x") != CString("y"));
}

TEST(CStringBuffer, ReleaseTakesTheLengthUpToTheTerminator) {
    CString s;
    char* p = s.GetBuffer(10);
    // Writing here bypasses the string's own length, which is stale until ReleaseBuffer looks for
    // the terminator.
    p[0] = 'o';
    p[1] = 'k';
    p[2] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_STREQ(s, "ok");
}

}  // namespace
