/*
 * Frames a few messages the way a client or a server would, joins them into one byte stream and
 * feeds that stream to a FramedReader in pieces of various sizes. Feed takes bytes and returns
 * false once a length is out of bounds; Next hands out finished messages in stream order until
 * none is left. Client messages carry a trailer after the body and server messages do not, which
 * changes both the length field and the limit given to the reader. The tests cover cuts at
 * arbitrary places, queued messages, refused lengths and a message without a body.
 */
#include "net/wire/FramedReader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/wire/Digests.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/ProtocolConstants.h"
#include "tests/net/wire/HexBytes.h"

namespace {

using Sender = FramedReader::Sender;

// What a sender puts in, with numbers in host order; the tests compare it with what comes out of
// the reader.
struct Message {
    std::int16_t type;
    std::int32_t sequence;
    std::vector<BYTE> body;
};

// Builds the complete wire form: header, body and, for a client, the trailer.
std::vector<BYTE> Frame(const Message& message, Sender sender) {
    const bool withTrailer = sender == Sender::Client;
    MessageHeader header;
    header.m_nType = message.type;
    // The length counts body and trailer but not the header. A login body of 16 bytes gives 33
    // from a client and 16 from a server.
    header.m_nLength = static_cast<std::int32_t>(message.body.size() + (withTrailer ? 17 : 0));
    // Type and length must be set before this call, because the digest it makes covers them.
    header.Finish(message.sequence);
    const MessageTrailer trailer{
        TrailerDigest(message.body.data(), message.body.size(), message.sequence, SEQ_COMM_START)};
    PacketBuffer block;
    // The trailer is built for both senders, but a size of 0 keeps it out of a server's message.
    block.Fill(&header, sizeof(header), message.body.data(), message.body.size(), &trailer,
               withTrailer ? sizeof(trailer) : 0);
    return Bytes(block.GetData(), block.GetSize());
}

// Counting bytes make a lost, doubled or moved byte show up when bodies are compared.
std::vector<BYTE> Filled(std::size_t size, BYTE first) {
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<BYTE>(first + i);
    }
    return bytes;
}

// A login, a keep-alive without body, a chat of 66 bytes and a body of exactly the bound.
const std::vector<Message> kMessages = {
    {3001, SEQ_CLIENT_START, Filled(16, 1)},
    {3011, SEQ_CLIENT_START + 1, {}},
    {3021, SEQ_CLIENT_START + 2, Filled(66, 0x80)},
    {-2, -5, Filled(200, 7)},
};
// Must stay equal to the largest body in kMessages, so that the stream tests reach the limit
// itself and the refusal test can go one past it.
constexpr std::size_t kMaxBody = 200;

// The reader's limit applies to the length field, so a client's has to include the trailer: 217
// against 200 for a server.
std::size_t MaxLength(Sender sender) {
    return kMaxBody + (sender == Sender::Client ? 17 : 0);
}

struct Stream {
    std::vector<BYTE> bytes;
    std::vector<std::size_t> ends;  // where each message's last byte is
};

Stream StreamOf(const std::vector<Message>& messages, Sender sender) {
    Stream stream;
    for (const auto& message : messages) {
        const auto framed = Frame(message, sender);
        stream.bytes.insert(stream.bytes.end(), framed.begin(), framed.end());
        // The size after appending is one past the message's last byte, so it can be compared
        // directly with the number of bytes fed. For the server stream the ends are 48, 80, 178
        // and 410.
        stream.ends.push_back(stream.bytes.size());
    }
    return stream;
}

// Piece sizes that cover the stream: 0 means all at once, 1 byte by byte, otherwise a random seed.
std::vector<std::size_t> Pieces(std::size_t total, unsigned way) {
    if (way == 0) {
        return {total};
    }
    if (way == 1) {
        return std::vector<std::size_t>(total, 1);
    }
    // The way itself is the seed, so a failing cut can be repeated.
    std::mt19937 random(way);
    // Zero is in the range on purpose: an empty piece must change nothing. 80 is large enough for
    // one piece to span a whole short message and part of the next.
    std::uniform_int_distribution<std::size_t> size(0, 80);
    std::vector<std::size_t> pieces;
    for (std::size_t fed = 0; fed < total;) {
        // Trims the last piece so that the sizes add up to exactly the total and the caller does
        // not read past the stream.
        const std::size_t piece = std::min(size(random), total - fed);
        pieces.push_back(piece);
        fed += piece;
    }
    return pieces;
}

void ExpectReceived(const FramedMessage& got, const Message& sent, Sender sender) {
    EXPECT_EQ(got.nType, sent.type);
    EXPECT_EQ(got.nSequence, sent.sequence);
    EXPECT_EQ(got.body, sent.body);
    EXPECT_TRUE(got.header.CheckDigest());
    // ASSERT leaves only this helper, not the test that called it; it stops the checks below from
    // running when the trailer's presence is wrong.
    ASSERT_EQ(got.trailer.has_value(), sender == Sender::Client);
    if (got.trailer) {
        // The digest is made again from the received body and sequence, so it ties the trailer to
        // this very message.
        EXPECT_EQ(got.trailer->m_digest,
                  TrailerDigest(got.body.data(), got.body.size(), got.nSequence, SEQ_COMM_START));
        EXPECT_EQ(got.trailer->m_nEnd, 0);
    }
}

