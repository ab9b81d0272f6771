/*
 * Hands raw bytes, a content type and a base address to CHtmlPage::Read and compares the title,
 * plain text and image address that come out, with no window or network involved. Whatever
 * encoding a page arrives in, the expected text is GBK. The other tests cover the cut made in long
 * text and the content types that count as a page.
 */
#include "platform/controls/HtmlPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Body(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// "你好" in the encodings the pages come in; this file's literals are GBK at run time.
const std::string kGbk = "\xC4\xE3\xBA\xC3";
const std::string kUtf8 = "\xE4\xBD\xA0\xE5\xA5\xBD";
// The second bytes, 0x41 and 0x6E, are also the ASCII letters A and n, so reading byte by byte
// would find letters here.
const std::string kBig5 = "\xA7\x41\xA6\x6E";

TEST(HtmlPageTest, PageGivesItsTitleTextAndFirstImageWithoutItsScript) {
    struct Case {
        const char* name;
        std::string type;
        std::string html;
        std::string title;
        std::string text;
        // Absolute, or empty without an image: "../img/a.png" in a page at /ads/x/page.html
        // becomes /ads/img/a.png. Images with no src or an empty one are passed over.
        std::string image;
    };
    // Runs of blanks, &nbsp; included, shrink to one, and an empty block adds no line. The
    // answer's charset wins over the page's meta element, and with neither usable the bytes
    // decide.
    const std::vector<Case> cases = {
        {"entities, blanks and blocks", "text/html",
         "<html><head><title>  A &amp;\n B </title></head><body>one&nbsp;&nbsp;two   &lt;3&gt;"
         "<div>three<br>four</div><p></p><ul><li>&#20116;&#x5B50;</li><li>&quot;&apos;&times;</li></ul></"
         "body></html>",
         "A & B", "one two <3>\r\nthree\r\nfour\r\n五子\r\n\"'×", ""},
        {"script, style and template are dropped", "text/html",
         "<head><script>document.title='x'</script><style>p{color:red}</style></head>"
         "<body>a<script>b<img src=no.png></script>c<template>d</template><noscript>e</noscript></body>",
         "", "ace", ""},
        {"the first image with a src, resolved", "text/html",
         "<title>t</title><img><img src=''><p>x<img src=' ../img/a.png '><img src=b.png>", "t", "x",
         "http://h/ads/img/a.png"},
        {"no markup at all", "", "just words", "", "just words", ""},
        {"charset from the answer", "text/html; charset=\"UTF-8\"", "<title>" + kUtf8 + "</title>", "你好",
         "", ""},
        {"charset from a meta element", "text/html", "<meta charset=gbk><title>" + kGbk + "</title>", "你好",
         "", ""},
        {"charset from an http-equiv meta", "text/html",
         "<meta http-equiv=Content-Type content='text/html; charset=big5'><p>" + kBig5, "", "你好", ""},
        {"GB2312 reads GBK's characters too", "text/html",
         "<meta http-equiv=\"content-type\" content=\"text/html;charset=gb2312\"><p>\x81\x40" + kGbk, "",
         "\x81\x40你好", ""},
        {"the answer's charset holds over the page's", "text/html; charset=utf-8",
         "<meta charset=gbk><p>" + kUtf8, "", "你好", ""},
        {"an unknown charset falls back to guessing", "text/html; charset=no-such-thing", "<p>" + kUtf8, "",
         "你好", ""},
        {"undeclared UTF-8", "text/html", "<p>" + kUtf8, "", "你好", ""},
        {"undeclared GBK", "text/html", "<p>" + kGbk, "", "你好", ""},
        {"empty body", "text/html", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHtmlPage page = CHtmlPage::Read(Body(c.html), c.type, "http://h/ads/x/page.html");
        EXPECT_EQ(page.Title().str(), c.title);
        EXPECT_EQ(page.Text().str(), c.text);
        EXPECT_EQ(page.FirstImage(), c.image);
    }
}

TEST(HtmlPageTest, TextIsCutAtACharacterBoundary) {
    // One single byte, then two-byte characters: they end at odd lengths, so a cut at an even
    // length such as 4096 would split one. 4095 is 1 + 2 * 2047, and the last whole character
    // starts at 4093.
    std::string html = "<p>a";
    for (int i = 0; i < 3000; ++i) {
        html += kGbk.substr(0, 2);
    }
    const CHtmlPage page = CHtmlPage::Read(Body(html), "text/html; charset=gbk", "http://h/");
    EXPECT_EQ(page.Text().GetLength(), 4095);
    EXPECT_EQ(page.Text().str().substr(4093), "你");
}

// Letter case and parameters do not matter, and a missing type counts as a page. The whole type
// must match, though: "text/htmlx" begins like a page and is refused.
TEST(HtmlPageTest, OnlyHtmlTypesArePages) {
    for (const std::string type : {"text/html", "TEXT/HTML; charset=gbk", "application/xhtml+xml", ""}) {
        EXPECT_TRUE(CHtmlPage::IsHtml(type)) << type;
    }
    for (const std::string type : {"text/plain", "image/png", "application/pdf", "text/htmlx"}) {
        EXPECT_FALSE(CHtmlPage::IsHtml(type)) << type;
    }
}

}  // namespace
