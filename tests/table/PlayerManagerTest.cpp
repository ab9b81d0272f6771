/*
 * Drives the player manager through its public calls, with people added from the lobby or the
 * server by the fixture's Add. The tests follow a table's life: who sits or watches, who the local
 * user is, how play order and turn go round the seats, and what happens when people move, leave or
 * are replaced. Order matters in many of them: people and the start seat must be in place before
 * AssignPlayOrder numbers them. The manager is a singleton and the seat count is global, so each
 * test relies on TableTest to restore both.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "table/PlayerManager.h"

namespace {

// Cases show by their name in test output.
template <typename Case>
requires requires(const Case& c) {
    // The constraint limits this printer to case types with a name; NextSeatCase has none and
    // brings its own.
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// --- Who is where -----------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Source source;
    Someone who;
    // Whether the person is expected to take the seat, which is not always what the status in the
    // record says.
    bool seated;
};

class PlayerPlacement : public TableTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlayerPlacement, SeatedPersonsTakeTheirSeatAndWatchersOnlyJoinTheTable) {
    const PlacementCase& c = GetParam();
    Add(c.source, c.who);

    const PlayerInfo* pPlayer = Manager().GetPlayerById(c.who.id);
    // ASSERT stops the test here, before the null pointer would be read below.
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_TRUE(Manager().HasPlayer(c.who.id));
    EXPECT_STREQ(pPlayer->username, c.who.username);
    EXPECT_EQ(pPlayer->seatno, c.who.seat);
    // Joining gives no play order; that comes only from AssignPlayOrder or SetPlayerOrder.
    EXPECT_EQ(pPlayer->playorder, -1);
    EXPECT_EQ(Manager().IsSeatOccupied(c.who.seat), c.seated);
    // The seat must lead to the very record the id leads to, not to a copy.
    EXPECT_EQ(Manager().GetPlayerBySeat(c.who.seat), c.seated ? pPlayer : nullptr);
    EXPECT_EQ(Manager().GetSeatPlayers().size(), c.seated ? 1u : 0u);
}

// The two cases without a status are the telling ones: status 0 ends up seated from the lobby but
// watching from the server.
INSTANTIATE_TEST_SUITE_P(
    BothSources, PlayerPlacement,
    ::testing::Values(PlacementCase{"LobbySeated", Source::Lobby, {11, "a", SEATED, 1}, true},
                      PlacementCase{"LobbyWatching", Source::Lobby, {12, "b", WATCHING, 1}, false},
                      // The lobby's records are players unless they say they watch.
                      PlacementCase{"LobbyWithoutStatus", Source::Lobby, {13, "c", 0, 0}, true},
                      PlacementCase{"ServerSeated", Source::Server, {14, "d", SEATED, 0}, true},
                      PlacementCase{"ServerWatching", Source::Server, {15, "e", WATCHING, 0}, false},
                      // The server's records are players only when they say so.
                      PlacementCase{"ServerWithoutStatus", Source::Server, {16, "f", 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The local user ---------------------------------------------------------------------------------

// Seat 0: id 1 "black" with order 0; seat 1: id 2 "white" with order 1; id 3 "fan" watches seat 1,
// id 4 "idle" watches the empty seat 5; id 0x10007 is a watcher called "white" as well.
class LocalUser : public TableTest {
protected:
    void SetUp() override {
        // The base sets the seat count to 2, which the numbering below depends on.
        TableTest::SetUp();
        Add(Source::Server, {1, "black", SEATED, 0});
        Add(Source::Lobby, {2, "white", SEATED, 1});
        Add(Source::Server, {3, "fan", WATCHING, 1});
        Add(Source::Lobby, {4, "idle", WATCHING, 5});
        Add(Source::Server, {0x10007, "white", WATCHING, 0});
        // The start seat comes before the numbering, which counts from it, and both come after the
        // people, so that the watchers get their seat's order too.
        Manager().SetStartSeat(0);
        Manager().AssignPlayOrder(0);
    }
};

struct MeCase {
    const char* name;
    // Chooses which of the next two fields is used; the other is ignored.
    bool byName;
    std::uint32_t id;
    const char* username;
    std::uint32_t expectedId;  // 0: nobody
    short seat;
    short order;
};

class LocalUserLookup : public LocalUser, public ::testing::WithParamInterface<MeCase> {};

TEST_P(LocalUserLookup, IsFoundByIdOrNameWithTheSeatAndColourItPlaysOrWatches) {
    const MeCase& c = GetParam();
    if (c.byName) {
        Manager().SetMeByName(c.username);
    } else {
        Manager().SetMyId(c.id);
    }

    const PlayerInfo* pMe = Manager().GetMe();
    // With nobody found, the seat and order checked below must both be -1.
    if (c.expectedId == 0) {
        EXPECT_EQ(pMe, nullptr);
    } else {
        ASSERT_NE(pMe, nullptr);
        EXPECT_EQ(pMe->id, c.expectedId);
    }
    EXPECT_EQ(Manager().GetMySeat(), c.seat);
    EXPECT_EQ(Manager().GetMyOrder(), c.order);
}

// Id 0x20003 has the same low 16 bits as watcher 3, yet must find nobody. "white" belongs to
// seated id 2 and to watcher 0x10007, and the seated one wins, with seat 1 and order 1. Watcher 3
// reports seat 1 and order 1 from the player it watches; watcher 4 reports seat 5, but order -1
// because nobody sits there.
INSTANTIATE_TEST_SUITE_P(
    ByIdAndName, LocalUserLookup,
    ::testing::Values(
        MeCase{"NotSetYet", false, 0, nullptr, 0, -1, -1}, MeCase{"UnknownId", false, 99, nullptr, 0, -1, -1},
        // Ids are compared whole, not by the watchers' 16-bit key.
        MeCase{"IdSharingOnlyTheLowBits", false, 0x20003, nullptr, 0, -1, -1},
        MeCase{"SeatedById", false, 2, nullptr, 2, 1, 1},
        MeCase{"WatcherTakesTheWatchedSeatsColour", false, 3, nullptr, 3, 1, 1},
        MeCase{"WatcherOfAnEmptySeat", false, 4, nullptr, 4, 5, -1},
        MeCase{"SeatedByName", true, 0, "black", 1, 0, 0},
        MeCase{"SeatedNameWinsOverAWatchersName", true, 0, "white", 2, 1, 1},
        MeCase{"WatcherByName", true, 0, "fan", 3, 1, 1}, MeCase{"UnknownName", true, 0, "nobody", 0, -1, -1},
        MeCase{"NameIsNotAPrefix", true, 0, "fa", 0, -1, -1}, MeCase{"NoName", true, 0, nullptr, 0, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed search by name must not clear the earlier choice: id 1 stays the local user and sits on
// seat 0.
TEST_F(LocalUser, UnknownNameKeepsTheLocalUserSetBefore) {
    Manager().SetMyId(1);
    Manager().SetMeByName("nobody");
    EXPECT_EQ(Manager().GetMySeat(), 0);
}

// The turn is matched by seat, so watcher 3 of seat 1 has it exactly when seat 1 does.
TEST_F(LocalUser, WatcherHasTheTurnWhileTheWatchedSeatMoves) {
    Manager().SetMyId(3);
    Manager().SetTurnSeat(0);
    EXPECT_FALSE(Manager().IsMyTurn());
    Manager().SetTurnSeat(1);
    EXPECT_TRUE(Manager().IsMyTurn());
}

TEST_F(LocalUser, WatcherOfASeatLosesItsColourWhenTheSeatIsEmpty) {
    Manager().SetMyId(4);
    EXPECT_EQ(Manager().GetMyOrder(), -1);
    Add(Source::Server, {5, "late", SEATED, 5});
    // The order is set by hand because seat 5 lies outside the two-seat table and the numbering
    // would not reach it.
    Manager().SetPlayerOrder(5, 1);
    EXPECT_EQ(Manager().GetMyOrder(), 1);
}

// --- Lookups that find nothing ------------------------------------------------------------------------

TEST_F(LocalUser, UnknownIdsOrdersAndEmptySeatsFindNothing) {
    EXPECT_FALSE(Manager().HasPlayer(99));
    EXPECT_EQ(Manager().GetPlayerById(99), nullptr);
    EXPECT_FALSE(Manager().SetPlayerOrder(99, 0));
    EXPECT_EQ(Manager().GetPlayerByOrder(7), nullptr);
    EXPECT_EQ(Manager().GetPlayerBySeat(2), nullptr);
    // -1 means no order, as 0 is the order of whoever starts.
    EXPECT_EQ(Manager().GetOrderOfSeat(2), -1);
    EXPECT_FALSE(Manager().IsSeatOccupied(-1));
    // Watchers are not found by seat.
    EXPECT_EQ(Manager().GetPlayerBySeat(5), nullptr);
}

TEST_F(LocalUser, LookupsByOrderAndIdPreferTheSeatedRecord) {
    // The watchers of seat 1 carry its order 1 too.
    const PlayerInfo* pByOrder = Manager().GetPlayerByOrder(1);
    ASSERT_NE(pByOrder, nullptr);
    // Ids 2 and 3 both carry order 1; the seated player must be the one returned.
    EXPECT_EQ(pByOrder->id, 2u);
    EXPECT_EQ(Manager().GetPlayerById(3)->playorder, 1);

    // A watcher's own order can be changed without touching the seat it watches: order 4 finds
    // watcher 3, while seat 1 keeps order 1.
    EXPECT_TRUE(Manager().SetPlayerOrder(3, 4));
    EXPECT_EQ(Manager().GetPlayerByOrder(4)->id, 3u);
    EXPECT_EQ(Manager().GetOrderOfSeat(1), 1);
}

// --- Play order -----------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    short seats;
    std::vector<short> occupied;
    short startSeat;
    // The number given to the start seat; the following seats count up from it.
    short first;
    std::vector<short> expected;  // play order per seat from 0 on
    short watcherOrder;           // of the watcher of seat 1
};

class PlayOrder : public TableTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PlayOrder, CountsFromTheStartSeatAndStopsAtAnEmptySeat) {
    const OrderCase& c = GetParam();
    // Overrides the count of 2 from SetUp; TearDown restores the value saved before that.
    CSingletonGameParas::m_nSeatNum = c.seats;
    for (short seat : c.occupied) {
        // Ids start at 100, clear of the watcher's 50.
        Add(Source::Server, {static_cast<std::uint32_t>(100 + seat), "p", SEATED, seat});
    }
    Add(Source::Server, {50, "fan", WATCHING, 1});
    Manager().SetStartSeat(c.startSeat);

    Manager().AssignPlayOrder(c.first);

    for (std::size_t seat = 0; seat < c.expected.size(); ++seat) {
        EXPECT_EQ(Manager().GetOrderOfSeat(static_cast<short>(seat)), c.expected[seat]) << "seat " << seat;
    }
    // The watcher gets whatever number seat 1 got, or -1 when the walk did not reach that seat.
    EXPECT_EQ(Manager().GetPlayerById(50)->playorder, c.watcherOrder);
}

// With three seats and start seat 2 the walk goes 2, 0, 1 and gives 0, 1, 2, which reads {1, 2, 0}
// by seat. An empty seat ends it: with seats 0 and 2 taken, seat 2 gets no number although
// somebody sits there. Starting at seat 5 of a two-seat table the walk goes 5, 0, 1, 0 and gives 0
// to 3, so seat 0 keeps the later 3. With a seat count of 0 it gives 0 and 1 and stops before seat
// 2.
INSTANTIATE_TEST_SUITE_P(
    FromTheStartSeat, PlayOrder,
    ::testing::Values(OrderCase{"FirstSeatStarts", 2, {0, 1}, 0, 0, {0, 1}, 1},
                      OrderCase{"SecondSeatStarts", 2, {0, 1}, 1, 0, {1, 0}, 0},
                      // A resumed game numbers from the order saved for the start seat.
                      OrderCase{"ResumedFromOrderOne", 2, {0, 1}, 1, 1, {2, 1}, 1},
                      OrderCase{"FirstSeatEmpty", 2, {1}, 1, 0, {-1, 0}, 0},
                      OrderCase{"SecondSeatEmpty", 2, {0}, 0, 0, {0, -1}, -1},
                      OrderCase{"StartSeatEmpty", 2, {1}, 0, 0, {-1, -1}, -1},
                      OrderCase{"NoStartSeat", 2, {0, 1}, -1, 0, {-1, -1}, -1},
                      OrderCase{"NoFirstNumber", 2, {0, 1}, 0, -1, {-1, -1}, -1},
                      OrderCase{"ThreeSeatsAroundTheTable", 3, {0, 1, 2}, 2, 0, {1, 2, 0}, 2},
                      OrderCase{"ThreeSeatsEmptyInTheMiddle", 3, {0, 2}, 0, 0, {0, -1, -1}, -1},
                      // The seats never lead back to the start seat: the number bounds the walk.
                      OrderCase{"NoSeatCount", 0, {0, 1, 2}, 0, 0, {0, 1, -1}, 1},
                      OrderCase{"StartSeatBeyondTheTable", 2, {0, 1, 5}, 5, 0, {3, 2, -1, -1, -1, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The second numbering must replace the first completely: the orders 0 and 1 become 1 and 0, and
// order 0 now leads to id 2.
TEST_F(TableTest, RenumberingAfterAStartSeatChangeRenumbersEveryone) {
    Add(Source::Server, {1, "a", SEATED, 0});
    Add(Source::Lobby, {2, "b", SEATED, 1});
    Manager().SetStartSeat(0);
    Manager().AssignPlayOrder(0);
    Manager().SetStartSeat(1);
    Manager().AssignPlayOrder(0);
    EXPECT_EQ(Manager().GetOrderOfSeat(0), 1);
    EXPECT_EQ(Manager().GetOrderOfSeat(1), 0);
    EXPECT_EQ(Manager().GetPlayerByOrder(0)->id, 2u);
}

// --- Seats around the table -----------------------------------------------------------------------

struct NextSeatCase {
    short seats;
    short seat;
    bool forward;
    short expected;
};

// Spells out the case from its values, since it has no name to print.
void PrintTo(const NextSeatCase& c, std::ostream* out) {
    *out << (c.forward ? "forward" : "backward") << " of " << c.seat << " on " << c.seats << " seats";
}

class NextSeat : public TableTest, public ::testing::WithParamInterface<NextSeatCase> {};

// Nobody is added, so the result rests on the seat number, the direction and the seat count alone.
TEST_P(NextSeat, IsTheNeighbourOccupiedOrNot) {
    const NextSeatCase& c = GetParam();
    CSingletonGameParas::m_nSeatNum = c.seats;
    EXPECT_EQ(Manager().GetNextSeat(c.seat, c.forward), c.expected);
}

// The step wraps by the seat count: from 2 on three seats forward is 0, and from 0 backward is 2.
// Seat 7 on two seats gives 8 % 2 or 6 % 2, both 0. A seat of -1 means none and stays -1 in both
// directions.
INSTANTIATE_TEST_SUITE_P(BothWays, NextSeat,
                         ::testing::Values(NextSeatCase{2, 0, true, 1}, NextSeatCase{2, 1, true, 0},
                                           NextSeatCase{2, 0, false, 1}, NextSeatCase{2, 1, false, 0},
                                           NextSeatCase{2, -1, true, -1}, NextSeatCase{2, -1, false, -1},
                                           NextSeatCase{3, 2, true, 0}, NextSeatCase{3, 0, false, 2},
                                           // Without a seat count the seats are not wrapped.
                                           NextSeatCase{0, 3, true, 4}, NextSeatCase{0, 3, false, 2},
                                           // A seat beyond the table leads back onto it.
                                           NextSeatCase{2, 7, true, 0}, NextSeatCase{2, 7, false, 0}));

struct TurnCase {
    const char* name;
    short seats;
    std::vector<short> occupied;
    // -1 stands for a game in which nobody has had the turn yet.
    short turnSeat;
    bool forward;
    short expected;
};

class Turn : public TableTest, public ::testing::WithParamInterface<TurnCase> {};

// Unlike GetNextSeat, advancing the turn passes over empty seats.
TEST_P(Turn, PassesToTheNextOccupiedSeat) {
    const TurnCase& c = GetParam();
    CSingletonGameParas::m_nSeatNum = c.seats;
    for (short seat : c.occupied) {
        Add(Source::Lobby, {static_cast<std::uint32_t>(100 + seat), "p", SEATED, seat});
    }
    Manager().SetTurnSeat(c.turnSeat);

    Manager().AdvanceTurn(c.forward);

    EXPECT_EQ(Manager().GetTurnSeat(), c.expected);
}

// From 0 on three seats with 0 and 2 taken, the turn looks at 1, finds it empty and stops at 2. A
// lone player on seat 0 gets the turn back after one empty seat. With nobody seated it steps from
// -1 to 0 and to 1, then gives up after two steps and stays on 1. Without a seat count it takes
// one plain step, from 5 to 6.
INSTANTIATE_TEST_SUITE_P(BothWays, Turn,
                         ::testing::Values(TurnCase{"FirstMoveGoesToSeatZero", 2, {0, 1}, -1, true, 0},
                                           TurnCase{"FirstMoveSkipsAnEmptySeatZero", 2, {1}, -1, true, 1},
                                           TurnCase{"AlternatesForward", 2, {0, 1}, 0, true, 1},
                                           TurnCase{"WrapsForward", 2, {0, 1}, 1, true, 0},
                                           TurnCase{"WrapsBackward", 2, {0, 1}, 0, false, 1},
                                           TurnCase{"LonePlayerKeepsTheTurn", 2, {0}, 0, true, 0},
                                           TurnCase{"SkipsAnEmptySeatForward", 3, {0, 2}, 0, true, 2},
                                           TurnCase{"SkipsAnEmptySeatBackward", 3, {0, 2}, 2, false, 0},
                                           TurnCase{"NoSeatCountStepsUnwrapped", 0, {}, 5, true, 6},
                                           // Stops after as many steps as there are seats.
                                           TurnCase{"NobodySeated", 2, {}, -1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Coming, changing places and leaving -------------------------------------------------------------

TEST_P(PlayerPlacement, RemovingAWatcherLeavesOnlyPlayersBehind) {
    const PlacementCase& c = GetParam();
    Add(c.source, c.who);
    // The result says whether a watcher was removed; for a seated person the call does nothing and
    // returns false.
    EXPECT_EQ(Manager().RemoveWatcher(c.who.id), !c.seated);
    EXPECT_EQ(Manager().HasPlayer(c.who.id), c.seated);
    // Now false for everyone: the watcher is already gone and the seated person was no watcher.
    EXPECT_FALSE(Manager().RemoveWatcher(c.who.id));
}

TEST_F(TableTest, WatcherWhoSitsDownKeepsBothRecordsUntilTheWatcherLeaves) {
    Add(Source::Server, {7, "mover", WATCHING, 0});
    // Kept to show later that sitting down makes a second record and leaves this one unchanged.
    PlayerInfo* pWatcher = Manager().GetPlayerById(7);
    Add(Source::Server, {7, "mover", SEATED, 1});

    PlayerInfo* pSeated = Manager().GetPlayerBySeat(1);
    ASSERT_NE(pSeated, nullptr);
    EXPECT_NE(pSeated, pWatcher);
    // While id 7 has two records, the lookup by id prefers the seated one, and so does the local
    // user set below.
    EXPECT_EQ(Manager().GetPlayerById(7), pSeated);
    Manager().SetMyId(7);
    EXPECT_EQ(Manager().GetMySeat(), 1);

    // Leaving takes away the watcher's record; the seat stays taken.
    EXPECT_TRUE(Manager().RemoveWatcher(7));
    EXPECT_EQ(Manager().GetPlayerById(7), pSeated);
    EXPECT_FALSE(Manager().RemoveWatcher(7));
    EXPECT_TRUE(Manager().IsSeatOccupied(1));
    // The person list may still show the watcher's row: the record stays readable.
    EXPECT_STREQ(pWatcher->username, "mover");
    EXPECT_EQ(pWatcher->status, WATCHING);
}

TEST_F(TableTest, ServerReportingSomebodyElseOnASeatRefillsThatSeatsRecord) {
    Add(Source::Lobby, {1, "first", SEATED, 0});
    PlayerInfo* pSeat = Manager().GetPlayerBySeat(0);
    // Gives the first player an order, so that its reset to -1 for the newcomer can be seen.
    Manager().SetPlayerOrder(1, 0);

    Add(Source::Server, {2, "second", SEATED, 0});

    // The server's update reuses the seat's record: the pointer stays the same while id, name and
    // order change. Code holding such a pointer may find another person behind it.
    EXPECT_EQ(Manager().GetPlayerBySeat(0), pSeat);
    EXPECT_EQ(pSeat->id, 2u);
    EXPECT_STREQ(pSeat->username, "second");
    EXPECT_EQ(pSeat->playorder, -1);
    EXPECT_FALSE(Manager().HasPlayer(1));
    EXPECT_EQ(Manager().GetSeatPlayers().size(), 1u);
}

TEST_F(TableTest, RefillingARecordKeepsTheLobbysOwnFields) {
    // The record is built by hand because Add takes a Someone, which has no room for a school or a
    // team.
    PERSON person = MakePerson({1, "me", SEATED, 0});
    PutName(person.school_name, "school");
    person.teamid = 9;
    auto pPlayer = std::make_unique<PlayerInfo>();
    pPlayer->FillFromPerson(person);
    Manager().InsertPlayer(std::move(pPlayer), true);

    PlayerInfoBody body = MakeBody({1, "me", SEATED, 0});
    body.gamescore = 1500;
    // The same id on the same seat updates the record already there, so the score arrives while
    // the school and team, which the server does not send, stay.
    Manager().AddOrUpdatePlayer(body);

    const PlayerInfo* pMe = Manager().GetPlayerById(1);
    EXPECT_EQ(pMe->gamescore, 1500);
    EXPECT_STREQ(pMe->school_name, "school");
    EXPECT_EQ(pMe->teamid, 9);
}

// Ids 0x10005 and 0x20005 share the watchers' 16-bit key.
TEST_F(TableTest, ServerWatcherSharingTheLowBitsOfAnIdRefillsTheOthersRecord) {
    // The low 16 bits of both ids are 5, so the second watcher lands on the first one's record.
    Add(Source::Server, {0x10005, "one", WATCHING, 0});
    PlayerInfo* pShared = Manager().GetPlayerById(0x10005);

    Add(Source::Server, {0x20005, "two", WATCHING, 1});

    EXPECT_EQ(Manager().GetPlayerById(0x20005), pShared);
    EXPECT_STREQ(pShared->username, "two");
    EXPECT_EQ(pShared->seatno, 1);
    EXPECT_FALSE(Manager().HasPlayer(0x10005));
    // Removal compares the whole id: the key matches, but the record now belongs to 0x20005 and
    // must stay.
    EXPECT_FALSE(Manager().RemoveWatcher(0x10005));
    EXPECT_TRUE(Manager().RemoveWatcher(0x20005));
}

// The lobby path hands in a record of its own, so the old one is replaced rather than refilled,
// and a pointer to it still shows the first person.
TEST_F(TableTest, LobbyWatcherSharingTheLowBitsOfAnIdReplacesTheOtherButLeavesItReadable) {
    Add(Source::Lobby, {0x10005, "one", WATCHING, 0});
    PlayerInfo* pFirst = Manager().GetPlayerById(0x10005);

    Add(Source::Lobby, {0x20005, "two", WATCHING, 1});

    ASSERT_NE(Manager().GetPlayerById(0x20005), nullptr);
    EXPECT_NE(Manager().GetPlayerById(0x20005), pFirst);
    EXPECT_FALSE(Manager().HasPlayer(0x10005));
    EXPECT_STREQ(pFirst->username, "one");
}

// The same rule for seats: a lobby player on a taken seat brings a new record, while the earlier
// one drops out of the lookups but can still be read.
TEST_F(TableTest, LobbyPlayerOnATakenSeatReplacesTheOtherButLeavesItReadable) {
    Add(Source::Lobby, {1, "first", SEATED, 0});
    PlayerInfo* pFirst = Manager().GetPlayerBySeat(0);

    Add(Source::Lobby, {2, "second", SEATED, 0});

    EXPECT_EQ(Manager().GetPlayerBySeat(0)->id, 2u);
    EXPECT_FALSE(Manager().HasPlayer(1));
    EXPECT_STREQ(pFirst->username, "first");
}

// --- Seats outside the table ----------------------------------------------------------------------

struct StraySeatCase {
    const char* name;
    Source source;
    short seat;
};

class StraySeat : public TableTest, public ::testing::WithParamInterface<StraySeatCase> {};

// Such a player is kept under its own seat number and reached only by it: the play order and the
// turn go round the table's seats and never reach it.
TEST_P(StraySeat, PlayerOnASeatOutsideTheTableGetsNoOrderAndNoTurn) {
    const StraySeatCase& c = GetParam();
    // Both regular seats are taken, so order and turn have a full round to make and any visit to
    // the stray seat would show.
    Add(Source::Server, {1, "a", SEATED, 0});
    Add(Source::Lobby, {2, "b", SEATED, 1});
    Add(c.source, {3, "stray", SEATED, c.seat});

    EXPECT_EQ(Manager().GetPlayerBySeat(c.seat)->id, 3u);
    Manager().SetMyId(3);
    // Being outside the table does not stop the stray from being the local user with its own seat
    // number.
    EXPECT_EQ(Manager().GetMySeat(), c.seat);

    Manager().SetStartSeat(0);
    Manager().AssignPlayOrder(0);
    EXPECT_EQ(Manager().GetOrderOfSeat(c.seat), -1);
    EXPECT_EQ(Manager().GetMyOrder(), -1);
    EXPECT_EQ(Manager().GetPlayerByOrder(1)->id, 2u);

    Manager().SetTurnSeat(-1);
    for (int i = 0; i < 4; ++i) {
        // Even rounds go forward and odd ones backward, so from -1 the turn goes 0, 1, 0, 1 and
        // both directions are covered.
        Manager().AdvanceTurn(i % 2 == 0);
        EXPECT_NE(Manager().GetTurnSeat(), c.seat);
        EXPECT_FALSE(Manager().IsMyTurn());
    }
}

// Seat 2 is the first one past a two-seat table; 32767 and -32768 are the ends of a short. -1 is
// left out because it means no seat.
INSTANTIATE_TEST_SUITE_P(BothSources, StraySeat,
                         ::testing::Values(StraySeatCase{"LobbyBeyond", Source::Lobby, 2},
                                           StraySeatCase{"LobbyFarBeyond", Source::Lobby, 32767},
                                           StraySeatCase{"LobbyNegative", Source::Lobby, -2},
                                           StraySeatCase{"ServerBeyond", Source::Server, 9},
                                           StraySeatCase{"ServerNegative", Source::Server, -32768}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The registry itself --------------------------------------------------------------------------

TEST_F(TableTest, DestroyedRegistryComesBackEmpty) {
    Add(Source::Server, {1, "a", SEATED, 0});
    Add(Source::Server, {2, "b", WATCHING, 0});
    Manager().SetMyId(1);
    Manager().SetStartSeat(0);
    Manager().SetTurnSeat(0);
    CPlayerManager* pOld = CPlayerManager::GetInstance();
    // Repeated calls must give the same object; the next one after DestroyInstance makes a new
    // one.
    EXPECT_EQ(CPlayerManager::GetInstance(), pOld);

    CPlayerManager::DestroyInstance();

    // Manager() creates the new registry here. The people, the local user, the start seat and the
    // turn were all set before, so anything carried over would show.
    EXPECT_FALSE(Manager().HasPlayer(1));
    EXPECT_FALSE(Manager().HasPlayer(2));
    EXPECT_TRUE(Manager().GetSeatPlayers().empty());
    EXPECT_EQ(Manager().GetMe(), nullptr);
    EXPECT_EQ(Manager().GetStartSeat(), -1);
    EXPECT_EQ(Manager().GetTurnSeat(), -1);
}

}  // namespace
