// Clicks on the hosted board, injected on the headless screen, played through the frame and the
// real table server to a scripted opponent.
#include <memory>
#include <string>

#include "net/wire/MoveRecord.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/HostedBoard.h"
#include "tests/support/TableAtServer.h"

namespace {

int At(short x, short y) {
    return CBasePoint(x, y).GetIndex();
}

std::string Text(const MoveRecord& m) {
    return std::to_string(m.m_nType) + " side " + std::to_string(m.m_nSide) + " kind " +
           std::to_string(m.m_nKind) + " " + std::to_string(m.m_nFrom) + "->" + std::to_string(m.m_nTo) +
           " used " + std::to_string(m.m_nUsedTime) + " round " + std::to_string(m.m_nRound);
}

MoveRecord Expected(short type, short side, int from, int to, short usedTime, short round) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = from;
    move.m_nTo = to;
    move.m_nUsedTime = usedTime;
    move.m_nRound = round;
    return move;
}

class BoardAtServer : public TableAtServer {
protected:
    void SetUp() override {
        TableAtServer::SetUp();
        CSingletonBoardFactory::DestroyInstance();
        hosted = std::make_unique<CHostedBoard>();
    }
    void TearDown() override {
        hosted.reset();
        TableAtServer::TearDown();
    }

    // The game on the board's rule variant, my turn first.
    void Start(short subType) {
        SetSubType(subType);
        LogIn();
        SeatOpponent();
        StartGame();
    }

    // My click on the intersection; back once the move has come back to both sides.
    MoveRecord Click(short x, short y, short elapsed = 3) {
        CPlayerTimeControl::GetInstance()->SetElapsed(elapsed);
        const int mine = Count(MSG_MOVE);
        const int theirs = Received(MSG_MOVE);
        Press(x, y);
        EXPECT_TRUE(RunUntil([&] { return Count(MSG_MOVE) > mine && Received(MSG_MOVE) > theirs; }));
        return LastReceived<MoveRecord>(MSG_MOVE).value_or(MoveRecord{});
    }
    // The mouse over the intersection, then pressed and released there.
    void Press(short x, short y) {
        CHeadlessScreen::Instance().MoveMouse(hosted->At(x, y));
        CClock::Advance(1000);
        CHeadlessScreen::Instance().Click(hosted->At(x, y));
    }
    // The opponent's stone, back once it has reached my board and the server's echo has reached the
    // opponent, so that the echo is not taken for my next move.
    void Theirs(short x, short y, short round) {
        const int mine = Count(MSG_MOVE);
        const int theirs = Received(MSG_MOVE);
        opponent->SendRecord(MSG_MOVE, Expected(MOVE_PLACE, 1, At(x, y), At(x, y), 2, round));
        ASSERT_TRUE(RunUntil([&] { return Count(MSG_MOVE) > mine && Received(MSG_MOVE) > theirs; }));
    }

    std::unique_ptr<CHostedBoard> hosted;
};

TEST_F(BoardAtServer, ClicksReachTheOpponentAsMovesWithTheirFields) {
    Start(SUBTYPE_FREE);
    EXPECT_EQ(Text(Click(7, 7, 5)), Text(Expected(MOVE_PLACE, 0, At(7, 7), At(7, 7), 5, 1)));
    EXPECT_FALSE(Board()->IsLocked()) << "the move came back";
    Theirs(8, 8, 1);
    EXPECT_EQ(Text(Click(3, 12, 9)), Text(Expected(MOVE_PLACE, 0, At(3, 12), At(3, 12), 9, 2)));
}

TEST_F(BoardAtServer, BlacksForbiddenClickReachesTheOpponentAsAForbiddenMove) {
    Start(0);
    const short far[][2] = {{0, 0}, {14, 0}, {0, 14}, {14, 14}};
    const short black[][2] = {{5, 7}, {6, 7}, {7, 5}, {7, 6}};
    for (short i = 0; i < 4; ++i) {
        EXPECT_EQ(Click(black[i][0], black[i][1]).m_nType, MOVE_PLACE);
        Theirs(far[i][0], far[i][1], static_cast<short>(i + 1));
    }
    EXPECT_EQ(Text(Click(7, 7)), Text(Expected(MOVE_FORBIDDEN, 0, At(7, 7), At(7, 7), 3, 5)));
}

TEST_F(BoardAtServer, TheFifthMovePairReachesTheOpponentWithBothPointsAndItsChoiceComesBack) {
    Start(SUBTYPE_FIFTH_MOVE);
    Click(7, 7);
    Theirs(7, 8, 1);
    Click(8, 8);
    Theirs(6, 6, 2);
    ASSERT_EQ(Diagram()->GetRound(), 3);
    Press(9, 9);
    Pump();
    EXPECT_TRUE(Board()->m_bPairStarted);
    EXPECT_FALSE(Board()->IsLocked()) << "the first of the pair is not sent";
    EXPECT_EQ(Text(Click(5, 5)), Text(Expected(MOVE_PLACE, 0, At(9, 9), At(5, 5), 3, 3)));

    // The opponent keeps (5, 5) and places its own stone.
    const int mine = Count(MSG_MOVE);
    opponent->SendRecord(MSG_MOVE, Expected(MOVE_PLACE, 1, At(9, 9), At(3, 3), 2, 3));
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_MOVE) > mine; }));
    CBasePoint kept(5, 5);
    CBasePoint removed(9, 9);
    CBasePoint placed(3, 3);
    CBasePiece piece;
    EXPECT_TRUE(Diagram()->HasPiece(&kept, &piece) && piece.GetColour() == 0);
    EXPECT_FALSE(Diagram()->HasPiece(&removed, nullptr));
    EXPECT_TRUE(Diagram()->HasPiece(&placed, &piece) && piece.GetColour() == 1);
    EXPECT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
}

}  // namespace
