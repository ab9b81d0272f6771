#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire/RecoveryBodies.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

using WatcherTest = GameFixture;

TEST_F(WatcherTest, JoiningMidGameGetsTheRecoverySequenceThenFollows) {
    Place(*black, 0, 10707);
    Place(*white, 1, 10708);
    // Without this the two relayed stones would still lie in the members' inboxes and spoil the
    // check for a lone MSG_PLAYER_INFO below.
    TakeAll();
    TableClient& late = Connect();
    late.Login(kOther, 1, 1, 1);
    Settle();
    const auto got = late.Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                              MSG_SEQUENCE_SYNC, MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG,
                                              MSG_RECOVER_GAME, MSG_RECOVER_MOVES}));
    // B of 1 would make its client a player.
    EXPECT_EQ(BodyAs<UserEnterBody>(got[1]).m_nStateB, 0);
    EXPECT_EQ(BodyAs<RecoverGameBody>(got[6]).m_nMoveCount, 2);
    EXPECT_EQ(got[7].body.size(), 2u * MoveRecord::GetSize());
    for (TableClient* member : {black, white, viewer}) {
        EXPECT_EQ(Types(member->Take()), std::vector<short>{MSG_PLAYER_INFO});
    }
    // Played before the clock moves on, so the stone has to reach the late watcher behind
    // MSG_RECOVER_DONE, not ahead of it.
    Place(*black, 0, 10808);
    Advance(500);
    EXPECT_EQ(Types(late.Take()), (std::vector<short>{MSG_RECOVER_DONE, MSG_MOVE}));
}

TEST_F(WatcherTest, JoiningBetweenGamesGetsNoRecovery) {
    white->SendRecord(MSG_GAME_RESULT, GameResultBody{1, 1, 0, 8});
    Settle();
    // Join throws away what the login brought, so the check below covers only what would follow
    // it, such as MSG_RECOVER_DONE.
    TableClient& late = Join(kOther, 1, 1, 1);
    Advance(500);
    EXPECT_TRUE(late.Take().empty());
}

// The stones as their senders framed them, one block.
std::vector<BYTE> Stones(const std::vector<MoveRecord>& moves) {
    std::vector<BYTE> block;
    for (const MoveRecord& move : moves) {
        const std::vector<BYTE> body = BodyOf(move);
        block.insert(block.end(), body.begin(), body.end());
    }
    return block;
}

// A second recovery of a watcher still waiting out its first one: what the table sends it stays in
// the order it was sent, the move block right behind its own header and the second wait after the
// first. Under --strict as well, which closes on anything malformed.
class WatcherRecoveryTest : public ServerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(WatcherRecoveryTest, SecondRecoveryDuringTheFirstWaitKeepsItsOrder) {
    ServerConfig config = TestConfig();
    config.strict = GetParam();
    StartServer(config);
    TableClient& black = Join(kBlack, 1, 0);
    TableClient& white = Join(kWhite, 1, 1);
    Begin(black, white);
    const std::vector<MoveRecord> sealed = {Stone(0, 10707), Stone(1, 10708), Stone(0, 10808)};
    for (const MoveRecord& move : sealed) {
        Place(move.m_nSide == 0 ? black : white, move.m_nSide, move.m_nTo);
    }
    ASSERT_EQ(m_server->Seal(1, 0, 0), std::nullopt);
    Settle();
    white.SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 1, 0});
    Settle();
    Begin(black, white);
    Place(black, 0, 10909);

    TableClient& late = Connect();
    late.Login(kOther, 1, 1, 1);
    Settle();
    white.SendRecord(MSG_GAME_RESULT, GameResultBody{1, 1, 0, 8});
    Settle();
    ASSERT_EQ(m_server->Resume(1, 0), std::nullopt);
    Settle();
    white.SendRecord(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 1});
    Settle();
    Advance(config.RecoverDoneDelayMs() - 1);
    const auto first = late.Take();
    Advance(1);
    const auto second = late.Take();
    Advance(config.RecoverDoneDelayMs() - 1);
    EXPECT_TRUE(late.Take().empty()) << "the second wait is a whole one";
    Advance(1);
    const auto third = late.Take();
    Place(white, 1, 11010);

    ASSERT_EQ(Types(first), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                                MSG_SEQUENCE_SYNC, MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG,
                                                MSG_RECOVER_GAME, MSG_RECOVER_MOVES}));
    EXPECT_EQ(BodyAs<RecoverGameBody>(first[6]).m_nMoveCount, 1);
    EXPECT_EQ(first[7].body, Stones({Stone(0, 10909)}));
    ASSERT_EQ(Types(second), (std::vector<short>{MSG_RECOVER_DONE, MSG_GAME_RESULT, MSG_GAME_SCORE,
                                                 MSG_NEW_ROUND, MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG,
                                                 MSG_RECOVER_GAME, MSG_RECOVER_MOVES}));
    EXPECT_TRUE(second[0].body.empty());
    EXPECT_EQ(BodyAs<RecoverGameBody>(second[6]).m_nMoveCount, 3);
    EXPECT_EQ(second[7].body, Stones(sealed));
    EXPECT_EQ(Types(third), std::vector<short>{MSG_RECOVER_DONE});
    const auto live = late.Take();
    ASSERT_EQ(Types(live), std::vector<short>{MSG_MOVE});
    EXPECT_EQ(live[0].body, Stones({Stone(1, 11010)}));
    EXPECT_FALSE(late.IsClosed());
    EXPECT_EQ(m_server->GetCounters().drops, decltype(m_server->GetCounters().drops){});
}

INSTANTIATE_TEST_SUITE_P(Modes, WatcherRecoveryTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Strict" : "Lenient"); });

struct WatcherMessage {
    const char* name;
    short type;
    std::vector<BYTE> body;
};

class WatcherSendTest : public WatcherTest, public ::testing::WithParamInterface<WatcherMessage> {};

TEST_P(WatcherSendTest, PlayersMessageFromAWatcherIsIgnored) {
    viewer->Send(GetParam().type, GetParam().body);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
    }
    EXPECT_EQ(Dropped(DropReason::Watcher), 1);
}

// The names become part of the test names, where gtest takes only letters, digits and underscores,
// and each name once.
INSTANTIATE_TEST_SUITE_P(
    Messages, WatcherSendTest,
    ::testing::Values(WatcherMessage{"TakeBackRequest", MSG_TAKEBACK_REQUEST,
                                     BodyOf(TakeBackRequestBody{0, 1, 1})},
                      WatcherMessage{"DrawRequest", MSG_DRAW_REQUEST, BodyOf(DrawRequestBody{0, 1, 0})},
                      WatcherMessage{"QuitRequest", MSG_QUIT_REQUEST, BodyOf(QuitRequestBody{kViewer, 0, 1})},
                      WatcherMessage{"TimeOver", MSG_TIME_OVER, BodyOf(TimeOverBody{0, 1})},
                      WatcherMessage{"SealAnswer", MSG_SEAL_ANSWER, BodyOf(SealAnswerBody{1, 0, 1, 0})},
                      WatcherMessage{"ResumeAnswer", MSG_RESUME_ANSWER, BodyOf(ResumeAnswerBody{1, 1})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
