#include <unistd.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ClosedPort.h"
#include "tests/support/ProxyProcess.h"
#include "tests/platform/net/SocketTest.h"

namespace {

using Kind = CProxyProcess::Kind;

// Copies the text without its terminator, ready to be sent as it stands.
std::vector<BYTE> Text(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

const char* const kUser = "player7";
const char* const kPassword = "s3cret-pass";

// Skips only where the proxy cannot run as this user; as root (the CI) it must start.
void RequireStarted(const CProxyProcess& proxy) {
    // FAIL and GTEST_SKIP return from this function only, not from the test that called it. That
    // is why callers check IsSkipped and HasFatalFailure right after the call.
    if (proxy.Started()) {
        return;
    }
    if (geteuid() == 0) {
        FAIL() << proxy.Problem();
    }
    GTEST_SKIP() << "the proxy cannot be started as this user: " << proxy.Problem();
}

// One way of reaching the server: which proxy runs, what it demands, what the client is told, and
// the single result the control must report, 1 for connected or 0 for failed. What the proxy
// demands and what the client offers are set apart so that they can disagree.
struct ProxyCase {
    const char* name;
    Kind kind;
    bool proxyWantsUser;  // the proxy accepts only kUser with kPassword
    short type;
    bool withAuth;  // SetProxyServerAuth, else SetProxyServer
    const char* user;
    const char* password;
    const char* target;  // the game server's address as the frame passes it
    bool serverListens;
    short result;
};

void PrintTo(const ProxyCase& c, std::ostream* os) {
    *os << c.name;
}

// SocketTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in the Test base class a second time.
class ThroughProxy : public SocketTest, public ::testing::WithParamInterface<ProxyCase> {};

TEST_P(ThroughProxy, ConnectsAndCarriesTheStreamOrFails) {
    const ProxyCase& c = GetParam();
    CProxyProcess proxy(c.kind, c.proxyWantsUser ? kUser : "", c.proxyWantsUser ? kPassword : "");
    RequireStarted(proxy);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    CFakeGameServer server;
    CClosedPort closed;
    bool greeted = false;
    const unsigned short port = c.serverListens ? server.Port() : closed.Port();

    if (c.withAuth) {
        control->SetProxyServerAuth(c.type, "127.0.0.1", proxy.Port(), c.user, c.password);
    } else {
        control->SetProxyServer(c.type, "127.0.0.1", proxy.Port());
    }
    log.onConnected = [&](short) { control->ReceiveBytes(32); };
    ASSERT_TRUE(control->ConnectSocket(c.target, port));
    // The server speaks as soon as it has the connection, so its first bytes may reach the client
    // together with the proxy's answer.
    const std::vector<BYTE> greeting = CFakeGameServer::Frame(3106, {});
    ASSERT_TRUE(server.RunUntil([&] {
        if (server.HasClient() && !greeted) {
            server.Send(greeting);
            greeted = true;
        }
        return !log.results.empty() && (log.results[0] == 0 || !log.blocks.empty());
    }));
    ASSERT_EQ(log.results, std::vector<short>{c.result});
    if (c.result == 0) {
        EXPECT_EQ(server.Accepted(), 0);
        return;
    }
    EXPECT_EQ(log.blocks[0], greeting);

    const std::vector<BYTE> sent = ClientFrame(3001, Pattern(16), SEQ_CLIENT_START);
    EXPECT_EQ(Send(sent), static_cast<short>(sent.size()));
    ASSERT_TRUE(server.RunUntil([&] { return !server.Messages().empty(); }));
    EXPECT_TRUE(server.Messages()[0].bHeaderDigestOk && server.Messages()[0].bTrailerDigestOk);
    EXPECT_EQ(server.Messages()[0].message.body, Pattern(16));
}

constexpr short kHttp = IGameSocketControl::PROXY_HTTP;
constexpr short kSocks4 = IGameSocketControl::PROXY_SOCKS4;
constexpr short kSocks4User = IGameSocketControl::PROXY_SOCKS4_USER;
constexpr short kSocks5 = IGameSocketControl::PROXY_SOCKS5;

// Each protocol is run to success, to a server that refuses, and, for HTTP and SOCKS5, with a
// wrong password and with none. Host names go to the HTTP and SOCKS5 proxies as they are; a SOCKS4
// request holds only an IPv4 address, so there the client looks the name up first.
INSTANTIATE_TEST_SUITE_P(
    Proxies, ThroughProxy,
    ::testing::Values(
        ProxyCase{"HttpConnect", Kind::Tinyproxy, false, kHttp, false, "", "", "127.0.0.1", true, 1},
        ProxyCase{"HttpConnectToAHostName", Kind::Tinyproxy, false, kHttp, false, "", "", "localhost", true,
                  1},
        ProxyCase{"HttpWithBasicAuth", Kind::Tinyproxy, true, kHttp, true, kUser, kPassword, "127.0.0.1",
                  true, 1},
        ProxyCase{"HttpWrongPassword", Kind::Tinyproxy, true, kHttp, true, kUser, "wrong", "127.0.0.1", true,
                  0},
        ProxyCase{"HttpWithoutCredentials", Kind::Tinyproxy, true, kHttp, false, "", "", "127.0.0.1", true,
                  0},
        ProxyCase{"HttpServerRefuses", Kind::Tinyproxy, false, kHttp, false, "", "", "127.0.0.1", false, 0},
        // The frame passes two empty strings for type 2.
        ProxyCase{"Socks4", Kind::Dante, false, kSocks4, true, "", "", "127.0.0.1", true, 1},
        ProxyCase{"Socks4WithAUserId", Kind::Dante, false, kSocks4User, true, kUser, kPassword, "127.0.0.1",
                  true, 1},
        ProxyCase{"Socks4ToAHostNameLookedUpHere", Kind::Dante, false, kSocks4, true, "", "", "localhost",
                  true, 1},
        ProxyCase{"Socks4ServerRefuses", Kind::Dante, false, kSocks4, true, "", "", "127.0.0.1", false, 0},
        ProxyCase{"Socks5", Kind::Microsocks, false, kSocks5, false, "", "", "127.0.0.1", true, 1},
        ProxyCase{"Socks5ToAHostName", Kind::Microsocks, false, kSocks5, false, "", "", "localhost", true, 1},
        ProxyCase{"Socks5WithUserAndPassword", Kind::Microsocks, true, kSocks5, true, kUser, kPassword,
                  "127.0.0.1", true, 1},
        ProxyCase{"Socks5WrongPassword", Kind::Microsocks, true, kSocks5, true, kUser, "wrong", "127.0.0.1",
                  true, 0},
        ProxyCase{"Socks5WithoutCredentials", Kind::Microsocks, true, kSocks5, false, "", "", "127.0.0.1",
                  true, 0},
        ProxyCase{"Socks5ServerRefuses", Kind::Microsocks, false, kSocks5, false, "", "", "127.0.0.1", false,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// A scripted peer in the proxy's place answers at once and starts the server's stream in the same
// segment: nothing of that stream may be lost to the proxy's answer.
TEST_F(SocketTest, ServerBytesInTheProxysAnswerAreKept) {
    // The 20-byte body makes the frame longer than the 32 bytes requested, so the block must be
    // cut at the right place as well as start there.
    const std::vector<BYTE> greeting = CFakeGameServer::Frame(3106, Pattern(20));
    // The SOCKS5 answer holds the method choice and the grant together, sent without waiting for
    // the connect request between them.
    const struct {
        short type;
        std::vector<BYTE> answer;
    } cases[] = {
        {kHttp, Text("HTTP/1.1 200 Connection established\r\n\r\n")},
        {kSocks4, {0, 90, 0, 0, 0, 0, 0, 0}},
        {kSocks5, {5, 0, 5, 0, 0, 1, 127, 0, 0, 1, 0x13, 0x88}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Resetting the log also drops its hooks, so the hook is set again for each case. The
        // control keeps pointing at the same log object.
        log = CSocketEventLog{};
        log.onConnected = [&](short) { control->ReceiveBytes(32); };
        // A fake game server stands in for the proxy here. It forwards nothing, so the target
        // address given to ConnectSocket is never contacted.
        CFakeGameServer proxy;
        control->SetProxyServer(c.type, "127.0.0.1", proxy.Port());
        ASSERT_TRUE(control->ConnectSocket("127.0.0.1", 5000));
        ASSERT_TRUE(proxy.RunUntil([&] { return proxy.HasClient(); }));
        std::vector<BYTE> segment = c.answer;
        segment.insert(segment.end(), greeting.begin(), greeting.end());
        proxy.Send(segment);
        ASSERT_TRUE(proxy.RunUntil([&] { return !log.blocks.empty(); }));
        EXPECT_EQ(log.results, std::vector<short>{1});
        EXPECT_EQ(log.blocks[0], std::vector<BYTE>(greeting.begin(), greeting.begin() + 32));
    }
}

// The proxy is held by pointer so that it can be stopped in the middle of the test.
TEST_F(SocketTest, ProxySettingHoldsForEveryConnectUntilChanged) {
    auto proxy = std::make_unique<CProxyProcess>(Kind::Microsocks);
    RequireStarted(*proxy);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    CFakeGameServer server;
    control->SetProxyServer(kSocks5, "127.0.0.1", proxy->Port());
    ConnectTo(server);
    ConnectTo(server);  // a reconnection goes through the proxy again

    // Type 0 is no proxy: with the proxy gone the connection still works.
    const unsigned short port = proxy->Port();
    // With the process gone, a connect that still used the old setting would fail. The next call
    // keeps address and port and changes only the type, so the type alone must switch the proxy
    // off.
    proxy.reset();
    control->SetProxyServer(0, "127.0.0.1", port);
    ConnectTo(server);
    // Two connections came through the proxy and one directly.
    EXPECT_EQ(server.Accepted(), 3);
}

TEST_F(SocketTest, ProxyThatIsNotSetUpFailsTheConnect) {
    CFakeGameServer server;
    // An empty address, a zero port and a null address are each refused by ConnectSocket, and a
    // result of 0 must still reach the event log, so a caller that waits for the event is not left
    // hanging.
    for (auto [address, port] : {std::pair<const char*, long>{"", 1080}, {"127.0.0.1", 0}, {nullptr, 1080}}) {
        log.results.clear();
        control->SetProxyServer(kSocks5, address, port);
        EXPECT_FALSE(control->ConnectSocket("127.0.0.1", server.Port()));
        ASSERT_TRUE(server.RunUntil([&] { return !log.results.empty(); }));
        EXPECT_EQ(log.results, std::vector<short>{0});
    }
    EXPECT_EQ(server.Accepted(), 0) << "a broken proxy setting must not connect directly";
}

}  // namespace
