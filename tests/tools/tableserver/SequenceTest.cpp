/*
 * Checks which sequence numbers and trailers PeerSequence accepts from a client before, during and
 * after the switch from the start values to the connection's own. Each case feeds its steps to one
 * object, so a verdict depends on the steps before it. A separate test checks the values that the
 * synchronisation sends out and the server's own numbering.
 */
#include "tools/tableserver/PeerSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire/Digests.h"
#include "net/wire/ProtocolConstants.h"

using namespace tableserver;

namespace {

// The connection's client number. The first message in the new form carries K + 1, not K.
constexpr std::int32_t K = 5'000'000;
constexpr std::int32_t C = 77;

using Verdict = PeerSequence::Verdict;

struct Step {
    // The synchronisation goes out before this step.
    bool syncFirst;
    std::int32_t sequence;
    // Goes into the digest only and is not handed to Check, so a wrong value can show up only as
    // BadTrailer.
    std::int32_t comm;
    Verdict expected;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class SequenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(SequenceTest, AcceptsWhatTheClientSendsInEachState) {
    // Lives through all steps of the case; a new object per step would lose the last accepted
    // number.
    PeerSequence sequence(K, C, 9);
    const std::vector<BYTE> body = {1, 2, 3};
    int i = 0;
    for (const Step& step : GetParam().steps) {
        if (step.syncFirst) {
            sequence.Synchronise();
        }
        MessageTrailer trailer;
        trailer.m_digest = TrailerDigest(body.data(), body.size(), step.sequence, step.comm);
        EXPECT_EQ(sequence.Check(step.sequence, body, trailer), step.expected) << "step " << i++;
    }
}

constexpr std::int32_t S = SEQ_CLIENT_START;
constexpr std::int32_t M = SEQ_COMM_START;

// After the synchronisation the old form stays valid until the first new message arrives, since
// messages may still be on their way; from then on it is a replay. That first message must be K +
// 1, so K + 2 is Unexpected, while later gaps are let through: after K + 1, K + 5 is
// AcceptedAfterGap, K + 6 is next, and K + 4 is a Replay although it never came. A bad trailer
// does not use up its number: K + 1 is accepted right after it failed with the wrong comm.
INSTANTIATE_TEST_SUITE_P(
    States, SequenceTest,
    ::testing::Values(Case{"StartValuesBeforeTheSynchronisation",
                           {{false, S, M, Verdict::Accepted}, {false, S, M, Verdict::Accepted}}},
                      Case{"NewFormBeforeTheSynchronisation", {{false, K + 1, C, Verdict::Unexpected}}},
                      Case{"StartSequenceWithAnotherComm", {{false, S, C, Verdict::BadTrailer}}},
                      Case{"OldFormUntilTheNewFormArrives",
                           {{true, S, M, Verdict::Accepted},
                            {false, S, M, Verdict::Accepted},
                            {false, K + 1, C, Verdict::Accepted},
                            {false, K + 2, C, Verdict::Accepted}}},
                      Case{"OldFormAfterTheNewForm",
                           {{true, K + 1, C, Verdict::Accepted}, {false, S, M, Verdict::Replay}}},
                      Case{"NewFormWithTheStartComm",
                           {{true, K + 1, M, Verdict::BadTrailer}, {false, K + 1, C, Verdict::Accepted}}},
                      Case{"SecondNewMessageBeforeTheFirst", {{true, K + 2, C, Verdict::Unexpected}}},
                      Case{"ReplayOfTheLastOrAnEarlierOne",
                           {{true, K + 1, C, Verdict::Accepted},
                            {false, K + 2, C, Verdict::Accepted},
                            {false, K + 2, C, Verdict::Replay},
                            {false, K + 1, C, Verdict::Replay}}},
                      Case{"GapIsAcceptedAndNumberingGoesOnFromIt",
                           {{true, K + 1, C, Verdict::Accepted},
                            {false, K + 5, C, Verdict::AcceptedAfterGap},
                            {false, K + 6, C, Verdict::Accepted},
                            {false, K + 4, C, Verdict::Replay}}},
                      Case{"LockedWithTheWrongComm",
                           {{true, K + 1, C, Verdict::Accepted}, {false, K + 2, M, Verdict::BadTrailer}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceSyncTest, CarriesTheConnectionsValuesInTheirFields) {
    PeerSequence sequence(K, C, 9);
    const SequenceSyncBody sync = sequence.Synchronise();
    EXPECT_EQ(sync.m_nSequenceClient, K);
    EXPECT_EQ(sync.m_nSequenceComm, C);
    EXPECT_EQ(sync.m_nSequenceServer, 9);
    // The number announced in the synchronisation is that of the first message after it, so the
    // first call gives 9 itself and the count goes up from there.
    EXPECT_EQ(sequence.NextOwn(), 9);
    EXPECT_EQ(sequence.NextOwn(), 10);
}

}  // namespace
