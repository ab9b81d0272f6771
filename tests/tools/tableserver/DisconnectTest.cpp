/*
 * Ends one client's connection by erasing it from the fixture's client list, then checks what the
 * remaining clients receive and what a later login at the same seat gets. During a game the lost
 * player keeps the seat, and a return brings a recovery sequence that holds back live moves until
 * it is done. Between games the seat is freed when the grace period runs out, while a watcher is
 * gone at once. Each Take also clears the queue, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/RecoveryBodies.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

// Joins the wire bodies of the moves back to back, in order and with nothing between them, as the
// recovery's move block must hold them. An empty list gives an empty block.
std::vector<BYTE> Block(const std::vector<MoveRecord>& moves) {
    std::vector<BYTE> block;
    for (const MoveRecord& move : moves) {
        const auto body = BodyOf(move);
        block.insert(block.end(), body.begin(), body.end());
    }
    return block;
}

class DisconnectTest : public GameFixture {
protected:
    // Black's connection ends without a word.
    void DropBlack() {
        // Black must be the first client the fixture connected; erasing it ends its connection.
        m_clients.erase(m_clients.begin());
        black = nullptr;
        Settle();
    }

    // Logs in on a fresh connection at desk 1. Nothing here checks that the uid is the one that
    // was lost, so the same helper also serves for an intruder.
    TableClient& Return(std::int32_t uid, short seat) {
        TableClient& again = Connect();
        again.Login(uid, 1, seat);
        Settle();
        return again;
    }
};

TEST_F(DisconnectTest, OthersAreToldAtOnceThatThePlayerIsAway) {
    DropBlack();
    for (TableClient* other : {white, viewer}) {
        const auto got = other->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_DISCONNECTED});
        const auto lost = BodyAs<UserDisconnectedBody>(got[0]);
        EXPECT_EQ(lost.m_nUserId, kBlack);
        EXPECT_EQ(lost.m_nSeat, 0);
    }
}

TEST_F(DisconnectTest, PlayerBackWithinTheGracePeriodGetsTheExactRecoverySequence) {
    const std::vector<MoveRecord> moves = {Stone(0, 10707), Stone(1, 10708), Stone(0, 10808)};
    Place(*black, 0, 10707);
    Place(*white, 1, 10708);
    Place(*black, 0, 10808);
    // The four seconds before the loss and the five after it add up to the nine expected in
    // m_nMoveTime, so the move clock must run on while black is away.
    Advance(4'000);
    DropBlack();
    Advance(5'000);
    TakeAll();
    TableClient& again = Return(kBlack, 0);

    const auto got = again.Take();
    ASSERT_EQ(Types(got), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                              MSG_SEQUENCE_SYNC, MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG,
                                              MSG_RECOVER_GAME, MSG_RECOVER_MOVES}));
    // The client reads these as 40, 20 and 30 bytes whatever the header says: it must say so too.
    EXPECT_EQ(got[4].body, std::vector<BYTE>(40, 0));
    const auto config = BodyAs<RecoverConfigBody>(got[5]);
    EXPECT_EQ(config.m_nFirstSeat, 0);
    EXPECT_EQ(config.m_nTotalTime, 600);
    EXPECT_EQ(config.m_nCountdown, 30);
    EXPECT_EQ(config.m_nTakeBackLimit, 3);
    const auto game = BodyAs<RecoverGameBody>(got[6]);
    EXPECT_EQ(game.m_nFirstSeat, 0);
    EXPECT_EQ(game.m_nTotalTime, 600);
    EXPECT_EQ(game.m_nMaxTakeBackSteps, 3);
    // Black has placed two stones and white one, so 6 and 3 fit three seconds charged per stone.
    // The nine seconds of the move in progress are not yet part of white's 3.
    EXPECT_EQ(game.m_nUsedTime[0], 6);
    EXPECT_EQ(game.m_nUsedTime[1], 3);
    // Nine seconds since black's last stone, white's move in progress.
    EXPECT_EQ(game.m_nMoveTime, 9);
    EXPECT_EQ(game.m_nMoveCount, 3);
    EXPECT_EQ(got[7].body, Block(moves));
    EXPECT_EQ(BodyAs<UserEnterBody>(got[1]).m_nStateB, 1);

    const auto welcome = white->Take();
    ASSERT_EQ(Types(welcome), std::vector<short>{MSG_USER_ENTER});
    EXPECT_EQ(BodyAs<UserEnterBody>(welcome[0]).m_nUserId, kBlack);
    EXPECT_EQ(BodyAs<UserEnterBody>(welcome[0]).m_nStateB, 1);

    // A move during the recovery waits behind its end, or the board would apply it before the replay.
    Place(*white, 1, 10909);
    EXPECT_TRUE(again.Take().empty());
    // White's stone is held for these 500 ms; then the end of the recovery comes first and the
    // stone right behind it.
    Advance(500);
    const auto rest = again.Take();
    ASSERT_EQ(Types(rest), (std::vector<short>{MSG_RECOVER_DONE, MSG_MOVE}));
    EXPECT_TRUE(rest[0].body.empty());
    EXPECT_EQ(rest[1].body, BodyOf(Stone(1, 10909)));

    // Clears white's own copy of 10909, so that the next check sees black's stone alone and shows
    // that the returned player can play on.
    white->Take();
    Place(again, 0, 11010);
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_MOVE});
}

// Without moves the recovery is one message shorter, seven instead of eight, with the game record
// last. The closing message still comes after 500 ms.
TEST_F(DisconnectTest, ReturnBeforeTheFirstMoveHasNoMoveBlock) {
    DropBlack();
    TableClient& again = Return(kBlack, 0);
    const auto got = again.Take();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got.back().nType, MSG_RECOVER_GAME);
    EXPECT_EQ(BodyAs<RecoverGameBody>(got.back()).m_nMoveCount, 0);
    Advance(500);
    EXPECT_EQ(Types(again.Take()), std::vector<short>{MSG_RECOVER_DONE});
}

TEST_F(DisconnectTest, SeatStaysWithThePlayerAwayAndIsRefusedToOthers) {
    DropBlack();
    TableClient& intruder = Return(kOther, 0);
    const auto got = intruder.Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_LOGIN_RESULT});
    EXPECT_EQ(BodyAs<LoginResultBody>(got[0]).m_nResult, 0);
}

TEST_F(DisconnectTest, GameEndingWhileThePlayerIsAwayEndsNormallyAndTheReturnStartsARound) {
    DropBlack();
    // The fields are seat 1, winner present, winner seat 0, reason 8: white resigns. No new round
    // follows while seat 0's player is away; it waits for the login below.
    white->SendRecord(MSG_GAME_RESULT, GameResultBody{1, 1, 0, 8});
    Settle();
    EXPECT_EQ(Types(white->Take()),
              (std::vector<short>{MSG_USER_DISCONNECTED, MSG_GAME_RESULT, MSG_GAME_SCORE}));
    TableClient& again = Return(kBlack, 0);
    EXPECT_EQ(Types(again.Take()), (std::vector<short>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                                       MSG_SEQUENCE_SYNC, MSG_NEW_ROUND}));
    EXPECT_EQ(Types(white->Take()), (std::vector<short>{MSG_USER_ENTER, MSG_NEW_ROUND}));
}

TEST_F(DisconnectTest, WatcherJoiningWhileAPlayerIsAwayFindsBothPlayersSeated) {
    DropBlack();
    TableClient& late = Connect();
    late.Login(kOther, 1, 1, 1);
    Settle();
    const auto lists = OfType(late.Take(), MSG_TABLE_PLAYERS);
    ASSERT_EQ(lists.size(), 1u);
    const auto records = ReadRecords<PlayerInfoBody>(static_cast<std::int64_t>(lists[0].body.size()),
                                                     lists[0].body.data(), 127);
    ASSERT_TRUE(records.has_value());
    // Black, white, the viewer and the newcomer. Status 4 is what a connected player has too, so
    // the list does not show that black is away.
    ASSERT_EQ(records->size(), 4u);
    EXPECT_EQ((*records)[0].id, kBlack);
    EXPECT_EQ((*records)[0].status, 4);
    EXPECT_EQ((*records)[1].id, kWhite);
    EXPECT_EQ((*records)[3].id, kOther);
}

TEST_F(DisconnectTest, QuitRequestToAPlayerWhoIsAwayIsDropped) {
    DropBlack();
    white->SendRecord(MSG_QUIT_REQUEST, QuitRequestBody{kWhite, 1, 1});
    Settle();
    EXPECT_EQ(Dropped(DropReason::Phase), 1);
    EXPECT_FALSE(white->IsClosed());
}

using BetweenGamesDisconnectTest = TableFixture;

TEST_F(BetweenGamesDisconnectTest, PlayerAwayPastTheGracePeriodLeavesTheSeat) {
    m_clients.erase(m_clients.begin());
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_USER_DISCONNECTED});
    // One millisecond short of the limit the seat is still held; the next one frees it.
    Advance(kGraceSeconds * 1000 - 1);
    EXPECT_TRUE(white->Take().empty());
    Advance(1);
    const auto got = white->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_LEAVE});
    EXPECT_EQ(BodyAs<UserLeaveBody>(got[0]).m_nUserId, kBlack);
    // -1 marks the one who left as a player. Another user can then take seat 0, which fills both
    // seats again and starts a round.
    EXPECT_EQ(BodyAs<UserLeaveBody>(got[0]).m_nWatchNo, -1);
    Join(kOther, 1, 0);
    EXPECT_EQ(Types(white->Take()), (std::vector<short>{MSG_PLAYER_INFO, MSG_NEW_ROUND}));
}

TEST_F(BetweenGamesDisconnectTest, WatcherLostIsGoneAtOnce) {
    // The watcher is the third client in the list. It has no seat to hold, so the others get a
    // leave notice instead of a disconnect.
    m_clients.erase(m_clients.begin() + 2);
    Settle();
    const auto got = black->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_LEAVE});
    EXPECT_EQ(BodyAs<UserLeaveBody>(got[0]).m_nUserId, kViewer);
    EXPECT_EQ(BodyAs<UserLeaveBody>(got[0]).m_nWatchNo, 0);
}

}  // namespace
