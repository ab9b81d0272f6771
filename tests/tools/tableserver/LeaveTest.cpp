/*
 * Takes users away from a desk by their own wish, by agreement or by a lost connection, and checks
 * who is told and what the roster keeps. Between games the others get a leave notice and stay
 * connected; during a game they get a quit with its reason and the table closes. A quit request
 * goes to the opponent first, whose answer either brings the asker a denial or dissolves the
 * table. The game tests then log the user in again and read the totals from its person record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ProtocolConstants.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

using LeaveTest = ServerFixture;
using TableLeaveTest = TableFixture;

TEST_F(TableLeaveTest, PlayerLeavingBetweenGamesFreesTheSeatForAnother) {
    // The last field is the reason, 0 here and 1 for the quit during a game below. The leaver gets
    // no answer, just the close.
    black->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kBlack, 0, 0});
    Settle();
    EXPECT_TRUE(black->IsClosed());
    EXPECT_TRUE(black->Take().empty());
    for (TableClient* other : {white, viewer}) {
        const auto got = other->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_LEAVE});
        const auto leave = BodyAs<UserLeaveBody>(got[0]);
        EXPECT_EQ(leave.m_nUserId, kBlack);
        EXPECT_EQ(leave.m_nSeatNo, 0);
        EXPECT_EQ(leave.m_nWatchNo, -1);
    }
    Join(kOther, 1, 0);
    EXPECT_EQ(Types(white->Take()), (std::vector<short>{MSG_PLAYER_INFO, MSG_NEW_ROUND}));
}

TEST_F(LeaveTest, QuitBeforeTheSynchronisationCountsAlike) {
    StartServer();
    TableClient& white = Join(kWhite, 1, 1);
    TableClient& black = Connect();
    // The client's quit goes out in its unsynchronised form when sent before the synchronisation arrived.
    black.Login(kBlack, 1, 0);
    // Login and quit go out one after the other before the server's reply is read. The frame is
    // built by hand with the two start numbers, since the synchronisation has not yet supplied new
    // ones.
    black.SendBytes(TableClient::Frame(MSG_PLAYER_QUIT_UNSYNCED,
                                       BodyOf(PlayerQuitUnsyncedBody{kBlack, 0, {}}), SEQ_CLIENT_START,
                                       SEQ_COMM_START));
    Settle();
    EXPECT_TRUE(black.IsClosed());
    // The login is carried through in full, so white sees black arrive and a round begin before
    // the leave.
    EXPECT_EQ(Types(white.Take()), (std::vector<short>{MSG_PLAYER_INFO, MSG_NEW_ROUND, MSG_USER_LEAVE}));
}

TEST_F(LeaveTest, WatcherLeaveIsPassedOnToTheOthers) {
    StartServer();
    TableClient& black = Join(kBlack, 1, 0);
    TableClient& viewer = Join(kViewer, 1, 0, 2);
    black.Take();
    // A watcher leaves with the same message type that tells the others about it. Its place, 2,
    // comes back in m_nWatchNo, where a player has -1.
    viewer.SendRecord(MSG_USER_LEAVE, UserLeaveBody{kViewer, 0, 2, 0, {}});
    Settle();
    EXPECT_TRUE(viewer.IsClosed());
    const auto got = black.Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_LEAVE});
    const auto leave = BodyAs<UserLeaveBody>(got[0]);
    EXPECT_EQ(leave.m_nUserId, kViewer);
    EXPECT_EQ(leave.m_nWatchNo, 2);
}

TEST_F(TableLeaveTest, LeaveInAnotherUsersNameIsDropped) {
    // White is logged in but names black's id. The mismatch drops the message and costs neither of
    // them the connection.
    white->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kBlack, 0, 0});
    Settle();
    EXPECT_TRUE(black->Take().empty());
    EXPECT_FALSE(black->IsClosed());
    EXPECT_FALSE(white->IsClosed());
    EXPECT_EQ(Dropped(DropReason::Sender), 1);
}

class GameLeaveTest : public GameFixture {
protected:
    // The user logs in again, alone at desk 1 now: its own person record as the server sends it.
    PlayerInfoBody RecordOnReturn(std::int32_t uid, short seat) {
        TableClient& again = Connect();
        again.Login(uid, 1, seat);
        Settle();
        const auto lists = OfType(again.Take(), MSG_TABLE_PLAYERS);
        // This is an EXPECT because a gtest ASSERT works only in functions returning void. An
        // empty list is caught on the next line, which returns a default record instead of reading
        // lists[0].
        EXPECT_EQ(lists.size(), 1u);
        return lists.empty() ? PlayerInfoBody{} : BodyAs<PlayerInfoBody>(lists[0]);
    }
};

TEST_F(GameLeaveTest, QuitDuringAGameLosesItAndClosesTheTable) {
    Place(*black, 0, 10707);
    TakeAll();
    black->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kBlack, 0, 1});
    Settle();
    EXPECT_TRUE(black->Take().empty());
    for (TableClient* other : {white, viewer}) {
        const auto got = other->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_PLAYER_QUIT});
        const auto quit = BodyAs<PlayerQuitBody>(got[0]);
        EXPECT_EQ(quit.m_nUserId, kBlack);
        EXPECT_EQ(quit.m_nReason, 1);
        EXPECT_TRUE(other->IsClosed());
    }
    EXPECT_TRUE(black->IsClosed());
    // The desk starts afresh; the roster kept the loss and the forced exit.
    const auto record = RecordOnReturn(kBlack, 1);
    EXPECT_EQ(record.losenum, 1);
    EXPECT_EQ(record.forceexit_num, 1);
    EXPECT_EQ(record.gamescore, 99);
    // Black sat at seat 0 during the game and now gets seat 1 with nobody else listed: nothing of
    // the old table holds it.
    EXPECT_EQ(record.seatno, 1);
}

TEST_F(GameLeaveTest, PlayerAwayPastTheGracePeriodLosesTheGameWithABreak) {
    Place(*black, 0, 10707);
    TakeAll();
    m_clients.erase(m_clients.begin());
    black = nullptr;
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_USER_DISCONNECTED});
    // In a game the end of the grace period brings a quit with reason 2, not the leave notice used
    // between games. It is entered as a break and as a loss.
    Advance(kGraceSeconds * 1000);
    const auto got = white->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_PLAYER_QUIT});
    EXPECT_EQ(BodyAs<PlayerQuitBody>(got[0]).m_nReason, 2);
    const auto record = RecordOnReturn(kBlack, 0);
    EXPECT_EQ(record.break_num, 1);
    EXPECT_EQ(record.losenum, 1);
}

TEST_F(GameLeaveTest, RefusedQuitRequestIsDeniedToTheAskerOnly) {
    black->SendRecord(MSG_QUIT_REQUEST, QuitRequestBody{kBlack, 0, 1});
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_QUIT_REQUEST});
    EXPECT_TRUE(black->Take().empty());
    EXPECT_TRUE(viewer->Take().empty());
    // The last field is the answer: 1 refuses, while the 0 in the next test agrees.
    white->SendRecord(MSG_QUIT_ANSWER, QuitAnswerBody{kWhite, 1, {}, kBlack, 0, 1});
    Settle();
    const auto got = black->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_QUIT_DENIED});
    // The client shows the notice only when +4 names it.
    EXPECT_EQ(BodyAs<QuitDeniedBody>(got[0]).m_nUserId, kBlack);
    EXPECT_TRUE(white->Take().empty());
    EXPECT_TRUE(viewer->Take().empty());
    // The refusal leaves the game as it was, with black still to move.
    Place(*black, 0, 10707);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

TEST_F(GameLeaveTest, AgreedQuitRequestDissolvesTheTableWithoutScore) {
    black->SendRecord(MSG_QUIT_REQUEST, QuitRequestBody{kBlack, 0, 1});
    Settle();
    TakeAll();
    white->SendRecord(MSG_QUIT_ANSWER, QuitAnswerBody{kWhite, 1, {}, kBlack, 0, 0});
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        const auto got = client->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_PLAYER_QUIT});
        const auto quit = BodyAs<PlayerQuitBody>(got[0]);
        EXPECT_EQ(quit.m_nUserId, kBlack);
        // Reason 6 tells an agreed end from black's quitting alone, which is 1. The asker gets it
        // too, and all three are disconnected.
        EXPECT_EQ(quit.m_nReason, 6);
        EXPECT_TRUE(client->IsClosed());
    }
    const auto record = RecordOnReturn(kBlack, 0);
    EXPECT_EQ(record.losenum, 0);
    // The score is still the starting 100, and no loss is entered.
    EXPECT_EQ(record.gamescore, 100);
}

TEST_F(GameLeaveTest, QuitRequestOutsideAGameIsDropped) {
    // White's resignation ends the game and both players stay seated, but a quit request is then
    // out of phase and is not passed on.
    GameResultBody resign{1, 1, 0, 8};
    white->SendRecord(MSG_GAME_RESULT, resign);
    Settle();
    TakeAll();
    black->SendRecord(MSG_QUIT_REQUEST, QuitRequestBody{kBlack, 0, 1});
    Settle();
    EXPECT_TRUE(white->Take().empty());
    EXPECT_EQ(Dropped(DropReason::Phase), 1);
}

}  // namespace
