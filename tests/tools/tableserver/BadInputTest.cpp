/*
 * Sends broken or hostile input from a client at desk 2 and checks that the game at desk 1 goes on
 * undisturbed. Seat prepares this by playing black's first move, emptying the queues and joining
 * the troublemaker. A test then misbehaves as sender, looks for the server's verdict in the log
 * and ends with ExpectDeskOnePlaysOn, which plays white's reply. The table of bad inputs separates
 * faults that close the connection from those that cost only the message. The slow client tests
 * cover silence, unread answers and the strict setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "net/wire/MessageHeader.h"
#include "net/wire/ProtocolConstants.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

// A header announcing a length, digested correctly, with nothing behind it.
std::vector<BYTE> HeaderOnly(short type, std::int32_t length, std::int32_t sequence) {
    MessageHeader header;
    header.m_nType = type;
    header.m_nLength = length;
    // Finish comes after the type and length are set, so the header is faulty only in the length
    // it announces.
    header.Finish(sequence);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&header);
    return std::vector<BYTE>(bytes, bytes + sizeof(header));
}

// Desk 1 plays; the troublemaker sits alone at desk 2.
class TwoDeskFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Seat();
    }

    // Needs a game already begun at desk 1, because black makes move 0 here. TakeAll clears the
    // traces of that move, since ExpectDeskOnePlaysOn demands empty queues. The strict test calls
    // this a second time after restarting the server.
    void Seat() {
        Place(*black, 0, 10707);
        TakeAll();
        sender = &Join(kOther, 2, 0);
    }

    // Matches any part of any line logged so far, so a fragment must be specific enough not to fit
    // an earlier event.
    bool Logged(const std::string& fragment) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    // Desk 1 takes another move as if nothing had happened.
    void ExpectDeskOnePlaysOn() {
        // The queues are checked before the move, so a message leaking over from desk 2 fails here
        // and is not mixed up with the move.
        for (TableClient* client : {black, white, viewer}) {
            EXPECT_FALSE(client->IsClosed());
            EXPECT_TRUE(client->Take().empty());
        }
        // This is move 1 and follows black's move 0 from Seat, so the helper can serve only once
        // per seated game.
        Place(*white, 1, 10808);
        for (TableClient* client : {black, white, viewer}) {
            EXPECT_EQ(Types(client->Take()), std::vector<short>{MSG_MOVE});
        }
    }

    // Set by Seat. Once the strict test has cleared m_clients it must not be used until Seat has
    // run again.
    TableClient* sender = nullptr;
};

// One faulty input: send produces it, closes tells whether the connection should end, and logged
// is a fragment that must appear in the log.
struct BadInput {
    const char* name;
    std::function<void(TableClient&)> send;
    bool closes;
    // What the log says about it.
    const char* logged;
};

class BadInputTest : public TwoDeskFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, ClosesOrDropsWithoutDisturbingAnotherTable) {
    const BadInput& c = GetParam();
    c.send(*sender);
    Settle();
    EXPECT_EQ(sender->IsClosed(), c.closes);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    ExpectDeskOnePlaysOn();
    // A dropped message must leave the connection usable. The keep-alive has no body and its
    // answers are counted apart from the messages, so the test compares the counter before and
    // after: one more answer proves that the server still accepts this client's sequence.
    if (!c.closes) {
        const int answers = sender->GetKeepAliveAnswers();
        sender->Send(MSG_KEEPALIVE, {});
        Settle();
        EXPECT_EQ(sender->GetKeepAliveAnswers(), answers + 1);
    }
}

// The first five cases cost the sender its connection, the other seven only the message. Cases
// that need a fault in the framing build their bytes with Frame or HeaderOnly and pass them to
// SendBytes; the rest use the client's ordinary calls with an unsuitable type, body or moment.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(
        BadInput{"WrongHeaderDigest",
                 [](TableClient& c) {
                     // The sequence is the next one due, so the digest is the only fault.
                     auto bytes = TableClient::Frame(MSG_KEEPALIVE, {}, c.GetSequence() + 1, c.GetComm());
                     // Flipping all eight bits guarantees that the byte differs from the correct
                     // one.
                     bytes[12] ^= 0xFF;
                     c.SendBytes(bytes);
                 },
                 true, "closed: bad header digest"},
        BadInput{"LengthAboveTheLargestBlock",
                 [](TableClient& c) { c.SendBytes(HeaderOnly(MSG_CHAT, 4097, c.GetSequence() + 1)); }, true,
                 "closed: a header announces a length"},
        BadInput{"LengthShorterThanATrailer",
                 [](TableClient& c) { c.SendBytes(HeaderOnly(MSG_KEEPALIVE, 16, c.GetSequence() + 1)); },
                 true, "closed: a header announces a length"},
        BadInput{"NegativeLength",
                 [](TableClient& c) { c.SendBytes(HeaderOnly(MSG_KEEPALIVE, -1, c.GetSequence() + 1)); },
                 true, "closed: a header announces a length"},
        BadInput{"Garbage",
                 [](TableClient& c) {
                     // The fixed seed yields the same 500 bytes on each run. The expected log text
                     // stops after "closed: ", leaving open which check catches them.
                     std::mt19937 random(3);
                     std::vector<BYTE> bytes(500);
                     for (BYTE& b : bytes) {
                         b = static_cast<BYTE>(random());
                     }
                     c.SendBytes(bytes);
                 },
                 true, "uid 1004 closed: "},
        BadInput{"WrongTrailerDigest",
                 [](TableClient& c) {
                     // The last argument, false, spoils the trailer digest while the header stays
                     // valid. The strict server test sends the same frame and expects a close.
                     c.SendBytes(
                         TableClient::Frame(MSG_KEEPALIVE, {}, c.GetSequence() + 1, c.GetComm(), false));
                 },
                 false, "dropped 3011: bad trailer digest"},
        BadInput{"ReplayedSequence",
                 [](TableClient& c) {
                     // Without the + 1 this repeats the last sequence the client used.
                     c.SendBytes(TableClient::Frame(MSG_KEEPALIVE, {}, c.GetSequence(), c.GetComm()));
                 },
                 false, "dropped 3011: replayed sequence"},
        BadInput{"StartSequenceAfterTheSynchronisation",
                 [](TableClient& c) {
                     // The starting numbers serve only until the synchronisation; afterwards they
                     // count as a replay.
                     c.SendBytes(TableClient::Frame(MSG_KEEPALIVE, {}, SEQ_CLIENT_START, SEQ_COMM_START));
                 },
                 false, "dropped 3011: replayed sequence"},
        BadInput{"WrongBodySize", [](TableClient& c) { c.Send(MSG_READY, std::vector<BYTE>(6, 0)); }, false,
                 "dropped 602: wrong body size"},
        BadInput{"UnknownType", [](TableClient& c) { c.Send(999, std::vector<BYTE>(8, 0)); }, false,
                 "dropped 999: unknown type"},
        BadInput{"KeepAliveWithABody", [](TableClient& c) { c.Send(MSG_KEEPALIVE, std::vector<BYTE>(2, 0)); },
                 false, "dropped 3011: wrong body size"},
        BadInput{"SecondLoginOnTheConnection", [](TableClient& c) { c.Login(kOther, 2, 1); }, false,
                 "dropped 3001: repeated"}),
    [](const auto& info) { return std::string(info.param.name); });

using SlowClientTest = TwoDeskFixture;

TEST_F(SlowClientTest, ClientStoppingMidMessageIsClosedOnceSilentTooLong) {
    auto bytes =
        TableClient::Frame(MSG_READY, BodyOf(ReadyBody{}), sender->GetSequence() + 1, sender->GetComm());
    // Cuts the frame after 20 bytes, so the server is left holding a message that is never
    // completed.
    bytes.resize(20);
    sender->SendBytes(bytes);
    Settle();
    // Desk 1 keeps its connections alive meanwhile, as the clients do.
    for (int i = 0; i < 2; ++i) {
        // The sender's silence grows to 30 and then 60 seconds, both within the limit; the 15
        // seconds after the loop bring it to 75 and the connection closes. Desk 1 last spoke at 60
        // seconds, so it has been quiet for only 15.
        Advance(30'000);
        for (TableClient* client : {black, white, viewer}) {
            client->Send(MSG_KEEPALIVE, {});
        }
        Settle();
        EXPECT_FALSE(sender->IsClosed());
    }
    Advance(15'000);
    EXPECT_TRUE(sender->IsClosed());
    ExpectDeskOnePlaysOn();
}

TEST_F(SlowClientTest, FloodOfAClientThatNeverReadsIsCutOff) {
    // Keep-alives whose answers the sender never reads; the server reads its share each turn.
    for (int round = 0; round < 20000 && !Logged("output queue full"); ++round) {
        for (int i = 0; i < 100; ++i) {
            sender->Send(MSG_KEEPALIVE, {});
        }
        // The server is run by single turns and only desk 1 is pumped. The sender must not read
        // here, or its answers would drain and the queue would not fill.
        m_server->RunOnce(0);
        for (TableClient* client : {black, white, viewer}) {
            client->Pump();
        }
    }
    EXPECT_TRUE(Logged("closed: output queue full"));
    // Only now may the sender catch up, which lets it notice that it was closed.
    Settle();
    EXPECT_TRUE(sender->IsClosed());
    ExpectDeskOnePlaysOn();
}

TEST_F(SlowClientTest, StrictServerClosesOnAMalformedMessage) {
    // Replaces the fixture's server with a strict one. The old clients go first, then the three
    // players' pointers are set anew, and Begin has to precede Seat because Seat plays a move.
    m_clients.clear();
    ServerConfig config = TestConfig();
    config.strict = true;
    StartServer(config);
    black = &Join(kBlack, 1, 0);
    white = &Join(kWhite, 1, 1);
    viewer = &Join(kViewer, 1, 0, 0);
    Begin(*black, *white);
    Seat();
    sender->SendBytes(
        TableClient::Frame(MSG_KEEPALIVE, {}, sender->GetSequence() + 1, sender->GetComm(), false));
    Settle();
    EXPECT_TRUE(sender->IsClosed());
    EXPECT_TRUE(Logged("closed: strict: bad trailer digest"));
    ExpectDeskOnePlaysOn();
}

}  // namespace
