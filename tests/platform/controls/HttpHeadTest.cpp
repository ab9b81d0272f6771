/*
 * Checks CHttpHead on fixed strings, without a connection. BodyOffset finds where a head stops and
 * its body begins, and Parse then takes the status and a few headers out of the head, which the
 * accessors return. Both CR LF and bare LF line ends are covered.
 */
#include "platform/controls/HttpHead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HttpHeadTest, HeadEndsAtItsBlankLine) {
    EXPECT_EQ(CHttpHead::BodyOffset("HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody"), 25u);
    // The first blank line counts: 16 bytes of status line, 5 of header and 1 of blank line give
    // 22, and the later blank line belongs to the body.
    EXPECT_EQ(CHttpHead::BodyOffset("HTTP/1.0 200 OK\nA: b\n\nbody\r\n\r\n"), 22u);
    EXPECT_EQ(CHttpHead::BodyOffset("HTTP/1.0 200 OK\r\nA: b\r\n"), 0u);
}

TEST(HttpHeadTest, StatusAndTheHeadersTheFetchUses) {
    struct Case {
        std::string head;
        bool ok;
        int status;
        std::string location;
        std::string type;
        std::string encoding;
        long long length;
    };
    const std::vector<Case> cases = {
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nContent-Length: 12\r\n\r\n", true, 200,
         "", "text/html; charset=gbk", "", 12},
        {"HTTP/1.0 302 Found\nlocation:   /next  \nX-Other: y\n\n", true, 302, "/next", "", "", -1},
        {"HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: Chunked\r\nno colon here\r\n\r\n", true, 200, "", "",
         "chunked", -1},
        {"HTTP/1.1 404\r\n\r\n", true, 404, "", "", "", -1},
        {"HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\n", false, 200, "", "", "", -1},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, 200, "", "", "", -1},
        {"HTTP/1.1 20\r\n\r\n", false, 0, "", "", "", -1},
        {"ICY 200 OK\r\n\r\n", false, 0, "", "", "", -1},
        {"", false, 0, "", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        CHttpHead head;
        ASSERT_EQ(head.Parse(c.head), c.ok);
        // Getters are compared just for heads that parse, so the 200 beside "12x" is not checked.
        // A length of -1 means no Content-Length was given.
        if (c.ok) {
            EXPECT_EQ(head.Status(), c.status);
            EXPECT_EQ(head.Location(), c.location);
            EXPECT_EQ(head.Type(), c.type);
            EXPECT_EQ(head.TransferEncoding(), c.encoding);
            EXPECT_EQ(head.ContentLength(), c.length);
        }
    }
}

}  // namespace
