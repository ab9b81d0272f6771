/*
 * Connects the frame to a fake server on loopback, once directly and once through a SOCKS5 proxy
 * process, and checks one exchange in each direction. The fixture writes the server's address into
 * the process-wide game parameters, and the proxy case adds its settings there before the frame
 * connects. The login is then checked on the server's side, and an answer sent back must arrive at
 * the listener window over the same connection.
 */
#include <unistd.h>

#include <cstdint>
#include <string>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "tests/net/NetTest.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/ProxyProcess.h"

namespace {

constexpr std::uint32_t kMe = 4711;

// The frame with the real socket control, connecting and logging in to the fake server on loopback
// the way the lobby starts it.
class FrameAgainstServer : public NetTest, public ::testing::WithParamInterface<bool> {
protected:
    bool UsesRealControl() const override { return true; }

    void SetUp() override {
        // The server is a member, constructed before SetUp runs, so its port is already known
        // here.
        NetTest::SetUp();
        CSingletonGameParas::m_strServerIp = "127.0.0.1";
        CSingletonGameParas::m_nServerPort = server.Port();
    }

    CFakeGameServer server;
};

TEST_P(FrameAgainstServer, ConnectsLogsInAndReadsTheAnswer) {
    std::unique_ptr<CProxyProcess> proxy;
    if (GetParam()) {
        proxy = std::make_unique<CProxyProcess>(CProxyProcess::Kind::Microsocks, "player7", "s3cret");
        if (!proxy->Started()) {
            // Root is expected to be able to start the proxy, so a failure there fails the test.
            // Another user may lack the means, and the test is skipped.
            if (geteuid() == 0) {
                FAIL() << proxy->Problem();
            }
            GTEST_SKIP() << "the proxy cannot be started as this user: " << proxy->Problem();
        }
        CSingletonGameParas::m_bUseProxy = 1;
        CSingletonGameParas::m_nProxyType = 2;
        CSingletonGameParas::m_bProxyAuth = 1;
        CSingletonGameParas::m_strProxyIp = "127.0.0.1";
        CSingletonGameParas::m_nProxyPort = proxy->Port();
        CSingletonGameParas::m_strProxyUser = "player7";
        CSingletonGameParas::m_strProxyPassword = "s3cret";
    }
    AddMe(kMe, 1);
    HWND listener = Listener();

    frame->ConnectGameServer();
    ASSERT_TRUE(server.RunUntil([&] { return !server.Messages().empty(); }));

    const CFakeGameServer::Received& login = server.Messages()[0];
    EXPECT_EQ(login.message.nType, MSG_LOGIN);
    EXPECT_TRUE(login.bHeaderDigestOk);
    EXPECT_TRUE(login.bTrailerDigestOk);
    // The size is asserted first because the bytes are read through a bare pointer below.
    ASSERT_EQ(login.message.body.size(), 16u);
    const BYTE* id = login.message.body.data();
    // The user id is the first four bytes, most significant first: 4711 arrives as 00 00 12 67 in
    // hex.
    EXPECT_EQ(
        (std::uint32_t{id[0]} << 24) | (std::uint32_t{id[1]} << 16) | (std::uint32_t{id[2]} << 8) | id[3],
        kMe);
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 0);

    // The login asked for the first header: the server's answer reaches the table's windows.
    server.Send(CFakeGameServer::Frame(MSG_RECOVER_DONE, {}));
    ASSERT_TRUE(server.RunUntil([&] { return !delivered.empty(); }));
    EXPECT_EQ(delivered[0].hWnd, listener);
    EXPECT_EQ(delivered[0].nType, MSG_RECOVER_DONE);
    // A single accepted connection shows that login and answer shared it and that the frame did
    // not reconnect in between.
    EXPECT_EQ(server.Accepted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Loopback, FrameAgainstServer, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "ThroughSocks5Proxy" : "Direct");
});

}  // namespace
