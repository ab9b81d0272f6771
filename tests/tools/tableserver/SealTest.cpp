/*
 * Checks how a running game is sealed, kept and later offered for resuming. The test calls Seal on
 * the server in the name of a seat, and the other seat must answer before anything happens. An
 * agreed seal ends the game without a result, or closes the table if leave was given. When the
 * same two players sit together again, the server offers the kept game; a yes continues it and a
 * no lets a new one begin. Seal and Resume return nullopt on success and otherwise a text that
 * says why they refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

class SealTest : public GameFixture {
protected:
    // Three stones, white to move, then sealed by agreement; inboxes emptied.
    void PlayAndSeal(short leave) {
        Place(*black, 0, 10707);
        Place(*white, 1, 10708);
        Place(*black, 0, 10808);
        TakeAll();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_EQ(m_server->Seal(1, 0, leave), std::nullopt);
        Settle();
        TakeAll();
        // White answers because the seal was asked for seat 0. The third value is the yes. The
        // messages that follow stay in the inboxes for the caller to check.
        white->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 1, 0});
        Settle();
    }
};

TEST_F(SealTest, RequestGoesToThePlayersAndTheAnswerToEveryone) {
    Place(*black, 0, 10707);
    TakeAll();
    ASSERT_EQ(m_server->Seal(1, 0, 0), std::nullopt);
    Settle();
    for (TableClient* player : {black, white}) {
        const auto got = player->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_SEAL_REQUEST});
        EXPECT_EQ(BodyAs<SealRequestBody>(got[0]).m_nSeat, 0);
    }
    EXPECT_TRUE(viewer->Take().empty());
    white->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 0, 0});
    Settle();
    // Refused: the game goes on.
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_SEAL_ANSWER});
    Place(*white, 1, 10708);
    EXPECT_EQ(Types(viewer->Take()), std::vector<short>{MSG_MOVE});
}

TEST_F(SealTest, AgreedSealEndsTheGameWithoutResultAndStartsARound) {
    PlayAndSeal(0);
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_EQ(Types(client->Take()), (std::vector<short>{MSG_SEAL_ANSWER, MSG_NEW_ROUND}));
    }
}

// White's answer is the same as without leave, so the different ending comes from the argument
// given to Seal. Each client gets the quit message before its connection closes, and no new round
// is announced.
TEST_F(SealTest, AgreedSealWithLeaveDissolvesTheTable) {
    PlayAndSeal(1);
    for (TableClient* client : {black, white, viewer}) {
        const auto got = client->Take();
        ASSERT_EQ(Types(got), (std::vector<short>{MSG_SEAL_ANSWER, MSG_PLAYER_QUIT}));
        EXPECT_EQ(BodyAs<PlayerQuitBody>(got[1]).m_nReason, 6);
        EXPECT_TRUE(client->IsClosed());
    }
}

// Two cases add up to the two drops: White answers before any seal was asked for, then Black
// answers the one made in the name of its own seat 0.
TEST_F(SealTest, AnswerWithoutARequestOrFromTheAskingSeatIsDropped) {
    white->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 1, 0});
    Settle();
    ASSERT_EQ(m_server->Seal(1, 0, 0), std::nullopt);
    Settle();
    TakeAll();
    black->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{0, 0, 1, 0});
    Settle();
    EXPECT_EQ(Dropped(DropReason::Unanswered), 2);
    EXPECT_TRUE(viewer->Take().empty());
}

TEST_F(SealTest, SealWithoutAGameIsRefused) {
    // White's result message ends the game, so desk 1 has players but nothing to seal. No game was
    // started on desk 7.
    white->SendRecord(MSG_GAME_RESULT, GameResultBody{1, 1, 0, 8});
    Settle();
    EXPECT_NE(m_server->Seal(1, 0, 0), std::nullopt);
    EXPECT_NE(m_server->Seal(7, 0, 0), std::nullopt);
}

// The valid seats are 0 and 1, so 2 and -1 are the nearest values outside the range.
TEST_F(SealTest, SealInTheNameOfNoSeatIsRefused) {
    EXPECT_EQ(m_server->Seal(1, 2, 0), std::optional<std::string>("no seat 2"));
    EXPECT_EQ(m_server->Resume(1, -1), std::optional<std::string>("no seat -1"));
}

TEST_F(SealTest, OfferCarriesTheGameAsTakenBackAndTheTakeBackCounts) {
    Place(*black, 0, 10707);
    Place(*white, 1, 10708);
    Place(*black, 0, 10808);
    // One step for White removes its 10708 and Black's later 10808. Only 10707 is left with White
    // to move, hence one move and turn order 1 in the offer below.
    white->SendRecord(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{1, 2, 1});
    Settle();
    black->SendRecord(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{1, 2, 1, 1});
    Settle();
    ASSERT_EQ(m_server->Seal(1, 0, 0), std::nullopt);
    Settle();
    white->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 1, 0});
    Settle();
    // White has to leave and log in again, since the offer is made when the two players come
    // together anew.
    white->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kWhite, 1, 0});
    Settle();
    black->Take();
    TableClient& again = Connect();
    again.Login(kWhite, 1, 1);
    Settle();
    const auto offer = OfType(again.Take(), MSG_RESUME_REQUEST);
    ASSERT_EQ(offer.size(), 1u);
    const auto request = BodyAs<ResumeRequest>(offer[0]);
    EXPECT_EQ(request.m_head.m_nTakeBackCount[0], 0);
    EXPECT_EQ(request.m_head.m_nTakeBackCount[1], 2);
    ASSERT_EQ(request.m_moves.size(), 1u);
    EXPECT_EQ(request.m_head.m_nTurnOrder, 1);
}

class ResumeTest : public SealTest {
protected:
    // Builds on a sealed game without leave, so White and the watcher stay connected while Black
    // returns on a new connection. The three inboxes are emptied into the fields below, and tests
    // must look there for the offer.
    void SetUp() override {
        SealTest::SetUp();
        PlayAndSeal(0);
        // Black leaves between games and sits down again: a new sitting of the same two.
        black->SendRecord(MSG_PLAYER_QUIT, PlayerQuitBody{kBlack, 0, 0});
        Settle();
        TakeAll();
        TableClient& again = Connect();
        again.Login(kBlack, 1, 0);
        Settle();
        // Tests and helpers send through this pointer, so it has to follow Black to the new
        // connection.
        black = &again;
        offer = OfType(black->Take(), MSG_RESUME_REQUEST);
        whiteOffer = OfType(white->Take(), MSG_RESUME_REQUEST);
        viewerGot = viewer->Take();
    }

    std::vector<FramedMessage> offer;
    std::vector<FramedMessage> whiteOffer;
    std::vector<FramedMessage> viewerGot;
};

TEST_F(ResumeTest, OfferCarriesTheSealedGameToBothPlayers) {
    ASSERT_EQ(offer.size(), 1u);
    ASSERT_EQ(whiteOffer.size(), 1u);
    EXPECT_EQ(OfType(viewerGot, MSG_RESUME_REQUEST).size(), 0u);
    // The body is a head of 44 bytes and 20 bytes for each move: 44 + 3 * 20 = 104.
    EXPECT_EQ(offer[0].body.size(), 44u + 3 * 20);
    const auto request = BodyAs<ResumeRequest>(offer[0]);
    EXPECT_EQ(request.m_head.m_nSeat, 0);
    EXPECT_EQ(request.m_head.m_nSeatCount, 2);
    EXPECT_EQ(request.m_head.m_nUserId[0], kBlack);
    EXPECT_EQ(request.m_head.m_nUserId[1], kWhite);
    EXPECT_EQ(request.m_head.m_nPlayOrder[0], 0);
    EXPECT_EQ(request.m_head.m_nPlayOrder[1], 1);
    EXPECT_EQ(request.m_head.m_nFirstSeat, 0);
    // White was to move.
    EXPECT_EQ(request.m_head.m_nTurnOrder, 1);
    EXPECT_EQ(request.m_head.m_nTotalTime, 600);
    EXPECT_EQ(request.m_head.m_nCountdown, 30);
    ASSERT_EQ(request.m_moves.size(), 3u);
    EXPECT_EQ(request.m_moves[2].m_nTo, 10808);
}

TEST_F(ResumeTest, AgreedResumePlaysOnFromTheSealedGameAndRecoversTheWatchers) {
    white->SendRecord(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 1});
    Settle();
    // The players already got the moves with the offer, so Black receives just the answer; the
    // watcher, who got no offer, is sent the whole table.
    EXPECT_EQ(Types(black->Take()), std::vector<short>{MSG_RESUME_ANSWER});
    const auto got = viewer->Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG, MSG_RECOVER_GAME,
                                              MSG_RECOVER_MOVES}));
    EXPECT_EQ(BodyAs<RecoverGameBody>(got[2]).m_nMoveCount, 3);
    TakeAll();
    // The three sealed stones leave White to move, so this stone is accepted without a new start.
    Place(*white, 1, 10909);
    EXPECT_EQ(Types(black->Take()), std::vector<short>{MSG_MOVE});
    // The sealed copy is used up.
    EXPECT_NE(m_server->Resume(1, 0), std::nullopt);
}

// Both starts arrive while the offer is open and must be held back, not lost. After the refusal
// the new game begins without either player pressing start again.
TEST_F(ResumeTest, StartsWaitForTheAnswerAndARefusalBeginsANewGame) {
    black->SendRecord(MSG_READY, ReadyBody{0, 1});
    white->SendRecord(MSG_READY, ReadyBody{1, 1});
    Settle();
    black->SendRecord(MSG_START, StartBody{0, 1});
    white->SendRecord(MSG_START, StartBody{1, 1});
    Settle();
    EXPECT_TRUE(OfType(black->Take(), MSG_GAME_START).empty());
    white->SendRecord(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 0});
    Settle();
    EXPECT_EQ(Types(black->Take()), (std::vector<short>{MSG_RESUME_ANSWER, MSG_GAME_CONFIG, MSG_GAME_START}));
}

// The offer was made in the name of seat 0, so Black cannot accept it and only White's answer
// counts.
TEST_F(ResumeTest, AnswerFromTheAskingSeatIsDropped) {
    black->SendRecord(MSG_RESUME_ANSWER, ResumeAnswerBody{0, 1});
    Settle();
    EXPECT_EQ(Dropped(DropReason::Unanswered), 1);
    EXPECT_TRUE(white->Take().empty());
}

}  // namespace
