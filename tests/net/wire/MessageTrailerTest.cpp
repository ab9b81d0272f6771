/*
 * Checks the digest that closes a client message against MD5 values made independently with a
 * command line tool. The same golden rows go through TrailerDigest, which takes the sequences as
 * arguments, and ClientTrailerDigest, which reads them from process-wide variables. Because those
 * variables are shared, the fixture resets them after each test.
 */
#include "net/wire/MessageTrailer.h"

#include <gtest/gtest.h>

#include <string>

#include "net/wire/Digests.h"
#include "net/wire/ProtocolConstants.h"
#include "net/wire/SequenceState.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// One row of input and its expected digest. The client sequence 10001 is 0x2711, which is the
// \x00\x00\x27\x11 in the commands below; digest holds 32 hex digits, which Hex turns into 16
// bytes.
struct GoldenTrailer {
    const char* name;
    std::string body;
    std::int32_t sequenceClient;
    std::int32_t sequenceComm;
    const char* digest;
};

// Made with coreutils over the body, then client sequence, trailer constant and communication
// sequence, each big-endian:
//   printf '\x00\x00\x27\x11\x5a\x3c\x96\xe1\x13\x57\x24\x68' | md5sum
//   printf 'abc\x00\x00\x27\x11\x5a\x3c\x96\xe1\x13\x57\x24\x68' | md5sum
const GoldenTrailer kGolden[] = {
    {"empty body: only the sequence state", "", 10001, 0x13572468, "a3785bfb844dee53c769a31add8b1ac0"},
    {"three body bytes first", "abc", 10001, 0x13572468, "9dbba42610a97547606c43d28c4e9325"},
};

class MessageTrailerTest : public ::testing::Test {
protected:
    void TearDown() override { ResetSequenceState(); }
};

// The pointer is borrowed from the string, so it is good only while that string lives unchanged.
const BYTE* BodyOf(const std::string& body) {
    return reinterpret_cast<const BYTE*>(body.data());
}

TEST_F(MessageTrailerTest, TrailerDigestMatchesGoldenDigests) {
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        const Md5Digest digest = TrailerDigest(BodyOf(golden.body), golden.body.size(), golden.sequenceClient,
                                               golden.sequenceComm);
        EXPECT_EQ(Bytes(digest.data(), digest.size()), Hex(golden.digest));
    }
}

TEST_F(MessageTrailerTest, ClientTrailerMixesInTheProcessWideSequences) {
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.name);
        // Both variables must be set before the call, since ClientTrailerDigest is given nothing
        // but the body.
        m_nSequence_Client = golden.sequenceClient;
        m_nSequence_Comm = golden.sequenceComm;
        const Md5Digest digest = ClientTrailerDigest(BodyOf(golden.body), golden.body.size());
        EXPECT_EQ(Bytes(digest.data(), digest.size()), Hex(golden.digest));
    }
    // Any change of either sequence changes the digest.
    const Md5Digest before = ClientTrailerDigest(nullptr, 0);
    // The sequences move one at a time, so each comparison below differs in a single input: first
    // the client sequence, then the communication sequence.
    ++m_nSequence_Client;
    const Md5Digest afterClient = ClientTrailerDigest(nullptr, 0);
    ++m_nSequence_Comm;
    EXPECT_NE(afterClient, before);
    EXPECT_NE(ClientTrailerDigest(nullptr, 0), afterClient);
}

TEST_F(MessageTrailerTest, SequenceStateStartsAndResetsAtTheProtocolStartValues) {
    // Every test of this folder resets the state when it ends, so the start values are seen here.
    EXPECT_EQ(m_nSequence_Client, SEQ_CLIENT_START);
    EXPECT_EQ(m_nSequence_Comm, SEQ_COMM_START);
    EXPECT_EQ(m_nSequence_Server, 0);
    EXPECT_FALSE(g_bSequenceSynced);

    // All four are overwritten by hand, so the second round of checks tests ResetSequenceState
    // itself and not the state found at the start.
    m_nSequence_Client = 5;
    m_nSequence_Comm = 6;
    m_nSequence_Server = 7;
    g_bSequenceSynced = true;
    ResetSequenceState();
    EXPECT_EQ(m_nSequence_Client, SEQ_CLIENT_START);
    EXPECT_EQ(m_nSequence_Comm, SEQ_COMM_START);
    EXPECT_EQ(m_nSequence_Server, 0);
    EXPECT_FALSE(g_bSequenceSynced);
}

}  // namespace
