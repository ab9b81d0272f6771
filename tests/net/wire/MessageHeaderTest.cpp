/*
 * Checks a message header against two complete 32-byte examples, in both directions. On the wire
 * it holds type, two reserved bytes, length, sequence, a 16-byte digest and four more reserved
 * bytes. WritePacket finishes a header with the global client sequence, while Finish takes the
 * sequence as an argument; both convert the object in place. CheckDigest works on a header still
 * in network order, as FromWire delivers it, and ToHostOrder comes after that.
 */
#include "net/wire/MessageHeader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/wire/PacketBuffer.h"
#include "net/wire/ProtocolConstants.h"
#include "net/wire/SequenceState.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// The numbers are in host order and the text is the finished header as hex. In the second example
// -19088744 appears as fedcba98, so a lost sign or a wrong byte order is easy to see.
struct GoldenHeader {
    const char* name;
    std::int16_t type;
    std::int32_t length;
    std::int32_t sequence;
    const char* bytes;
};

// The digests were made with coreutils, not with the code under test, over type, length and sequence
// in network order and the header text:
//   printf '\x0b\xb9\x00\x00\x00\x21\x00\x00\x27\x10WZQ5' | md5sum
//   printf '\x80\x01\x01\x02\x03\x04\xfe\xdc\xba\x98WZQ5' | md5sum
const GoldenHeader kGolden[] = {
    {"login at the start sequence", 3001, 33, 10000,
     "0bb9 0000 00000021 00002710 65cf012d3b95e0efcf8e52084658ec97 00000000"},
    {"every byte distinct, sign bits set", -32767, 0x01020304, -19088744,
     "8001 0000 01020304 fedcba98 0db5cb1353622332c90507b852e3786d 00000000"},
};

class MessageHeaderTest : public ::testing::Test {
protected:
    // Several tests set the global client sequence, so each one puts it back for the next.
    void TearDown() override { ResetSequenceState(); }
};

TEST_F(MessageHeaderTest, NewHeaderHasNoTypeAndNoLength) {
    const MessageHeader header;
    EXPECT_EQ(header.m_nType, -1);
    EXPECT_EQ(header.m_nLength, 0);
}

TEST_F(MessageHeaderTest, WritingGivesTheGoldenBytesWithTheClientSequence) {
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        // Has to come before WritePacket, which reads the global at that moment.
        m_nSequence_Client = golden.sequence;
        MessageHeader header;
        header.m_nType = golden.type;
        header.m_nLength = golden.length;
        header.m_nSequence = 77;  // overwritten whatever it held
        PacketBuffer out;
        header.WritePacket(out);

        ASSERT_EQ(out.GetSize(), 32u);
        EXPECT_EQ(Bytes(out.GetData(), out.GetSize()), Hex(golden.bytes));
        // Converted in place: the object now holds what went out.
        EXPECT_EQ(Bytes(&header, sizeof(header)), Hex(golden.bytes));
    }
}

TEST_F(MessageHeaderTest, PeerFinishingWithItsOwnSequenceGivesTheSameBytes) {
    // Deliberately a sequence that neither example uses: if Finish took the global instead of its
    // argument, the bytes would differ.
    m_nSequence_Client = SEQ_CLIENT_START + 1234;
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        MessageHeader header;
        header.m_nType = golden.type;
        header.m_nLength = golden.length;
        header.Finish(golden.sequence);
        EXPECT_EQ(Bytes(&header, sizeof(header)), Hex(golden.bytes));
    }
}

TEST_F(MessageHeaderTest, CheckDigestAcceptsGoldenHeadersWhateverTheClientSequence) {
    // A received sequence need not be one the client sent.
    m_nSequence_Client = SEQ_CLIENT_START + 99;
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        // The vector made by Hex lives until the end of the whole expression, so the pointer is
        // still good while the header is read and checked.
        EXPECT_TRUE(MessageHeader::FromWire(Hex(golden.bytes).data()).CheckDigest());
    }
}

TEST_F(MessageHeaderTest, CheckDigestRejectsEverySingleFlippedBitOfTheCoveredBytes) {
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        const std::vector<BYTE> bytes = Hex(golden.bytes);
        // Type, reserved bytes, length and sequence take 12 bytes and the digest 16, which makes
        // 28. The last four are left to the next test.
        for (std::size_t offset = 0; offset < 28; ++offset) {
            // These two bytes are not part of the digest's input, so a flip there must still be
            // accepted; everywhere else it must be refused.
            const bool reserved = offset == 2 || offset == 3;
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy each time, so that exactly one bit differs from the good header.
                std::vector<BYTE> flipped = bytes;
                flipped[offset] ^= static_cast<BYTE>(1 << bit);
                EXPECT_EQ(MessageHeader::FromWire(flipped.data()).CheckDigest(), reserved)
                    << "offset " << offset << " bit " << bit;
            }
        }
    }
}

TEST_F(MessageHeaderTest, CheckDigestIgnoresTheReservedBytes) {
    std::vector<BYTE> bytes = Hex(kGolden[0].bytes);
    for (std::size_t offset : {2, 3, 28, 29, 30, 31}) {
        // All six reserved bytes are changed together, the two after the type and the four at the
        // end.
        bytes[offset] = 0xA5;
    }
    EXPECT_TRUE(MessageHeader::FromWire(bytes.data()).CheckDigest());
}

TEST_F(MessageHeaderTest, ToHostOrderGivesTypeAndLengthBackAndLeavesTheSequence) {
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        MessageHeader header = MessageHeader::FromWire(Hex(golden.bytes).data());
        header.ToHostOrder();
        EXPECT_EQ(header.m_nType, golden.type);
        EXPECT_EQ(header.m_nLength, golden.length);
        // The sequence is expected still in network order, so the example's value is converted for
        // the comparison. A caller has to swap it separately.
        EXPECT_EQ(header.m_nSequence,
                  static_cast<std::int32_t>(htonl(static_cast<std::uint32_t>(golden.sequence))));
    }
}

TEST_F(MessageHeaderTest, WritingClearsReservedBytesOfAReusedHeader) {
    std::vector<BYTE> dirty = Hex(kGolden[0].bytes);
    std::memset(dirty.data() + 2, 0xFF, 2);
    std::memset(dirty.data() + 28, 0xFF, 4);
    MessageHeader header = MessageHeader::FromWire(dirty.data());
    // Finish converts type and length itself, so they must be in host order first; without this
    // call they would be swapped twice. The sequence needs no such care, as Finish replaces it.
    header.ToHostOrder();
    header.Finish(kGolden[0].sequence);
    EXPECT_EQ(Bytes(&header, sizeof(header)), Hex(kGolden[0].bytes));
}

}  // namespace
