/*
 * Checks the game's socket control against a fake server, closed ports and silent ones, all on the
 * loopback. The control answers calls at once but raises its events later from the message loop,
 * and a log collects them: connection results as 1 or 0, and data as the blocks asked for with
 * ReceiveBytes. The tests run loop and server together with RunUntil until something has arrived,
 * then often Pump once more to catch an event too many. They follow a connection from its start
 * through receiving and sending to its end, and destroy or close the control at awkward moments.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "tests/platform/net/SocketTest.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LoopRunner.h"

namespace {

// A loopback port whose kernel completes connections that nobody ever answers.
class CSilentPort : public CClosedPort {
public:
    CSilentPort() { listen(m_fd, 4); }
};

// The length sits in the header in network order, so it is converted before it is read. The block
// must hold a whole header, because FromWire is given only a pointer.
std::int32_t LengthOf(const std::vector<BYTE>& block) {
    MessageHeader header = MessageHeader::FromWire(block.data());
    header.ToHostOrder();
    return header.m_nLength;
}

// ---- connecting ----

enum class Target { Server, ServerV6, ClosedPort, NoPort, PortTooLarge };

struct ConnectCase {
    const char* name;
    const char* address;
    Target target;
    bool started;  // what ConnectSocket answers
    // What the connection event reports: 1 for a connection, 0 for a failure. The event comes even
    // when ConnectSocket itself answered false.
    short result;
};

// The test framework finds this function by its name and prints the case by it instead of as raw
// bytes.
void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << c.name;
}

class ConnectOutcome : public SocketTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectOutcome, ArrivesLaterAsOneEvent) {
    const ConnectCase& c = GetParam();
    // The server listens in one address family only, so the IPv6 case needs a server of its own
    // kind.
    CFakeGameServer server(c.target == Target::ServerV6 ? AF_INET6 : AF_INET);
    CClosedPort closed;
    long port = 0;
    switch (c.target) {
        case Target::Server:
        case Target::ServerV6:
            port = server.Port();
            break;
        case Target::ClosedPort:
            port = closed.Port();
            break;
        case Target::NoPort:
            port = 0;
            break;
        case Target::PortTooLarge:
            // One more than the largest port number; cut down to 16 bits it would become 0.
            port = 65536;
            break;
    }

    EXPECT_EQ(control->ConnectSocket(c.address, port), c.started);
    // Callers may rely on the event coming after the call has returned, even for input that is
    // refused on the spot.
    EXPECT_TRUE(log.results.empty()) << "an event from inside ConnectSocket";

    ASSERT_TRUE(server.RunUntil([&] { return !log.results.empty(); }));
    // A second event would turn up here, and the comparison with a vector of one element would
    // catch it.
    Pump();
    EXPECT_EQ(log.results, std::vector<short>{c.result});
    if (c.result == 1) {
        // The client can hear of its success before the server has accepted, so the count below
        // has to wait for that.
        ASSERT_TRUE(server.RunUntil([&] { return server.HasClient(); }));
    }
    EXPECT_EQ(server.Accepted(), c.result == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ConnectOutcome,
    ::testing::Values(ConnectCase{"IPv4Address", "127.0.0.1", Target::Server, true, 1},
                      ConnectCase{"IPv6Address", "::1", Target::ServerV6, true, 1},
                      ConnectCase{"HostName", "localhost", Target::Server, true, 1},
                      ConnectCase{"RefusedPort", "127.0.0.1", Target::ClosedPort, true, 0},
                      ConnectCase{"UnknownName", "no-such-host.invalid", Target::Server, true, 0},
                      ConnectCase{"EmptyAddress", "", Target::Server, false, 0},
                      ConnectCase{"NullAddress", nullptr, Target::Server, false, 0},
                      ConnectCase{"PortZero", "127.0.0.1", Target::NoPort, false, 0},
                      ConnectCase{"PortTooLarge", "127.0.0.1", Target::PortTooLarge, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketTest, ConnectTimesOutOnTheClockAndNotBefore) {
    CSilentPort silent;  // as a proxy it never answers the greeting
    // Going through a proxy leaves the attempt open after the TCP connection is made: the greeting
    // is sent and no reply comes. Port 5000 is therefore never contacted.
    control->SetProxyServer(IGameSocketControl::PROXY_SOCKS5, "127.0.0.1", silent.Port());
    ASSERT_TRUE(control->ConnectSocket("127.0.0.1", 5000));
    Pump();
    // One millisecond short of the limit there must be no event; the single step further down then
    // has to bring the failure.
    CClock::Advance(CGameSocketControl::kConnectTimeoutMs - 1);
    Pump();
    EXPECT_TRUE(log.results.empty());

    CClock::Advance(1);
    ASSERT_TRUE(RunLoopUntil([&] { return !log.results.empty(); }));
    EXPECT_EQ(log.results, std::vector<short>{0});
}

TEST_F(SocketTest, ConnectionMadeInTimeIsNotEndedByTheTimeout) {
    CFakeGameServer server;
    ConnectTo(server);
    // Well past the limit, so a timeout left running after the success would end the connection or
    // add a 0 to the results.
    CClock::Advance(CGameSocketControl::kConnectTimeoutMs * 2);
    Pump();
    const std::vector<BYTE> message = ClientFrame(3011, {}, SEQ_CLIENT_START);
    EXPECT_EQ(Send(message), static_cast<short>(message.size()));
    ASSERT_TRUE(server.RunUntil([&] { return server.Messages().size() == 1; }));
    EXPECT_EQ(log.results, std::vector<short>{1});
}

// ---- closing ----

struct CloseCase {
    const char* name;
    // Brings the control to the moment of closing; the server is there to connect to.
    std::function<void(SocketTest&, CFakeGameServer&)> before;
    std::size_t results;  // connection events before the reconnection
    // Data blocks delivered up to the close. The count must be the same at the end of the test,
    // after the new connection has asked for a byte.
    std::size_t blocks;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseMoment : public SocketTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseMoment, EndsEveryPendingEventOfTheConnection) {
    const CloseCase& c = GetParam();
    CFakeGameServer server;
    c.before(*this, server);
    control->CloseSocket();
    // Gives events that were already on their way a chance to arrive wrongly, before the new
    // connection starts.
    Pump();

    // A new connection's event comes after anything the old one could still have raised.
    ASSERT_TRUE(control->ConnectSocket("127.0.0.1", server.Port()));
    ASSERT_TRUE(server.RunUntil([&] { return log.results.size() > c.results; }));
    // The earlier successes and one more: a late failure from the closed attempt would show up as
    // a 0.
    EXPECT_EQ(log.results, std::vector<short>(c.results + 1, 1));
    // Asks the new connection for a single byte. The server sends nothing on it, so a block could
    // only come from bytes kept over from the old one.
    EXPECT_TRUE(control->ReceiveBytes(1));
    Pump();
    EXPECT_EQ(log.blocks.size(), c.blocks) << "bytes of the old connection came through";
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseMoment,
                         ::testing::Values(CloseCase{"WhileTheNameIsLookedUp",
                                                     [](SocketTest& t, CFakeGameServer& server) {
                                                         // A name has to be resolved first, and without a
                                                         // Pump the close comes before any result can be
                                                         // handled.
                                                         t.control->ConnectSocket("localhost", server.Port());
                                                     },
                                                     0, 0},
                                           CloseCase{"WhileConnecting",
                                                     [](SocketTest& t, CFakeGameServer& server) {
                                                         // A numeric address skips the lookup by name, and
                                                         // the Pump lets the attempt get under way before the
                                                         // close.
                                                         t.control->ConnectSocket("127.0.0.1", server.Port());
                                                         t.Pump();
                                                     },
                                                     0, 0},
                                           CloseCase{"WithADeliveryDue",
                                                     [](SocketTest& t, CFakeGameServer& server) {
                                                         t.ConnectTo(server);
                                                         server.Send(Pattern(64));
                                                         // The 64 bytes are read into the control here, so
                                                         // the request that follows can be met at once. Its
                                                         // event is due but not yet raised when the test
                                                         // closes the connection.
                                                         t.Pump();
                                                         t.control->ReceiveBytes(64);
                                                     },
                                                     1, 0},
                                           CloseCase{"FromInsideADataEvent",
                                                     [](SocketTest& t, CFakeGameServer& server) {
                                                         t.ConnectTo(server);
                                                         // The handler asks for the other 32 of the 64 bytes
                                                         // and then closes. That second block must never
                                                         // come, which is why the case expects just one.
                                                         t.log.onData = [&t](const std::vector<BYTE>&) {
                                                             t.control->ReceiveBytes(32);
                                                             t.control->CloseSocket();
                                                         };
                                                         t.control->ReceiveBytes(32);
                                                         server.Send(Pattern(64));
                                                         ASSERT_TRUE(server.RunUntil(
                                                             [&] { return !t.log.blocks.empty(); }));
                                                         // Taken away so that it cannot close the connection
                                                         // the test makes next.
                                                         t.log.onData = nullptr;
                                                     },
                                                     1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestroyCase {
    const char* name;
    bool refused;  // the connection fails, else it is made and bytes arrive
    // True when the control is destroyed in the connection event, false when that happens in the
    // data event.
    bool inConnected;
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyInHandler : public SocketTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInHandler, LeavesTheControlUntouched) {
    const DestroyCase& c = GetParam();
    CFakeGameServer server;
    CClosedPort closed;
    int destroyed = 0;
    auto destroy = [&] {
        // The control is destroyed while its own call to this handler is still running, so it must
        // not touch its members once the handler returns.
        control.reset();
        ++destroyed;
    };
    if (c.inConnected) {
        log.onConnected = [&](short) { destroy(); };
    } else {
        // Asks for 8 of the 64 bytes sent later, so 56 are still unread when the control goes.
        log.onConnected = [&](short) { control->ReceiveBytes(8); };
        log.onData = [&](const std::vector<BYTE>&) { destroy(); };
    }
    control->ConnectSocket("127.0.0.1", c.refused ? closed.Port() : server.Port());
    // A refused connection never reaches the server, so waiting for a client there would not end.
    ASSERT_TRUE(server.RunUntil([&] { return !log.results.empty() && (c.refused || server.HasClient()); }));
    if (!c.inConnected) {
        server.Send(Pattern(64));  // more than one block waits when the handler runs
        ASSERT_TRUE(server.RunUntil([&] { return destroyed == 1; }));
    }
    Pump();
    EXPECT_EQ(destroyed, 1);
    // One connection event, and in the data case one block as well. Anything more would come from
    // a control that no longer exists.
    EXPECT_EQ(log.Events(), c.inConnected ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Events, DestroyInHandler,
                         ::testing::Values(DestroyCase{"OnConnectedOfAFailure", true, true},
                                           DestroyCase{"OnConnectedOfASuccess", false, true},
                                           DestroyCase{"OnDataArrived", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- receiving ----

struct CutCase {
    const char* name;
    // Gives the sizes in which the stream is sent, one after the other; an empty list leaves it in
    // one piece.
    std::function<std::vector<std::size_t>(std::size_t total)> pieces;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

// Sizes from 1 to 100 are added until they reach total, so the sum can pass it by up to 99. The
// fixed seed makes a failing cut repeatable.
std::vector<std::size_t> RandomPieces(std::size_t total, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> size(1, 100);
    std::vector<std::size_t> pieces;
    for (std::size_t sum = 0; sum < total;) {
        pieces.push_back(size(random));
        sum += pieces.back();
    }
    return pieces;
}

class StreamCut : public SocketTest, public ::testing::WithParamInterface<CutCase> {};

// The frame's way of reading: a 32-byte header, then the body it announces, each asked for from
// inside the event that delivered the one before.
TEST_P(StreamCut, DeliversExactlyTheRequestedBlocks) {
    // The sizes 31, 32 and 33 lie around the header's own 32 bytes, the zeros make one header
    // follow another directly, and 3000 needs many pieces when the stream is cut small.
    const std::vector<std::size_t> bodySizes = {0, 1, 20, 31, 32, 33, 0, 500, 3000, 7};
    std::vector<BYTE> stream;
    std::vector<std::vector<BYTE>> expected;
    for (std::size_t i = 0; i < bodySizes.size(); ++i) {
        const std::vector<BYTE> body = Pattern(bodySizes[i], static_cast<unsigned>(i));
        const std::vector<BYTE> framed = CFakeGameServer::Frame(static_cast<std::int16_t>(3000 + i), body);
        stream.insert(stream.end(), framed.begin(), framed.end());
        expected.emplace_back(framed.begin(), framed.begin() + 32);
        // A message without a body gives no block of its own, since the reader below goes straight
        // on to the next header.
        if (!body.empty()) {
            expected.push_back(body);
        }
    }

    CFakeGameServer server;
    // Tells whether the block now awaited is a header. Nothing in the bytes marks them as one, so
    // a single wrong turn would misread the rest of the stream.
    bool header = true;
    log.onConnected = [&](short) { control->ReceiveBytes(32); };
    log.onData = [&](const std::vector<BYTE>& block) {
        // For a body of 20, the header block gives 20, so header becomes false and 20 bytes are
        // asked for. The body block then counts as 0, which sets header to true again and asks for
        // 32. A header announcing 0 takes that second path at once.
        const std::int32_t length = header ? LengthOf(block) : 0;
        header = length == 0;
        control->ReceiveBytes(length > 0 ? length : 32);
    };
    ConnectTo(server);
    server.Send(stream, GetParam().pieces(stream.size()));
    // Stops at the expected number of blocks or more; the Pump after it lets surplus ones arrive,
    // so that the comparison can fail on them.
    ASSERT_TRUE(server.RunUntil([&] { return log.blocks.size() >= expected.size(); }));
    Pump();

    EXPECT_EQ(log.blocks, expected);
    // A request made in a handler is often met by bytes already buffered. Its event must still
    // wait until the handler has returned, or handlers would nest ever deeper with each message.
    EXPECT_EQ(log.maxDepth, 1) << "an event came from inside a handler";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, StreamCut,
    ::testing::Values(
        CutCase{"ManyMessagesInOneSegment", [](std::size_t) { return std::vector<std::size_t>{}; }},
        CutCase{"OneByteAtATime", [](std::size_t total) { return std::vector<std::size_t>(total, 1); }},
        CutCase{"RandomPieces", [](std::size_t total) { return RandomPieces(total, 7); }},
        CutCase{"OtherRandomPieces", [](std::size_t total) { return RandomPieces(total, 8); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketTest, BytesWaitForTheirRequestAndARequestWaitsForItsBytes) {
    CFakeGameServer server;
    ConnectTo(server);
    const std::vector<BYTE> bytes = Pattern(190);
    server.Send(std::vector<BYTE>(bytes.begin(), bytes.begin() + 100));
    Pump();
    // All 100 bytes may have arrived by now, but without a request they are kept and nothing is
    // raised.
    EXPECT_TRUE(log.blocks.empty());

    EXPECT_TRUE(control->ReceiveBytes(40));
    EXPECT_TRUE(log.blocks.empty()) << "an event from inside ReceiveBytes";
    ASSERT_TRUE(server.RunUntil([&] { return log.blocks.size() == 1; }));
    EXPECT_EQ(log.blocks[0], std::vector<BYTE>(bytes.begin(), bytes.begin() + 40));

    // 60 are buffered; the request for 150 needs the next 90 as well.
    EXPECT_TRUE(control->ReceiveBytes(150));
    Pump();
    EXPECT_EQ(log.blocks.size(), 1u);
    server.Send(std::vector<BYTE>(bytes.begin() + 100, bytes.end()));
    ASSERT_TRUE(server.RunUntil([&] { return log.blocks.size() == 2; }));
    // Bytes 40 to 189 in one block, joined from the 60 left over and the 90 sent later.
    EXPECT_EQ(log.blocks[1], std::vector<BYTE>(bytes.begin() + 40, bytes.end()));
}

TEST_F(SocketTest, RequestOutOfBoundsIsRefusedAndLeavesTheOneBefore) {
    CFakeGameServer server;
    ConnectTo(server);
    EXPECT_TRUE(control->ReceiveBytes(10));
    // Zero, a negative number and one more than the largest allowed request are refused without
    // disturbing the request for 10.
    for (long n : {0L, -1L, CGameSocketControl::kMaxReceive + 1}) {
        EXPECT_FALSE(control->ReceiveBytes(n)) << n;
    }
    server.Send(Pattern(10));
    ASSERT_TRUE(server.RunUntil([&] { return log.blocks.size() == 1; }));
    EXPECT_EQ(log.blocks[0], Pattern(10));
}

TEST_F(SocketTest, RequestLargerThanTheReadAheadIsDelivered) {
    CFakeGameServer server;
    ConnectTo(server);
    const std::vector<BYTE> bytes = Pattern(300000);
    server.Send(bytes);
    // Lets the control read as much as it will hold without a request. The request that follows is
    // for more than that, so the control must go on reading instead of waiting with a full buffer.
    Pump();
    EXPECT_TRUE(control->ReceiveBytes(static_cast<long>(bytes.size())));
    ASSERT_TRUE(server.RunUntil([&] { return log.blocks.size() == 1; }));
    EXPECT_EQ(log.blocks[0], bytes);
}

// ---- sending ----

TEST_F(SocketTest, LargeSendArrivesWholeAndInOrder) {
    CFakeGameServer server;
    ConnectTo(server);
    // Far more than the kernel buffers while nobody reads: most of it waits in the control.
    constexpr int kBlocks = 400;
    // 49 bytes of framing bring each block to 32767, the largest value of the short that Send
    // returns.
    constexpr std::size_t kBody = 32767 - 49;
    for (int i = 0; i < kBlocks; ++i) {
        // Both the body's pattern and the sequence number follow i, so a block lost, doubled or
        // out of place is noticed.
        const std::vector<BYTE> block = ClientFrame(3021, Pattern(kBody, i), SEQ_CLIENT_START + i);
        // Each block must be taken whole although the server is not run inside this loop; about 13
        // million bytes pile up before the first is read.
        ASSERT_EQ(Send(block), 32767) << i;
    }
    ASSERT_TRUE(server.RunUntil([&] { return server.Messages().size() == kBlocks; }));
    for (int i = 0; i < kBlocks; ++i) {
        const CFakeGameServer::Received& got = server.Messages()[i];
        EXPECT_EQ(got.message.nSequence, SEQ_CLIENT_START + i);
        EXPECT_TRUE(got.bHeaderDigestOk && got.bTrailerDigestOk) << i;
        // Compared inside EXPECT_TRUE, so a failure prints the index and not two bodies of more
        // than 32000 bytes.
        EXPECT_TRUE(got.message.body == Pattern(kBody, i)) << i;
    }
    EXPECT_FALSE(server.StreamBroken());
}

TEST_F(SocketTest, SendingTakesNothingWithoutAConnection) {
    CFakeGameServer server;
    const std::vector<BYTE> message = ClientFrame(3011, {}, SEQ_CLIENT_START);
    EXPECT_EQ(Send(message), 0) << "before connecting";
    control->ConnectSocket("127.0.0.1", server.Port());
    // The loop has not run since ConnectSocket, so no result can have been handled yet and the
    // attempt still counts as open.
    EXPECT_EQ(Send(message), 0) << "while connecting";
    ASSERT_TRUE(server.RunUntil([&] { return !log.results.empty() && server.HasClient(); }));
    EXPECT_EQ(control->SendData(nullptr, 10, 0), 0);
    EXPECT_EQ(control->SendData(message.data(), 0, 0), 0);
    EXPECT_EQ(control->SendData(message.data(), -1, 0), 0);
    EXPECT_EQ(Send(message), static_cast<short>(message.size()));
    ASSERT_TRUE(server.RunUntil([&] { return !server.Messages().empty(); }));
    Pump();
    // Only the last send counts: the ones refused before must not have been stored and sent once
    // the connection was there.
    EXPECT_EQ(server.Messages().size(), 1u);
}

// Later tests rely on the fake server telling a good message from a bad one.
TEST_F(SocketTest, FakeServerChecksBothDigestsOfWhatArrives) {
    CFakeGameServer server;
    ConnectTo(server);
    const struct {
        const char* name;
        // An index into the framed block. Since 0 stands for no change, the very first byte cannot
        // be picked.
        std::size_t flipped;  // a byte changed on the way, or none
        std::int32_t comm;    // the communication sequence the server checks with
        bool headerOk;
        bool trailerOk;
    } cases[] = {
        {"intact", 0, SEQ_COMM_START, true, true},
        {"header digest changed", 12, SEQ_COMM_START, false, true},
        {"body changed", 40, SEQ_COMM_START, true, false},
        {"other communication sequence", 0, SEQ_COMM_START + 1, true, false},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> block = ClientFrame(3021, Pattern(16), SEQ_CLIENT_START);
        if (c.flipped != 0) {
            // Flips the lowest bit, so the byte is certain to differ from the one sent.
            block[c.flipped] ^= 0x01;
        }
        // The last case changes what the server expects and not the bytes. Only the trailer's
        // check fails then, which shows that this sequence enters the trailer's digest and not the
        // header's.
        server.SetSequenceComm(c.comm);
        // The server keeps its messages from case to case, so the wait is for one more than
        // before; otherwise back() could still be the previous case's.
        const std::size_t before = server.Messages().size();
        Send(block);
        ASSERT_TRUE(server.RunUntil([&] { return server.Messages().size() > before; }));
        EXPECT_EQ(server.Messages().back().bHeaderDigestOk, c.headerOk) << c.name;
        EXPECT_EQ(server.Messages().back().bTrailerDigestOk, c.trailerOk) << c.name;
    }
}

// ---- the other end ----

struct PeerEndCase {
    const char* name;
    // True for an abrupt reset, false for an orderly close.
    bool reset;
};

void PrintTo(const PeerEndCase& c, std::ostream* os) {
    *os << c.name;
}

class PeerEnd : public SocketTest, public ::testing::WithParamInterface<PeerEndCase> {};

TEST_P(PeerEnd, DropsTheConnectionQuietly) {
    CFakeGameServer server;
    ConnectTo(server);
    const std::vector<BYTE> bytes = Pattern(40);
    server.Send(bytes);
    // Lets the 40 bytes reach the control before the other end goes, which the check after an
    // orderly close depends on.
    Pump();
    EXPECT_TRUE(control->ReceiveBytes(100));  // more than will ever come
    if (GetParam().reset) {
        server.Reset();
    } else {
        server.Close();
    }

    // The control notices the end on its own reading or on its next send; sending then takes nothing.
    const std::vector<BYTE> message = ClientFrame(3011, {}, SEQ_CLIENT_START);
    // Sends again and again, because the first sends after the other end has gone can still be
    // accepted. A result of 0 shows that the control has dropped the connection.
    ASSERT_TRUE(server.RunUntil([&] { return Send(message) == 0; }));
    Pump();
    // The end raises no event of its own: the 1 from connecting stays the only result, and the
    // request for 100 gives no shortened block.
    EXPECT_EQ(log.results, std::vector<short>{1});
    EXPECT_TRUE(log.blocks.empty());

    if (!GetParam().reset) {
        // What arrived before an orderly end is still there.
        EXPECT_TRUE(control->ReceiveBytes(40));
        ASSERT_TRUE(RunLoopUntil([&] { return !log.blocks.empty(); }));
        EXPECT_EQ(log.blocks[0], bytes);
    }
    ConnectTo(server);  // and the control connects again
}

INSTANTIATE_TEST_SUITE_P(Ends, PeerEnd,
                         ::testing::Values(PeerEndCase{"Close", false}, PeerEndCase{"Reset", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
