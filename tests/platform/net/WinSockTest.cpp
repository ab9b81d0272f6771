/*
 * Checks how WSAStartup settles on a version: 1.1 and 2.0 are granted as asked, anything above 2.2
 * is lowered to 2.2, and 1.0 is refused.
 */
#include "platform/net/WinSock.h"

#include <gtest/gtest.h>

namespace {

TEST(WinSock, StartGrantsTheVersionAskedForUpToTwoTwo) {
    struct Case {
        WORD requested;
        int result;
        WORD granted;
    } cases[] = {
        {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)},
        {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
        {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
        {MAKEWORD(2, 9), 0, MAKEWORD(2, 2)},
        {MAKEWORD(1, 0), WSAVERNOTSUPPORTED, MAKEWORD(2, 2)},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so the versions checked come from this call. The refused request
        // must fill them in too.
        WSADATA data{};
        EXPECT_EQ(WSAStartup(c.requested, &data), c.result) << c.requested;
        EXPECT_EQ(data.wVersion, c.granted) << c.requested;
        EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
    }
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), nullptr), WSAEFAULT);
    EXPECT_EQ(WSACleanup(), 0);
}

}  // namespace