TEST(FramedReader, YieldsEachMessageAsSoonAsItsLastByteArrivesHoweverTheStreamIsCut) {
    for (Sender sender : {Sender::Client, Sender::Server}) {
        const Stream stream = StreamOf(kMessages, sender);
        for (unsigned way : {0u, 1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message()
                         << (sender == Sender::Client ? "client" : "server") << " way " << way);
            FramedReader reader(sender, MaxLength(sender));
            std::vector<FramedMessage> received;
            std::size_t fed = 0;
            for (std::size_t piece : Pieces(stream.bytes.size(), way)) {
                ASSERT_TRUE(reader.Feed(stream.bytes.data() + fed, piece));
                fed += piece;
                // One piece can complete several messages, so the queue is emptied after every
                // Feed.
                while (auto message = reader.Next()) {
                    received.push_back(std::move(*message));
                }
                std::size_t complete = 0;
                while (complete < stream.ends.size() && stream.ends[complete] <= fed) {
                    ++complete;
                }
                // Equality catches a message that comes late as well as one that comes early. With
                // the server stream byte by byte, 47 bytes must give none and the 48th the first.
                // It is fatal because later counts would be wrong too.
                ASSERT_EQ(received.size(), complete) << "after " << fed << " bytes";
            }
            ASSERT_EQ(received.size(), kMessages.size());
            for (std::size_t i = 0; i < kMessages.size(); ++i) {
                SCOPED_TRACE(i);
                ExpectReceived(received[i], kMessages[i], sender);
            }
            EXPECT_FALSE(reader.IsBroken());
        }
    }
}

// The whole stream goes in with one Feed and nothing is taken in between, so all four messages
// have to wait in the reader.
TEST(FramedReader, HoldsMessagesUntilTheyAreTakenInStreamOrder) {
    const Stream stream = StreamOf(kMessages, Sender::Client);
    FramedReader reader(Sender::Client, MaxLength(Sender::Client));
    ASSERT_TRUE(reader.Feed(stream.bytes.data(), stream.bytes.size()));
    for (const auto& sent : kMessages) {
        auto got = reader.Next();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->nType, sent.type);
    }
    EXPECT_FALSE(reader.Next());
}

struct BadLength {
    const char* name;
    Sender sender;
    // Unsigned so that bit patterns of negative lengths can be written directly: 0xFFFFFFFF is -1
    // once read as a signed field.
    std::uint32_t length;
};

TEST(FramedReader, RefusesALengthOutOfBoundsAndReadsNothingAfterIt) {
    // The client's limit is 217, so 218 is the first length refused. At the lower end a client
    // length must cover the 17-byte trailer, which makes 16 too short.
    const BadLength cases[] = {
        {"one over the bound", Sender::Client, kMaxBody + 17 + 1},
        {"one over the bound, server", Sender::Server, kMaxBody + 1},
        {"far over the bound", Sender::Server, 0x7FFFFFFF},
        {"negative", Sender::Server, 0x80000000},
        {"minus one", Sender::Client, 0xFFFFFFFF},
        {"client message too short for its trailer", Sender::Client, 16},
        {"client message without even a trailer", Sender::Client, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = Frame(kMessages[0], c.sender);
        auto bad = Frame(kMessages[2], c.sender);
        const std::uint32_t length = htonl(c.length);
        // The length field sits at offset 4, after the type and two reserved bytes. It is
        // overwritten after framing, so the header's digest still belongs to the old length.
        std::memcpy(bad.data() + 4, &length, 4);
        const auto after = Frame(kMessages[1], c.sender);

        FramedReader reader(c.sender, MaxLength(c.sender));
        EXPECT_TRUE(reader.Feed(first.data(), first.size()));
        EXPECT_FALSE(reader.Feed(bad.data(), bad.size()));
        EXPECT_TRUE(reader.IsBroken());
        // The bytes offered here form a good message; they are refused because the reader no
        // longer knows where a message starts.
        EXPECT_FALSE(reader.Feed(after.data(), after.size()));

        // The message completed before the bad length stays available, and nothing follows it.
        auto got = reader.Next();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->nType, kMessages[0].type);
        EXPECT_FALSE(reader.Next());
    }
}

TEST(FramedReader, ServerMessageWithoutBodyIsWholeWithItsHeader) {
    const auto framed = Frame(kMessages[1], Sender::Server);
    ASSERT_EQ(framed.size(), 32u);
    // With a limit of 0 the only length that can pass is 0, so this also checks that the limit
    // itself is allowed.
    FramedReader reader(Sender::Server, 0);
    ASSERT_TRUE(reader.Feed(framed.data(), framed.size()));
    auto got = reader.Next();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->body.empty());
    EXPECT_FALSE(got->trailer);
}

}  // namespace
