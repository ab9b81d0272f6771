/*
 * Plays games against the server from ready to score and checks which messages each client is
 * sent. Both seats must be ready before a start counts, and both starts bring the config and the
 * game start. After that the server tracks the turn, relays accepted moves to players and watcher
 * unchanged and drops the others without a reply. A game ends by a reported result, a time-over or
 * the move limit, followed by one result, one score and a new round. The parameterised tests send
 * one bad message, then a good move to show that the game was not disturbed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/wire/PlayerInfoBody.h"

#include "tests/tools/tableserver/ServerFixture.h"

namespace {

using StartTest = TableFixture;

TEST_F(StartTest, ReadyAndStartOfBothSeatsLeadToConfigAndGameStart) {
    black->SendRecord(MSG_READY, ReadyBody{0, 1});
    // Repeated, from a watcher, and a start too early: none of them may reach the clients' seat marks.
    black->SendRecord(MSG_READY, ReadyBody{0, 1});
    viewer->SendRecord(MSG_READY, ReadyBody{0, 1});
    // Only black is ready so far, so this start is out of phase. It must not be remembered either:
    // black's next start has to count as its first.
    black->SendRecord(MSG_START, StartBody{0, 1});
    Settle();
    white->SendRecord(MSG_READY, ReadyBody{1, 1});
    Settle();
    black->SendRecord(MSG_START, StartBody{0, 1});
    black->SendRecord(MSG_START, StartBody{0, 1});
    Settle();
    white->SendRecord(MSG_START, StartBody{1, 1});
    Settle();

    for (TableClient* client : {black, white, viewer}) {
        const auto got = client->Take();
        ASSERT_EQ(Types(got), (std::vector<short>{MSG_READY, MSG_READY, MSG_START, MSG_START, MSG_GAME_CONFIG,
                                                  MSG_GAME_START}));
        EXPECT_EQ(BodyAs<ReadyBody>(got[0]).m_nSeat, 0);
        EXPECT_EQ(BodyAs<ReadyBody>(got[1]).m_nSeat, 1);
        EXPECT_EQ(BodyAs<StartBody>(got[2]).m_nSeat, 0);
        EXPECT_EQ(BodyAs<StartBody>(got[3]).m_nSeat, 1);
        const auto config = BodyAs<GameConfigBody>(got[4]);
        EXPECT_EQ(config.m_nTotalTime, 600);
        EXPECT_EQ(config.m_nExtraTime, 0);
        EXPECT_EQ(config.m_nCountdown, 30);
        EXPECT_EQ(config.m_nMinMoves, 1);
        EXPECT_EQ(config.m_nTakeBackLimit, 3);
        EXPECT_EQ(config.m_nMaxTakeBackSteps, 3);
        EXPECT_EQ(config.m_nFirstSeat, 0);
        const auto gameStart = BodyAs<GameStartBody>(got[5]);
        EXPECT_EQ(gameStart.m_nSeat, 0);
        EXPECT_EQ(gameStart.m_nValue, 1);
    }
    // The two repeats are black's second ready and its second start after white was ready. The
    // watcher's ready and the early start are counted under their own reasons.
    EXPECT_EQ(Dropped(DropReason::Repeat), 2);
    EXPECT_EQ(Dropped(DropReason::Watcher), 1);
    EXPECT_EQ(Dropped(DropReason::Phase), 1);
}

using DeskTest = ServerFixture;

TEST_F(DeskTest, DeskSettingsGoIntoTheConfig) {
    ServerConfig config = TestConfig();
    // Each value differs from the one the start test above expects (600, 0, 30, 1, 3, 3), so
    // settings taken from the wrong place would show.
    config.desks[4] = TableSettings{300, 5, 20, 2, 1, 2};
    StartServer(config);
    TableClient& black = Join(kBlack, 4, 0);
    TableClient& white = Join(kWhite, 4, 1);
    const GameConfigBody body = Begin(black, white);
    EXPECT_EQ(body.m_nTotalTime, 300);
    EXPECT_EQ(body.m_nExtraTime, 5);
    EXPECT_EQ(body.m_nCountdown, 20);
    EXPECT_EQ(body.m_nMinMoves, 2);
    EXPECT_EQ(body.m_nTakeBackLimit, 1);
    EXPECT_EQ(body.m_nMaxTakeBackSteps, 2);
}

using GameTest = GameFixture;

TEST_F(GameTest, WholeGameToFiveInARowEndsWithOneResultAndOneScore) {
    // Four pairs of moves and a last one by black make the nine counted below, with black's last
    // at index 8.
    for (int i = 0; i < 4; ++i) {
        Place(*black, 0, 10700 + i * 100);
        Place(*white, 1, 10800 + i * 100);
    }
    Place(*black, 0, 11100);
    for (TableClient* client : {black, white, viewer}) {
        const auto moves = OfType(client->Take(), MSG_MOVE);
        ASSERT_EQ(moves.size(), 9u);
        // Every client gets every move, its own included, unchanged.
        EXPECT_EQ(moves[8].body, BodyOf(Stone(0, 11100)));
    }
    // Both players' boards see five in a row and report it.
    GameResultBody five;
    // The two reports differ in the seat that sends them and agree on the winner. The first ends
    // the game; the second must not bring another result, score or round.
    five.m_nSeat = 0;
    five.m_nWinnerSeat = 0;
    black->SendRecord(MSG_GAME_RESULT, five);
    five.m_nSeat = 1;
    white->SendRecord(MSG_GAME_RESULT, five);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        const auto got = client->Take();
        ASSERT_EQ(Types(got), (std::vector<short>{MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
        const auto result = BodyAs<GameResultBody>(got[0]);
        EXPECT_EQ(result.m_nHasWinner, 1);
        EXPECT_EQ(result.m_nWinnerSeat, 0);
        const auto score = BodyAs<GameScoreBody>(got[1]);
        EXPECT_EQ(score.m_nChange[0], 1);
        EXPECT_EQ(score.m_nChange[1], -1);
        // Both scores stood at 100 before the game; the winner gains one and the loser gives one.
        EXPECT_EQ(score.m_nScore[0], 101);
        EXPECT_EQ(score.m_nScore[1], 99);
        EXPECT_EQ(score.m_nWins[0], 1);
        EXPECT_EQ(score.m_nLosses[1], 1);
        EXPECT_EQ(score.m_nDraws[0], 0);
    }
    // The person records of a later arrival carry the new totals.
    TableClient& late = Connect();
    late.Login(kOther, 1, 1, 3);
    Settle();
    const auto lists = OfType(late.Take(), MSG_TABLE_PLAYERS);
    ASSERT_EQ(lists.size(), 1u);
    PlayerInfoBody first;
    // The body holds several records and this copies the first, black's. The bytes are in wire
    // order, so ToHostOrder must run before a field is read.
    std::memcpy(&first, lists[0].body.data(), sizeof(first));
    first.ToHostOrder();
    EXPECT_EQ(first.gamescore, 101);
    EXPECT_EQ(first.winnum, 1);
    EXPECT_EQ(first.startgame_num, 1);
    EXPECT_EQ(m_server->GetCounters().games, 1);
    EXPECT_EQ(m_server->GetCounters().moves, 9);
}

// One move the server must not relay, with its sender. The name becomes the end of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct StrayMove {
    const char* name;
    // 0 black, 1 white, 2 the watcher.
    int sender;
    MoveRecord move;
};

class StrayMoveTest : public GameFixture, public ::testing::WithParamInterface<StrayMove> {};

TEST_P(StrayMoveTest, IsNotRelayedAndLeavesTheTurn) {
    const StrayMove& c = GetParam();
    TableClient* senders[] = {black, white, viewer};
    senders[c.sender]->SendRecord(MSG_MOVE, c.move);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
    }
    // Black is still to move.
    Place(*black, 0, 10707);
    // A stray move that passed the turn to white would make black's stone out of turn, and white
    // would see none.
    EXPECT_EQ(OfType(white->Take(), MSG_MOVE).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moves, StrayMoveTest,
                         ::testing::Values(StrayMove{"FromTheSeatNotToMove", 1, Stone(1, 10707)},
                                           StrayMove{"FromAWatcher", 2, Stone(0, 10707)},
                                           StrayMove{"OfAnUnknownType", 0, Stone(0, 10707, 7)}),
                         [](const auto& info) { return std::string(info.param.name); });

using OutsideGameTest = ServerFixture;

TEST_F(OutsideGameTest, MovesBeforeTheGameAreDroppedTheSwapButtonsOneIncluded) {
    StartServer();
    // Both join with rule variant 4, because a desk refuses a second player whose variant differs
    // from the first one's.
    TableClient& black = Join(kBlack, 1, 0, -1, 4);
    TableClient& white = Join(kWhite, 1, 1, -1, 4);
    TakeAll();
    black.SendRecord(MSG_MOVE, Stone(0, 10707));
    // Relayed, the swap move would set every board's swapped flag for the coming game.
    MoveRecord swap = Stone(1, -1, MOVE_SWAP);
    white.SendRecord(MSG_MOVE, swap);
    Settle();
    EXPECT_TRUE(black.Take().empty());
    EXPECT_TRUE(white.Take().empty());
    // Both seats are filled but no game has begun, so each of the two moves counts as out of
    // phase.
    EXPECT_EQ(Dropped(DropReason::Phase), 2);
}

TEST_F(GameTest, KeepTurnMoveLeavesTheTurnWithTheMover) {
    Place(*black, 0, 10707, MOVE_PLACE_KEEP_TURN);
    // Black kept the turn, so this stone is out of turn and is dropped. The two moves counted
    // below are both black's.
    Place(*white, 1, 10808);
    Place(*black, 0, 10909);
    const auto moves = OfType(white->Take(), MSG_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(BodyAs<MoveRecord>(moves[1]).m_nFrom, 10909);
}

TEST_F(GameTest, SwapAndFifthMoveCrossTheWireUnchanged) {
    Place(*black, 0, 10707);
    Place(*white, 1, 10808);
    Place(*black, 0, 10909);
    // White swaps colours after Black's second stone; the turn passes like a stone.
    Place(*white, 1, -1, MOVE_SWAP);
    // After the swap the number in the move no longer matches the sender's seat: black places for
    // 1 and white for 0. The server has to accept these by who sends them, not by that number.
    Place(*black, 1, 10606);
    Place(*white, 0, 10505);
    // The fifth move: the offer of two stones, then the choice naming the removed one.
    MoveRecord offer = Stone(1, 11212);
    offer.m_nTo = 11313;
    offer.m_nRound = 3;
    black->SendRecord(MSG_MOVE, offer);
    Settle();
    MoveRecord choice = Stone(0, 11212);
    choice.m_nTo = 21212;
    white->SendRecord(MSG_MOVE, choice);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        const auto moves = OfType(client->Take(), MSG_MOVE);
        // Black and white alternate through all eight, from black's first stone at index 0 to
        // white's choice at 7, with the swap at 3 and the offer at 6. The offer names two stones
        // but is one move and uses up one turn.
        ASSERT_EQ(moves.size(), 8u);
        EXPECT_EQ(BodyAs<MoveRecord>(moves[3]).m_nType, MOVE_SWAP);
        EXPECT_EQ(moves[6].body, BodyOf(offer));
        EXPECT_EQ(moves[7].body, BodyOf(choice));
    }
}

TEST_F(GameTest, ResignationEndsTheGameForTheResigner) {
    Place(*black, 0, 10707);
    GameResultBody resign;
    resign.m_nSeat = 1;
    resign.m_nWinnerSeat = 0;
    // Reason 8 with the other seat as winner is a resignation, and it is passed on byte for byte.
    // The viewer's queue starts with black's stone because nothing was taken before.
    resign.m_nReason = 8;
    white->SendRecord(MSG_GAME_RESULT, resign);
    Settle();
    const auto got = viewer->Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_MOVE, MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
    EXPECT_EQ(got[1].body, BodyOf(resign));
    EXPECT_EQ(BodyAs<GameScoreBody>(got[2]).m_nChange[1], -1);
}

struct BadResult {
    const char* name;
    int sender;
    GameResultBody result;
};

class BadResultTest : public GameFixture, public ::testing::WithParamInterface<BadResult> {};

// The result is sent when white has moved last and black is to move, and the cases rely on that.
// Nothing is relayed, and black's next stone shows that the game still runs.
TEST_P(BadResultTest, IsDroppedAndTheGameGoesOn) {
    Place(*black, 0, 10707);
    Place(*white, 1, 10808);
    TakeAll();
    const BadResult& c = GetParam();
    TableClient* senders[] = {black, white, viewer};
    senders[c.sender]->SendRecord(MSG_GAME_RESULT, c.result);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
    }
    Place(*black, 0, 10909);
    EXPECT_EQ(OfType(white->Take(), MSG_MOVE).size(), 1u);
}

// The fields are seat, winner present, winner seat and reason. {1, 1, 1, 0} names the last mover
// as winner in white's own name; the fourth case sends it from black, and the fifth sends it from
// white but with reason 3.
INSTANTIATE_TEST_SUITE_P(
    Results, BadResultTest,
    ::testing::Values(BadResult{"FiveForTheSeatThatDidNotMoveLast", 0, GameResultBody{0, 1, 0, 0}},
                      BadResult{"WithoutWinner", 1, GameResultBody{1, 0, 0, 0}},
                      BadResult{"ResignationNamingItselfWinner", 1, GameResultBody{1, 1, 1, 8}},
                      BadResult{"InTheNameOfTheOtherSeat", 0, GameResultBody{1, 1, 1, 0}},
                      BadResult{"OfAnotherReason", 1, GameResultBody{1, 1, 1, 3}},
                      BadResult{"FromAWatcher", 2, GameResultBody{0, 1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ForbiddenStoneIsClaimedByTheSeatToMoveOnly) {
    Place(*black, 0, 10707);
    Place(*white, 1, 10808);
    Place(*black, 0, 10909, MOVE_FORBIDDEN);
    TakeAll();
    // The mover's own board may see five in the same stone; the opponent decides.
    GameResultBody own;
    own.m_nSeat = 0;
    own.m_nWinnerSeat = 0;
    // A five is otherwise reported by its mover too, as in the whole game above; after a
    // MOVE_FORBIDDEN stone that report is ignored.
    black->SendRecord(MSG_GAME_RESULT, own);
    Settle();
    EXPECT_TRUE(white->Take().empty());
    // The claim names the seat of play order 1, which after a swap is the forbidden mover's.
    GameResultBody claim;
    claim.m_nSeat = 1;
    claim.m_nWinnerSeat = 0;
    white->SendRecord(MSG_GAME_RESULT, claim);
    Settle();
    const auto results = OfType(viewer->Take(), MSG_GAME_RESULT);
    ASSERT_EQ(results.size(), 1u);
    // The claim said winner seat 0 and the result says 1: the server names the claimant's seat
    // itself instead of relaying the body as it came.
    EXPECT_EQ(BodyAs<GameResultBody>(results[0]).m_nWinnerSeat, 1);
}

TEST_F(GameTest, TimeOverOfTheSeatToMoveEndsTheGameOnce) {
    TimeOverBody over;
    over.m_nSeat = 1;
    // Black is to move, so a time-over for white's seat is ignored, although white sends it in its
    // own name.
    white->SendRecord(MSG_TIME_OVER, over);
    Settle();
    EXPECT_TRUE(viewer->Take().empty());
    over.m_nSeat = 0;
    // The clock of the player to move sends it every second until the result arrives.
    black->SendRecord(MSG_TIME_OVER, over);
    black->SendRecord(MSG_TIME_OVER, over);
    Settle();
    const auto got = viewer->Take();
    // Of black's two messages only the first is relayed. The server makes the result itself: seat
    // 0 ran out of time, seat 1 wins, reason 7.
    ASSERT_EQ(Types(got),
              (std::vector<short>{MSG_TIME_OVER, MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
    const auto result = BodyAs<GameResultBody>(got[1]);
    EXPECT_EQ(result.m_nSeat, 0);
    EXPECT_EQ(result.m_nHasWinner, 1);
    EXPECT_EQ(result.m_nWinnerSeat, 1);
    EXPECT_EQ(result.m_nReason, 7);
}

TEST_F(GameTest, MostMovesEndInADraw) {
    // Passes take turns like stones, black at even i and white at odd. After 1023 of them, the
    // last by black at i = 1022, the game still runs; white's next pass is number 1024 and ends
    // it.
    for (int i = 0; i < 1023; ++i) {
        Place(i % 2 == 0 ? *black : *white, static_cast<short>(i % 2), -1, MOVE_PASS);
    }
    TakeAll();
    Place(*white, 1, -1, MOVE_PASS);
    const auto got = black->Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_MOVE, MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
    const auto result = BodyAs<GameResultBody>(got[1]);
    EXPECT_EQ(result.m_nHasWinner, 0);
    // Reason 6 comes with no winner. Each seat counts a draw, and black's score does not change.
    EXPECT_EQ(result.m_nReason, 6);
    const auto score = BodyAs<GameScoreBody>(got[2]);
    EXPECT_EQ(score.m_nDraws[0], 1);
    EXPECT_EQ(score.m_nDraws[1], 1);
    EXPECT_EQ(score.m_nChange[0], 0);
}

}  // namespace
