/*
 * Checks CWebAddress on literal strings, with no network use. Parse splits an http address into
 * host, port, authority and request target, cleaning the target so that it can go into a request
 * line, or refuses the address. Resolve works on whole strings and turns a reference found in a
 * page into an absolute address.
 */
#include "platform/controls/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WebAddressTest, HttpAddressesGiveHostPortAndTarget) {
    struct Case {
        std::string url;
        std::string host;
        int port;
        std::string authority;
        std::string target;
    };
    // Port 80 is left out of the authority even when written, and "0080" reads as 80. Credentials
    // and the fragment are dropped. In the target, line breaks vanish, a space becomes %20 and 五
    // becomes its GBK bytes %CE%E5. A percent sign without two hex digits becomes %25, while %41
    // stays as it is.
    const std::vector<Case> cases = {
        {"http://ads.example.com/zuq/ad.asp?type=102&subtype=1&roomid=30051", "ads.example.com", 80,
         "ads.example.com", "/zuq/ad.asp?type=102&subtype=1&roomid=30051"},
        {"HTTP://Host.Example:8080", "Host.Example", 8080, "Host.Example:8080", "/"},
        {"http://h:80?q=1", "h", 80, "h", "/?q=1"},
        {"http://h:0080/x", "h", 80, "h", "/x"},
        {"http://[::1]:99/x#part", "::1", 99, "[::1]:99", "/x"},
        {"http://user:secret@h/x", "h", 80, "h", "/x"},
        {"  http://h/a b\r\n/c\"d\"?n=五  ", "h", 80, "h", "/a%20b/c%22d%22?n=%CE%E5"},
        {"http://h/100%/%41", "h", 80, "h", "/100%25/%41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        CWebAddress address;
        ASSERT_TRUE(CWebAddress::Parse(c.url, address));
        EXPECT_EQ(address.Host(), c.host);
        EXPECT_EQ(address.Port(), c.port);
        EXPECT_EQ(address.Authority(), c.authority);
        EXPECT_EQ(address.Target(), c.target);
    }
}

TEST(WebAddressTest, AnythingButPlainHttpIsRefused) {
    // Ports must lie in 1 to 65535, so both 0 and 65536 fail. Line breaks in the host are refused,
    // raw or percent-encoded.
    for (const std::string url :
         {"https://h/", "ftp://h/x", "file:///etc/passwd", "javascript:alert(1)", "http:/h", "http://",
          "http:///x", "http://h:0/", "http://h:65536/", "http://h:8o/", "http://h\r\nX-Injected: 1/",
          "http://h%0d%0a/", "http://[::1/", "http://[::1]x/", "/relative", ""}) {
        SCOPED_TRACE(url);
        CWebAddress address;
        EXPECT_FALSE(CWebAddress::Parse(url, address));
    }
}

TEST(WebAddressTest, ReferencesResolveAgainstTheirPage) {
    const std::string base = "http://h:8080/ads/x/page.html?q=1";
    // A plain name replaces "page.html", ".." also drops "x", and a lone query keeps the whole
    // path. An https reference comes back unchanged, although Parse would refuse it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"banner.png", "http://h:8080/ads/x/banner.png"},
        {"../img/a.png", "http://h:8080/ads/img/a.png"},
        {"/b.png", "http://h:8080/b.png"},
        {"//other/c.png", "http://other/c.png"},
        {"?r=2", "http://h:8080/ads/x/page.html?r=2"},
        {"http://elsewhere/d.gif", "http://elsewhere/d.gif"},
        {"https://secure/e.png", "https://secure/e.png"},
        {" 广告 图.png ", "http://h:8080/ads/x/%B9%E3%B8%E6%20%CD%BC.png"},
        {"//a%20b/x", "http://a%20b/x"},
    };
    for (const auto& [reference, resolved] : cases) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(CWebAddress::Resolve(base, reference), resolved);
    }
    EXPECT_EQ(CWebAddress::Resolve("no/base", "x.png"), "");
}

}  // namespace
