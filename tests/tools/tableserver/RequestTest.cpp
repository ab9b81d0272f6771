/*
 * Checks how the server handles requests that one player makes and the other answers: take-back,
 * draw, swap and time limit. A test sends a record, lets the server settle, and compares what the
 * players and the watcher received. Take-backs and draws are tried during a game in RequestTest,
 * swaps and time limits between games in BetweenGamesTest. TakeAll clears the inboxes between
 * steps, so a later Take shows just the effect of the step under test. Whether the game state
 * changed is mostly probed by placing a stone and looking for MSG_MOVE at the watcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tableserver/ServerFixture.h"

namespace {

class RequestTest : public GameFixture {
protected:
    // Three moves each; Black is to move.
    void PlaySix() {
        for (int i = 0; i < 3; ++i) {
            Place(*black, 0, 10700 + i);
            Place(*white, 1, 10800 + i);
        }
        TakeAll();
    }

    // Asks in the name of seat 0. The steps count that seat's own moves, so the moves the other
    // seat made in between go as well.
    void AskTakeBack(short steps) {
        black->SendRecord(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{0, 1, steps});
        Settle();
    }
};

TEST_F(RequestTest, RequestGoesToBothPlayersAndNeverToWatchers) {
    PlaySix();
    AskTakeBack(1);
    // The asking client needs its own request back: its bar locks on it.
    for (TableClient* player : {black, white}) {
        EXPECT_EQ(Types(player->Take()), std::vector<short>{MSG_TAKEBACK_REQUEST});
    }
    EXPECT_TRUE(viewer->Take().empty());
}

TEST_F(RequestTest, AgreedTakeBackRemovesAMoveOfEachSeatAndKeepsTheTurn) {
    PlaySix();
    AskTakeBack(1);
    // The answer repeats the three values of the request, seat 0 of the asking player included,
    // and adds 1 for yes or 0 for no.
    const TakeBackAnswerBody agreed{0, 1, 1, 1};
    white->SendRecord(MSG_TAKEBACK_ANSWER, agreed);
    Settle();
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_TAKEBACK_ANSWER});
    TakeAll();
    // Six stones less 10702 and 10802 leave four, with Black to move. White's stone must therefore
    // go unrelayed, and Black's must pass.
    Place(*white, 1, 10900);
    EXPECT_TRUE(OfType(viewer->Take(), MSG_MOVE).empty());
    Place(*black, 0, 10902);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

// The moves are Black 10700, White 10800 keeping the turn, White 10801, Black 10701. Taking back
// one step for White removes the last two. Two stones remain, and by their number alone it would
// be Black's turn; the keep-turn flag of 10800 makes it White's.
TEST_F(RequestTest, TakeBackAfterAKeepTurnMoveGivesTheTurnBackByTheRecord) {
    Place(*black, 0, 10700);
    Place(*white, 1, 10800, MOVE_PLACE_KEEP_TURN);
    Place(*white, 1, 10801);
    Place(*black, 0, 10701);
    TakeAll();
    // White is to move; two moves go: Black's and White's second.
    white->SendRecord(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{1, 1, 1});
    Settle();
    black->SendRecord(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{1, 1, 1, 1});
    Settle();
    TakeAll();
    // Left: Black's stone and White's keep-turn stone, so White moves.
    Place(*black, 0, 10702);
    EXPECT_TRUE(OfType(viewer->Take(), MSG_MOVE).empty());
    Place(*white, 1, 10802);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

TEST_F(RequestTest, RefusedTakeBackIsRelayedAndChangesNothing) {
    PlaySix();
    AskTakeBack(1);
    white->SendRecord(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{0, 1, 1, 0});
    Settle();
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_TAKEBACK_ANSWER});
    // All six stones still stand, so it is Black's turn as before the request.
    Place(*black, 0, 10900);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

// Black has made three moves, so four steps reach back past the start of the game. The watcher
// would see an accepted answer; its empty inbox shows that none was relayed.
TEST_F(RequestTest, TakeBackOfMoreMovesThanPlayedIsDropped) {
    PlaySix();
    AskTakeBack(4);
    white->SendRecord(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{0, 1, 4, 1});
    Settle();
    EXPECT_TRUE(viewer->Take().empty());
    EXPECT_EQ(Dropped(DropReason::Value), 1);
}

TEST_F(RequestTest, AgreedDrawEndsTheGameWithoutWinner) {
    PlaySix();
    black->SendRecord(MSG_DRAW_REQUEST, DrawRequestBody{0, 4, 0});
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_DRAW_REQUEST});
    EXPECT_TRUE(viewer->Take().empty());
    // Unlike a take-back answer, this one starts with the seat that answers, 1, and ends with 1
    // for yes.
    white->SendRecord(MSG_DRAW_ANSWER, DrawAnswerBody{1, 4, 1});
    Settle();
    const auto got = viewer->Take();
    // The assertion on the whole list also guards the indexing below, since it leaves the test if
    // a message is missing.
    ASSERT_EQ(Types(got),
              (std::vector<short>{MSG_DRAW_ANSWER, MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
    const auto result = BodyAs<GameResultBody>(got[1]);
    EXPECT_EQ(result.m_nSeat, 1);
    EXPECT_EQ(result.m_nHasWinner, 0);
    EXPECT_EQ(result.m_nReason, 0);
    const auto score = BodyAs<GameScoreBody>(got[2]);
    // A draw counts for both seats, so the one game shows up as 1 in each entry.
    EXPECT_EQ(score.m_nDraws[0], 1);
    EXPECT_EQ(score.m_nDraws[1], 1);
    EXPECT_EQ(score.m_nScore[0], 100);
}

TEST_F(RequestTest, RefusedDrawLetsTheGameGoOn) {
    PlaySix();
    black->SendRecord(MSG_DRAW_REQUEST, DrawRequestBody{0, 4, 0});
    Settle();
    white->SendRecord(MSG_DRAW_ANSWER, DrawAnswerBody{1, 4, 0});
    Settle();
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_DRAW_ANSWER});
    Place(*black, 0, 10900);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

// The body is kept as raw bytes so that a single test can send answers of different types.
struct Unasked {
    const char* name;
    short type;
    std::vector<BYTE> body;
};

class UnaskedAnswerTest : public RequestTest, public ::testing::WithParamInterface<Unasked> {};

// Black has asked for nothing when White answers. The answer must be counted as dropped without
// reaching a client or costing a connection, and the game must go on with Black to move.
TEST_P(UnaskedAnswerTest, IsDroppedWithoutARequestOfTheOtherSeat) {
    PlaySix();
    white->Send(GetParam().type, GetParam().body);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
        EXPECT_FALSE(client->IsClosed());
    }
    EXPECT_EQ(Dropped(DropReason::Unanswered), 1);
    Place(*black, 0, 10900);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnaskedAnswerTest,
    ::testing::Values(Unasked{"TakeBack", MSG_TAKEBACK_ANSWER, BodyOf(TakeBackAnswerBody{0, 1, 1, 1})},
                      Unasked{"Draw", MSG_DRAW_ANSWER, BodyOf(DrawAnswerBody{1, 4, 1})},
                      Unasked{"Quit", MSG_QUIT_ANSWER, BodyOf(QuitAnswerBody{kWhite, 1, {}, kBlack, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

// Two players at desk 1 in the ready phase, after both boards declared ready.
class BetweenGamesTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        Ready();
    }

    // Brings both seats to the ready state and discards the messages this causes. It has to run
    // again after each game, which is why Resign ends with it.
    void Ready() {
        black->SendRecord(MSG_READY, ReadyBody{0, 1});
        white->SendRecord(MSG_READY, ReadyBody{1, 1});
        Settle();
        TakeAll();
    }

    // Both press start; the configuration and game start as the watcher saw them.
    std::pair<GameConfigBody, GameStartBody> Start() {
        black->SendRecord(MSG_START, StartBody{0, 1});
        white->SendRecord(MSG_START, StartBody{1, 1});
        Settle();
        const auto got = viewer->Take();
        const auto configs = OfType(got, MSG_GAME_CONFIG);
        const auto starts = OfType(got, MSG_GAME_START);
        // A function that returns a value cannot use ASSERT, so missing messages are reported here
        // and the check below avoids indexing an empty vector.
        EXPECT_EQ(configs.size(), 1u);
        EXPECT_EQ(starts.size(), 1u);
        TakeAll();
        if (configs.empty() || starts.empty()) {
            return {};
        }
        return {BodyAs<GameConfigBody>(configs[0]), BodyAs<GameStartBody>(starts[0])};
    }

    // Ends the game with the loser naming itself and the other seat: seat 0 gives 1 - 0 = 1. The
    // cast is needed because the subtraction yields an int, which braces will not narrow to short.
    void Resign(TableClient& loser, short seat) {
        loser.SendRecord(MSG_GAME_RESULT, GameResultBody{seat, 1, static_cast<short>(1 - seat), 8});
        Settle();
        TakeAll();
        Ready();
    }
};

TEST_F(BetweenGamesTest, AgreedSwapGivesTheOtherSeatTheFirstMoveForOneGame) {
    black->SendRecord(MSG_SWAP_REQUEST, SwapRequestBody{0, 1});
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_SWAP_REQUEST});
    EXPECT_TRUE(viewer->Take().empty());
    // The answering client names the seat after the one to move: -1 before any game.
    white->SendRecord(MSG_SWAP_ANSWER, SwapAnswerBody{1, 1, -1});
    Settle();
    const auto answers = OfType(viewer->Take(), MSG_SWAP_ANSWER);
    ASSERT_EQ(answers.size(), 1u);
    // White sent -1, yet the watcher gets 1: the server puts in the seat that will really move
    // first.
    EXPECT_EQ(BodyAs<SwapAnswerBody>(answers[0]).m_nNextSeat, 1);
    TakeAll();

    auto [config, start] = Start();
    EXPECT_EQ(config.m_nFirstSeat, 1);
    EXPECT_EQ(start.m_nSeat, 1);
    // White sits on seat 1 but places with 0, the value that the first mover uses in the other
    // tests.
    Place(*white, 0, 10707);
    EXPECT_EQ(OfType(viewer->Take(), MSG_MOVE).size(), 1u);

    Resign(*black, 0);
    std::tie(config, start) = Start();
    // The first game has used up the swap, so seat 0 opens again.
    EXPECT_EQ(config.m_nFirstSeat, 0);
    EXPECT_EQ(start.m_nSeat, 0);
}

TEST_F(BetweenGamesTest, AgreedTimeLimitTravelsInTheConfigOfTheGamesThatFollow) {
    white->SendRecord(MSG_TIME_PROPOSAL, TimeProposalBody{1, 900, 0, 60, 1});
    Settle();
    EXPECT_EQ(Types(black->Take()), std::vector<short>{MSG_TIME_PROPOSAL});
    // The answer gives the answering seat, 1 for yes, and then the proposed terms once more.
    black->SendRecord(MSG_TIME_ANSWER, TimeAnswerBody{0, 1, 900, 0, 60, 1});
    Settle();
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_TIME_ANSWER});
    // Two games show that the limit, unlike a swap, outlasts the first one. The take-back limit of
    // 3 is not part of the proposal.
    for (int game = 0; game < 2; ++game) {
        const auto [config, start] = Start();
        EXPECT_EQ(config.m_nTotalTime, 900) << game;
        EXPECT_EQ(config.m_nCountdown, 60) << game;
        EXPECT_EQ(config.m_nTakeBackLimit, 3) << game;
        Resign(*white, 1);
    }
}

TEST_F(BetweenGamesTest, RefusedTimeLimitLeavesTheDeskSettings) {
    white->SendRecord(MSG_TIME_PROPOSAL, TimeProposalBody{1, 900, 0, 60, 1});
    Settle();
    black->SendRecord(MSG_TIME_ANSWER, TimeAnswerBody{0, 0, 900, 0, 60, 1});
    Settle();
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_TIME_ANSWER});
    // 600 is the desk's own total time; the refused 900 must not replace it.
    EXPECT_EQ(Start().first.m_nTotalTime, 600);
}

TEST_F(BetweenGamesTest, TimeAndSwapMessagesDuringAGameAreDropped) {
    Start();
    white->SendRecord(MSG_TIME_PROPOSAL, TimeProposalBody{1, 900, 0, 60, 1});
    black->SendRecord(MSG_SWAP_REQUEST, SwapRequestBody{0, 1});
    Settle();
    EXPECT_TRUE(black->Take().empty());
    EXPECT_TRUE(white->Take().empty());
    // One drop for the proposal and one for the swap request.
    EXPECT_EQ(Dropped(DropReason::Phase), 2);
}

TEST_F(BetweenGamesTest, AgreementsEndWithThePairing) {
    black->SendRecord(MSG_TIME_PROPOSAL, TimeProposalBody{0, 900, 0, 60, 1});
    Settle();
    white->SendRecord(MSG_TIME_ANSWER, TimeAnswerBody{1, 1, 900, 0, 60, 1});
    Settle();
    white->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kWhite, 1, 0});
    Settle();
    // The pointer must move to the new client, because Ready and Start send through it. Another
    // user on the same seat makes a new pairing, so the 900 agreed with the former one no longer
    // holds.
    white = &Join(kOther, 1, 1);
    Ready();
    EXPECT_EQ(Start().first.m_nTotalTime, 600);
}

}  // namespace
