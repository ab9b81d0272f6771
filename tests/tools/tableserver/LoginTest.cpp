/*
 * Drives a table server through logins, refusals, repeated logins and silence, and checks which
 * messages reach the clients and in what order. Connect or Join opens a client, Settle steps the
 * server and the clients until nothing moves, and Take empties an inbox, so a type list compared
 * after it covers just what came since the last Take. Join empties the inbox of the client it logs
 * in, but not those of the others at the table. Time is the manual clock, so timeouts are reached
 * with Advance and not by waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "net/wire/AvatarRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ProtocolConstants.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

struct Listed {
    std::int32_t id;
    const char* username;
    short status;
    short seat;
    short watch;
};

// The records of a table's person list, in order.
void ExpectPeople(const FramedMessage& list, const std::vector<Listed>& people) {
    ASSERT_EQ(list.nType, MSG_TABLE_PLAYERS);
    // The exact size rules out a missing or extra record and keeps the copies below inside the
    // body. A failed ASSERT ends this helper only, and the calling test goes on.
    ASSERT_EQ(list.body.size(), people.size() * PlayerInfoBody::GetSize());
    for (std::size_t i = 0; i < people.size(); ++i) {
        PlayerInfoBody record;
        // Record i starts at i times the record size. Its numbers are in wire order until
        // ToHostOrder has run.
        std::memcpy(&record, list.body.data() + i * PlayerInfoBody::GetSize(), sizeof(record));
        record.ToHostOrder();
        EXPECT_EQ(record.id, people[i].id) << i;
        EXPECT_STREQ(record.username, people[i].username) << i;
        EXPECT_EQ(record.status, people[i].status) << i;
        EXPECT_EQ(record.seatno, people[i].seat) << i;
        EXPECT_EQ(record.watchno, people[i].watch) << i;
    }
}

using LoginTest = ServerFixture;

TEST_F(LoginTest, RepliesArriveInTheOrderTheClientNeedsThem) {
    StartServer();
    // The fixture holds its clients by pointer, so this reference stays valid when later Connect
    // calls grow the list.
    TableClient& black = Connect();
    black.Login(kBlack, 1, 0);
    Settle();
    auto got = black.Take();
    // This check has to be fatal, because the lines below index got by position.
    ASSERT_EQ(Types(got),
              (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS, MSG_SEQUENCE_SYNC}));
    const auto result = BodyAs<LoginResultBody>(got[0]);
    EXPECT_EQ(result.m_nResult, 1);
    EXPECT_EQ(result.m_nUserId, kBlack);
    const auto enter = BodyAs<UserEnterBody>(got[1]);
    EXPECT_EQ(enter.m_nUserId, kBlack);
    EXPECT_EQ(enter.m_nStateA, 0);
    EXPECT_EQ(enter.m_nStateB, 1);
    ExpectPeople(got[2], {{kBlack, "black", 4, 0, -1}});
    const auto sync = BodyAs<SequenceSyncBody>(got[3]);
    // With the start values here, messages from before and after the synchronisation could not be
    // told apart.
    EXPECT_NE(sync.m_nSequenceClient, SEQ_CLIENT_START);
    EXPECT_NE(sync.m_nSequenceComm, SEQ_COMM_START);
    // The client's keep-alive right after the synchronisation was taken and answered.
    EXPECT_EQ(black.GetKeepAliveAnswers(), 1);

    TableClient& white = Connect();
    white.Login(kWhite, 1, 1);
    Settle();
    got = white.Take();
    // Filling the second seat brings MSG_NEW_ROUND to both players, for the newcomer after its own
    // login replies. The player already seated gets one record for the newcomer, not the whole
    // list again.
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                              MSG_SEQUENCE_SYNC, MSG_NEW_ROUND}));
    ExpectPeople(got[2], {{kBlack, "black", 4, 0, -1}, {kWhite, "white", 4, 1, -1}});
    got = black.Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_PLAYER_INFO, MSG_NEW_ROUND}));
    EXPECT_EQ(BodyAs<PlayerInfoBody>(got[0]).id, kWhite);

    TableClient& viewer = Connect();
    // Desk 1, seat 1, watch place 0. The seat is the one being watched, so the viewer shares seat
    // 1 with white; its record has status 5 and watch 0 where a player's has 4 and -1.
    viewer.Login(kViewer, 1, 1, 0);
    Settle();
    got = viewer.Take();
    ASSERT_EQ(Types(got),
              (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS, MSG_SEQUENCE_SYNC}));
    // B = 0 makes a watcher; 1 would open the player's send path.
    EXPECT_EQ(BodyAs<UserEnterBody>(got[1]).m_nStateB, 0);
    ExpectPeople(got[2],
                 {{kBlack, "black", 4, 0, -1}, {kWhite, "white", 4, 1, -1}, {kViewer, "viewer", 5, 1, 0}});
    for (TableClient* player : {&black, &white}) {
        got = player->Take();
        // A watcher starts no new round: the players get its record and nothing else.
        ASSERT_EQ(Types(got), std::vector<short>{MSG_PLAYER_INFO});
        const auto info = BodyAs<PlayerInfoBody>(got[0]);
        EXPECT_EQ(info.status, 5);
        EXPECT_EQ(info.seatno, 1);
        EXPECT_EQ(info.watchno, 0);
    }
}

TEST_F(LoginTest, PersonRecordsCarryTheRosterNamesInGbk) {
    StartServer();
    TableClient& black = Connect();
    black.Login(kBlack, 1, 0);
    Settle();
    const auto list = OfType(black.Take(), MSG_TABLE_PLAYERS);
    ASSERT_EQ(list.size(), 1u);
    const auto record = BodyAs<PlayerInfoBody>(list[0]);
    // The literal is GBK in this program, as the client's fields are.
    EXPECT_STREQ(record.nickname, "黑方");
    // The score that TestRoster gives user 1001.
    EXPECT_EQ(record.gamescore, 100);
    EXPECT_EQ(record.link_num, 1);
}

TEST_F(LoginTest, UnknownUserLogsInUnderAMadeUpName) {
    StartServer();
    TableClient& stranger = Connect();
    // TestRoster has no section for 4242. The login still goes through, under "u" followed by the
    // id, and leaves a line in the log that the fixture collects.
    stranger.Login(4242, 1, 0);
    Settle();
    const auto list = OfType(stranger.Take(), MSG_TABLE_PLAYERS);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(BodyAs<PlayerInfoBody>(list[0]).username, "u4242");
    EXPECT_NE(std::find_if(m_log.begin(), m_log.end(),
                           [](const std::string& line) {
                               return line.find("not in the roster") != std::string::npos;
                           }),
              m_log.end());
}

TEST_F(LoginTest, AvatarListFollowsTheSynchronisationWhenAsked) {
    ServerConfig config = TestConfig();
    // Has to be set before StartServer, which moves the configuration into the server.
    config.avatars = true;
    StartServer(config);
    // Black is the one with an avatar in TestRoster and must be seated first to appear in the list
    // white gets.
    Join(kBlack, 1, 0);
    TableClient& white = Connect();
    white.Login(kWhite, 1, 1);
    Settle();
    const auto got = white.Take();
    // The list stands before MSG_NEW_ROUND, at index 4, which the read below relies on.
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                              MSG_SEQUENCE_SYNC, MSG_AVATAR_LIST, MSG_NEW_ROUND}));
    // Only the player with an avatar in the roster has a record.
    const auto records = ReadRecords<AvatarRecord>(static_cast<std::int64_t>(got[4].body.size()),
                                                   got[4].body.data(), MAX_AVATAR_RECORDS);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].m_nUserId, kBlack);
    EXPECT_STREQ((*records)[0].m_szFileName, "black.swf");
    EXPECT_EQ((*records)[0].m_nShowType, 1);
}

// One login that must be refused, and who sits at the desk before it. A watch of -1 is a login as
// a player.
struct Refusal {
    const char* name;
    // Somebody already at desk 1: uid, seat, rule variant; uid 0 for nobody.
    std::int32_t holder;
    // Has an effect only when holder is not 0.
    short holderSubType;
    std::int32_t uid;
    short desk;
    short seat;
    short watch;
    short subtype;
    short gameType;
};

// The parameter comes through WithParamInterface because ServerFixture is already a
// ::testing::Test, and TestWithParam would bring in that base a second time.
class LoginRefusalTest : public ServerFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LoginRefusalTest, RefusedLoginNamesTheUserAndIsClosed) {
    const Refusal& c = GetParam();
    StartServer();
    // The holder takes seat 0 of desk 1 as a player. Join empties its inbox, so whatever the check
    // below finds there would come from the refused login.
    TableClient* holder = c.holder != 0 ? &Join(c.holder, 1, 0, -1, c.holderSubType) : nullptr;
    TableClient& client = Connect();
    client.Login(c.uid, c.desk, c.seat, c.watch, c.subtype, c.gameType);
    Settle();
    const auto got = client.Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_LOGIN_RESULT});
    const auto result = BodyAs<LoginResultBody>(got[0]);
    EXPECT_EQ(result.m_nResult, 0);
    EXPECT_EQ(result.m_nUserId, c.uid);
    EXPECT_TRUE(client.IsClosed());
    if (holder != nullptr) {
        EXPECT_TRUE(holder->Take().empty());
    }
    // The holder's own login must not count, so the number is 1 with or without one.
    EXPECT_EQ(m_server->GetCounters().refusals, 1);
}

// OtherRuleVariant asks for the free seat 1, so variant 6 against the holder's 1 is the reason
// left for refusing it. SeatOfAnotherUser has the holder's variant but wants its seat. The row's
// name ends the test name, as in LoginRefusalTest.RefusedLoginNamesTheUserAndIsClosed/OtherGame,
// so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Logins, LoginRefusalTest,
                         ::testing::Values(Refusal{"OtherGame", 0, 1, kBlack, 1, 0, -1, 1, 101},
                                           Refusal{"NegativeDesk", 0, 1, kBlack, -1, 0, -1, 1, 102},
                                           Refusal{"NoSuchSeat", 0, 1, kBlack, 1, 2, -1, 1, 102},
                                           Refusal{"WatcherOfNoSuchSeat", 0, 1, kViewer, 1, -1, 3, 1, 102},
                                           Refusal{"SeatOfAnotherUser", kWhite, 1, kBlack, 1, 0, -1, 1, 102},
                                           Refusal{"OtherRuleVariant", kWhite, 1, kBlack, 1, 1, -1, 6, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, WatcherBeyondTheLastPlaceIsRefused) {
    StartServer();
    Join(kBlack, 1, 0);
    // Users 5000 to 5124 fill the watch places 0 to 124 of seat 0, which makes 125 the first
    // number past the end.
    for (int i = 0; i < 125; ++i) {
        Join(5000 + i, 1, 0, static_cast<short>(i));
    }
    TableClient& late = Connect();
    late.Login(6000, 1, 0, 125);
    Settle();
    const auto got = late.Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_LOGIN_RESULT});
    EXPECT_EQ(BodyAs<LoginResultBody>(got[0]).m_nResult, 0);
    EXPECT_TRUE(late.IsClosed());
}

TEST_F(LoginTest, SecondLoginOfAUserClosesTheFirstConnection) {
    StartServer();
    TableClient& first = Join(kBlack, 1, 0);
    TableClient& viewer = Join(kViewer, 1, 0, 0);
    // Takes away the record that the viewer's login sent to the first connection, so that only the
    // effect of the second login is left to see.
    first.Take();
    TableClient& second = Connect();
    second.Login(kBlack, 1, 0);
    Settle();
    const auto old = first.Take();
    ASSERT_EQ(Types(old), std::vector<short>{MSG_LOGGED_IN_ELSEWHERE});
    // A message without a body would skip the client's own handling.
    EXPECT_EQ(old[0].body.size(), 4u);
    EXPECT_TRUE(first.IsClosed());
    EXPECT_EQ(Types(second.Take()),
              (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS, MSG_SEQUENCE_SYNC}));
    // The new login is a return to the seat, and a replaced connection is no disconnect.
    EXPECT_EQ(Types(viewer.Take()), std::vector<short>{MSG_USER_ENTER});
    EXPECT_FALSE(second.IsClosed());
}

TEST_F(LoginTest, SecondLoginMidGameIsOnlyAReturnToTheOpponent) {
    StartServer();
    TableClient& black = Join(kBlack, 1, 0);
    TableClient& white = Join(kWhite, 1, 1);
    // Watches seat 0, the seat whose player logs in again below.
    TableClient& viewer = Join(kViewer, 1, 0, 0);
    Begin(black, white);
    Place(black, 0, 10707);
    TakeAll();
    TableClient& again = Connect();
    again.Login(kBlack, 1, 0);
    Settle();
    for (TableClient* other : {&white, &viewer}) {
        const auto got = other->Take();
        // One MSG_USER_ENTER and no MSG_USER_DISCONNECTED: for the others the player never left.
        // State B is 1 because the user comes back as a player.
        ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_ENTER});
        EXPECT_EQ(BodyAs<UserEnterBody>(got[0]).m_nUserId, kBlack);
        EXPECT_EQ(BodyAs<UserEnterBody>(got[0]).m_nStateB, 1);
    }
    EXPECT_EQ(Types(black.Take()), std::vector<short>{MSG_LOGGED_IN_ELSEWHERE});
    EXPECT_EQ(
        Types(again.Take()),
        (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS, MSG_SEQUENCE_SYNC,
                            MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG, MSG_RECOVER_GAME, MSG_RECOVER_MOVES}));
    // The game goes on with the new connection, and no grace period ends it later.
    Place(white, 1, 10708);
    // 20 seconds on the manual clock, the whole grace period, but less than the 75 seconds of
    // silence that would close the players.
    Advance(kGraceSeconds * 1000);
    // MSG_RECOVER_DONE comes after the four recovery messages taken above and ahead of the next
    // move. White gets its own move back as well.
    EXPECT_EQ(Types(again.Take()), (std::vector<short>{MSG_RECOVER_DONE, MSG_MOVE}));
    EXPECT_EQ(Types(white.Take()), std::vector<short>{MSG_MOVE});
    EXPECT_FALSE(white.IsClosed());
}

// A user who logs in again somewhere else than its seat has left it: the others hear of a lost player.
TEST_F(LoginTest, SecondLoginAsAWatcherLeavesTheSeatAsADisconnect) {
    StartServer();
    TableClient& black = Join(kBlack, 1, 0);
    TableClient& white = Join(kWhite, 1, 1);
    TakeAll();
    TableClient& again = Connect();
    // The same user, now in watch place 0 of seat 1, so this is no return to seat 0.
    again.Login(kBlack, 1, 1, 0);
    Settle();
    EXPECT_EQ(Types(black.Take()), std::vector<short>{MSG_LOGGED_IN_ELSEWHERE});
    EXPECT_EQ(Types(white.Take()), (std::vector<short>{MSG_USER_DISCONNECTED, MSG_PLAYER_INFO}));
    // at(0) throws if the message is missing, which fails the test where an index would read past
    // the end.
    EXPECT_EQ(BodyAs<UserEnterBody>(OfType(again.Take(), MSG_USER_ENTER).at(0)).m_nStateB, 0);
}

TEST_F(LoginTest, KeepAliveIsAnsweredWithoutABody) {
    StartServer();
    TableClient& black = Join(kBlack, 1, 0);
    // The login has already brought one answer, so the test counts from here. Answers are only
    // counted and do not show up in Take.
    const int before = black.GetKeepAliveAnswers();
    black.Send(MSG_KEEPALIVE, {});
    black.Send(MSG_KEEPALIVE, {});
    Settle();
    EXPECT_EQ(black.GetKeepAliveAnswers(), before + 2);
    EXPECT_TRUE(black.Take().empty());
}

TEST_F(LoginTest, ConnectionWithoutLoginIsClosedAfterThirtySeconds) {
    StartServer();
    TableClient& quiet = Connect();
    // Lets the server take the connection before the clock moves, so that its thirty seconds start
    // now.
    Settle();
    // One millisecond short of the limit; the next step of 1 makes it exactly 30,000.
    Advance(29'999);
    EXPECT_FALSE(quiet.IsClosed());
    Advance(1);
    EXPECT_TRUE(quiet.IsClosed());
}

TEST_F(LoginTest, SilentPlayerIsClosedAfterSeventyFiveSecondsAndTheOtherIsTold) {
    StartServer();
    TableClient& black = Join(kBlack, 1, 0);
    TableClient& white = Join(kWhite, 1, 1);
    black.Take();
    // White keeps its connection alive as the client does, every 30 seconds without a send.
    for (int i = 0; i < 2; ++i) {
        // Two rounds of 30 seconds and the 15 below make 75 for black. White last sent at 60, so
        // it has been silent for only 15 when black is closed.
        Advance(30'000);
        white.Send(MSG_KEEPALIVE, {});
        Settle();
        EXPECT_FALSE(black.IsClosed());
    }
    Advance(15'000);
    EXPECT_TRUE(black.IsClosed());
    EXPECT_FALSE(white.IsClosed());
    EXPECT_EQ(Types(white.Take()), std::vector<short>{MSG_USER_DISCONNECTED});
    // White reaches 35 seconds of silence here and stays connected to hear that the grace period
    // is over. Only then is the seat given up, with MSG_USER_LEAVE and watch number -1 for a
    // player.
    Advance(kGraceSeconds * 1000);
    const auto got = white.Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_LEAVE});
    const auto leave = BodyAs<UserLeaveBody>(got[0]);
    EXPECT_EQ(leave.m_nUserId, kBlack);
    EXPECT_EQ(leave.m_nWatchNo, -1);
}

TEST_F(LoginTest, ShortPeriodsComeFromTheTimeScale) {
    ServerConfig config = TestConfig();
    // A factor on the server's periods: 30 seconds become 300 ms and 75 seconds become 750 ms,
    // reached below as 300 and then 450 more.
    config.timeScale = 0.01;
    StartServer(config);
    TableClient& quiet = Connect();
    TableClient& black = Join(kBlack, 1, 0);
    Advance(300);
    EXPECT_TRUE(quiet.IsClosed());
    // The login has taken black off the shorter limit that closes the quiet connection at the same
    // moment.
    EXPECT_FALSE(black.IsClosed());
    Advance(450);
    EXPECT_TRUE(black.IsClosed());
}

TEST_F(LoginTest, MessagesBeforeTheLoginAreDropped) {
    StartServer();
    TableClient& early = Connect();
    early.SendRecord(MSG_READY, ReadyBody{});
    Settle();
    // The message is counted under its own reason and the connection stays open, so a client that
    // is merely early can still log in.
    EXPECT_EQ(Dropped(DropReason::NotLoggedIn), 1);
    EXPECT_FALSE(early.IsClosed());
}

}  // namespace
