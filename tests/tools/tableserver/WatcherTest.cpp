/*
 * Checks what a watcher receives and what it may not send, on a table where black and white have a
 * game running. Two tests log a late watcher in, one in mid-game and one after a result, and look
 * at the messages that reach it. The parameterised test sends players' messages from a watcher and
 * expects silence and one counted drop. Inboxes are emptied between steps, so a comparison sees
 * only what came since.
 */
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
