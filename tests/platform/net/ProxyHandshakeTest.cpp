/*
 * Drives the proxy handshake as a pure byte exchange, with no socket involved. Begin gives the
 * first request, or nothing when the settings cannot be expressed in the protocol. Feed then takes
 * the bytes received so far, removes what belongs to the proxy, appends any further request to the
 * outgoing buffer and reports whether to wait, stop or open the tunnel. Two tables of cases cover
 * these halves: one compares the first request, the other replays a proxy's answer both whole and
 * split into single bytes.
 */
#include "platform/net/ProxyHandshake.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/GameSocket.h"

namespace {

using Bytes = std::vector<BYTE>;
using Progress = CProxyHandshake::Progress;

constexpr short kHttp = IGameSocketControl::PROXY_HTTP;
constexpr short kSocks4 = IGameSocketControl::PROXY_SOCKS4;
constexpr short kSocks4User = IGameSocketControl::PROXY_SOCKS4_USER;
constexpr short kSocks5 = IGameSocketControl::PROXY_SOCKS5;

// Takes the characters without a terminator, so a literal stands for exactly the bytes on the
// wire.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Joins byte lists and texts into one message. A braced part lists its bytes, so {0} is a single
// zero byte, while Bytes(16, 0) in round brackets is sixteen of them.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

struct Options {
    short type;
    std::string host;
    unsigned short port;
    std::string user;
    std::string password;
};

struct BeginCase {
    const char* name;
    Options setup;
    Bytes request;  // empty: the request cannot be made
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of
// dumping the raw struct.
void PrintTo(const BeginCase& c, std::ostream* os) {
    *os << c.name;
}

class ProxyBegin : public ::testing::TestWithParam<BeginCase> {};

TEST_P(ProxyBegin, OpensWithItsProtocolsRequest) {
    const Options& s = GetParam().setup;
    CProxyHandshake handshake(s.type, s.host, s.port, s.user, s.password);
    EXPECT_EQ(handshake.Begin(), GetParam().request);
}

// An empty request means the handshake refuses before anything is sent: a line break or space in
// the host would change the HTTP header, SOCKS4 has room only for an IPv4 address, and a
// 256-character user does not fit SOCKS5's one-byte length. Ports travel high byte first, so 5000
// is 0x13, 0x88. The lambda turns each case name into part of the test name, so names must be
// unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Requests, ProxyBegin,
    ::testing::Values(
        BeginCase{"Http",
                  {kHttp, "game.example", 5000, "", ""},
                  Text("CONNECT game.example:5000 HTTP/1.1\r\nHost: game.example:5000\r\n\r\n")},
        BeginCase{"HttpWithBasicAuth",
                  {kHttp, "10.1.2.3", 5000, "alice", "s3cret"},
                  Text("CONNECT 10.1.2.3:5000 HTTP/1.1\r\nHost: 10.1.2.3:5000\r\n"
                       "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n\r\n")},
        BeginCase{"HttpIPv6InBrackets",
                  {kHttp, "::1", 80, "", ""},
                  Text("CONNECT [::1]:80 HTTP/1.1\r\nHost: [::1]:80\r\n\r\n")},
        BeginCase{"HttpHostThatWouldAddAHeader", {kHttp, "game.example\r\nX-Evil: 1", 5000, "", ""}, {}},
        BeginCase{"HttpHostWithASpace", {kHttp, "game example", 5000, "", ""}, {}},
        BeginCase{"Socks4IgnoresTheUser",
                  {kSocks4, "10.1.2.3", 5000, "alice", "s3cret"},
                  {4, 1, 0x13, 0x88, 10, 1, 2, 3, 0}},
        BeginCase{"Socks4WithTheUserAsUserId",
                  {kSocks4User, "10.1.2.3", 5000, "alice", "s3cret"},
                  Cat({{4, 1, 0x13, 0x88, 10, 1, 2, 3}, Text("alice"), {0}})},
        BeginCase{"Socks4NeedsAnIPv4Address", {kSocks4, "game.example", 5000, "", ""}, {}},
        BeginCase{"Socks5WithoutUser", {kSocks5, "game.example", 5000, "", ""}, {5, 1, 0}},
        BeginCase{
            "Socks5OffersUserAndPassword", {kSocks5, "game.example", 5000, "alice", "s3cret"}, {5, 2, 0, 2}},
        BeginCase{"Socks5UserTooLong", {kSocks5, "game.example", 5000, std::string(256, 'u'), "p"}, {}},
        BeginCase{"NoSuchType", {7, "game.example", 5000, "", ""}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    Options setup;
    Bytes answer;  // all the proxy sends, the server's first bytes included
    Progress progress;
    Bytes sent;      // what the handshake sent after its first request
    Bytes leftover;  // the server's bytes once the tunnel is open
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class ProxyAnswer : public ::testing::TestWithParam<AnswerCase> {};

// Replays the same answer twice, since a stream may deliver it in pieces of any size. The result,
// the bytes sent and the leftover must not depend on the split. Each pass needs a fresh handshake
// because the object keeps its place in the protocol.
TEST_P(ProxyAnswer, IsReadWholeOrByteByByte) {
    const AnswerCase& c = GetParam();
    for (bool byteByByte : {false, true}) {
        SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
        CProxyHandshake handshake(c.setup.type, c.setup.host, c.setup.port, c.setup.user, c.setup.password);
        // Begin has to come before the first Feed; a case whose settings give no request could not
        // test an answer.
        ASSERT_FALSE(handshake.Begin().empty());
        Bytes received;
        Bytes sent;
        Progress progress = Progress::Waiting;
        std::size_t at = 0;
        // Stops at the first verdict, so bytes after it are not fed. A case that expects Waiting
        // ends here by running out of answer.
        while (progress == Progress::Waiting && at < c.answer.size()) {
            const std::size_t piece = byteByByte ? 1 : c.answer.size();
            received.insert(received.end(), c.answer.begin() + at, c.answer.begin() + at + piece);
            at += piece;
            // Both buffers live across the calls: Feed leaves an unfinished answer in received for
            // the next round and appends to sent. With user and password, sent collects the login
            // first and the connect request behind it.
            progress = handshake.Feed(received, sent);
        }
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(sent, c.sent);
        if (progress == Progress::Done) {
            // Byte by byte, the rest of the answer has not been taken from the case yet when the
            // tunnel opens. For "hello" after an HTTP header, received is empty at that point and
            // the five bytes are added here; in the whole pass they are already there and nothing
            // is added.
            received.insert(received.end(), c.answer.begin() + at, c.answer.end());
            EXPECT_EQ(received, c.leftover);
        }
    }
}

const Options kHttpSetup{kHttp, "game.example", 5000, "", ""};
const Options kSocks4Setup{kSocks4, "10.1.2.3", 5000, "", ""};
const Options kSocks5Setup{kSocks5, "game.example", 5000, "", ""};
const Options kSocks5UserSetup{kSocks5, "10.1.2.3", 5000, "alice", "s3cret"};
// The name goes out unresolved, behind its length: "game.example" has 12 characters. An IPv4 host,
// as in the next constant, is sent as four address bytes with type 1 instead of 3.
const Bytes kSocks5DomainRequest = Cat({{5, 1, 0, 3, 12}, Text("game.example"), {0x13, 0x88}});
const Bytes kSocks5IPv4Request = {5, 1, 0, 1, 10, 1, 2, 3, 0x13, 0x88};
// User and password each follow their own length byte, 5 for "alice" and 6 for "s3cret".
const Bytes kSocks5Auth = Cat({{1, 5}, Text("alice"), {6}, Text("s3cret")});
// The grant carries a bound address of its own, whose type decides how long the answer is: ten
// bytes here with IPv4, more with IPv6 or a name. The handshake must skip all of it, or its tail
// would pass for the server's first bytes.
const Bytes kSocks5Granted = {5, 0, 0, 1, 127, 0, 0, 1, 0x13, 0x88};

// Cases that end in Waiting are cut short but valid so far; those that end in Failed are wrong
// whatever follows. The header without an end is 9020 bytes long and must fail, so a proxy cannot
// make the client buffer without limit. A SOCKS5 refusal after the method choice still lists the
// connect request as sent, while a refused password lists only the login. Leftover is compared
// just for Done, so it stays empty elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProxyAnswer,
    ::testing::Values(
        AnswerCase{"HttpEstablished",
                   kHttpSetup,
                   Text("HTTP/1.0 200 Connection established\r\nProxy-agent: p\r\n\r\nhello"),
                   Progress::Done,
                   {},
                   Text("hello")},
        AnswerCase{
            "HttpAnyTwoHundred", kHttpSetup, Text("HTTP/1.1 204 No Content\r\n\r\n"), Progress::Done, {}, {}},
        AnswerCase{"HttpAuthenticationRequired",
                   kHttpSetup,
                   Text("HTTP/1.0 407 Proxy Authentication Required\r\n\r\n"),
                   Progress::Failed,
                   {},
                   {}},
        AnswerCase{
            "HttpNotAnHttpAnswer", kHttpSetup, Text("SSH-2.0-OpenSSH 200\r\n\r\n"), Progress::Failed, {}, {}},
        AnswerCase{"HttpHeaderWithoutEnd",
                   kHttpSetup,
                   Cat({Text("HTTP/1.1 200 OK\r\nX: "), Bytes(9000, 'a')}),
                   Progress::Failed,
                   {},
                   {}},
        AnswerCase{
            "HttpHeaderNotFinished", kHttpSetup, Text("HTTP/1.1 200 OK\r\n"), Progress::Waiting, {}, {}},
        AnswerCase{"Socks4Granted",
                   kSocks4Setup,
                   Cat({{0, 90, 0, 0, 0, 0, 0, 0}, Text("xy")}),
                   Progress::Done,
                   {},
                   Text("xy")},
        AnswerCase{"Socks4Rejected", kSocks4Setup, {0, 91, 0, 0, 0, 0, 0, 0}, Progress::Failed, {}, {}},
        AnswerCase{"Socks4AnswerNotFinished", kSocks4Setup, {0, 90, 0}, Progress::Waiting, {}, {}},
        AnswerCase{"Socks5WithoutAuthentication", kSocks5Setup, Cat({{5, 0}, kSocks5Granted, Text("z")}),
                   Progress::Done, kSocks5DomainRequest, Text("z")},
        AnswerCase{"Socks5UserAndPasswordAccepted",
                   kSocks5UserSetup,
                   Cat({{5, 2}, {1, 0}, {5, 0, 0, 4}, Bytes(16, 0), {0, 80}}),
                   Progress::Done,
                   Cat({kSocks5Auth, kSocks5IPv4Request}),
                   {}},
        AnswerCase{
            "Socks5PasswordRefused", kSocks5UserSetup, {5, 2, 1, 1}, Progress::Failed, kSocks5Auth, {}},
        AnswerCase{"Socks5NoAcceptableMethod", kSocks5UserSetup, {5, 0xFF}, Progress::Failed, {}, {}},
        AnswerCase{"Socks5AsksForAPasswordNobodyGave", kSocks5Setup, {5, 2}, Progress::Failed, {}, {}},
        AnswerCase{"Socks5ConnectionRefused",
                   kSocks5Setup,
                   Cat({{5, 0}, {5, 5, 0, 1, 0, 0, 0, 0, 0, 0}}),
                   Progress::Failed,
                   kSocks5DomainRequest,
                   {}},
        AnswerCase{"Socks5ToAnIPv6Address",
                   {kSocks5, "::1", 5000, "", ""},
                   Cat({{5, 0}, kSocks5Granted}),
                   Progress::Done,
                   Cat({{5, 1, 0, 4}, Bytes(15, 0), {1, 0x13, 0x88}}),
                   {}},
        AnswerCase{"Socks5BoundToAName", kSocks5Setup,
                   Cat({{5, 0}, {5, 0, 0, 3, 4}, Text("host"), {0, 80}, Text("q")}), Progress::Done,
                   kSocks5DomainRequest, Text("q")},
        AnswerCase{"Socks5UnknownAddressType",
                   kSocks5Setup,
                   Cat({{5, 0}, {5, 0, 0, 9, 0, 0}}),
                   Progress::Failed,
                   kSocks5DomainRequest,
                   {}},
        AnswerCase{"Socks5WrongVersion", kSocks5Setup, {4, 0}, Progress::Failed, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
