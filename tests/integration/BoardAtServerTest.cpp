// Clicks on the table view's board, injected on the headless screen, played through the frame and the
// real table server to a scripted opponent: the moves' fields, whole games to five, a dropped line
// recovered, and a sealed game saved and resumed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ResumeRequest.h"
#include "table/GameRecord.h"
#include "table/ResumeManager.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/TableAtServer.h"
#include "ui/DialogTest.h"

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
        // Back at the board too, which unlocks.
        EXPECT_TRUE(RunUntil(
            [&] { return Count(MSG_MOVE) > mine && Received(MSG_MOVE) > theirs && !Board()->IsLocked(); }));
        return LastReceived<MoveRecord>(MSG_MOVE).value_or(MoveRecord{});
    }
    // The mouse over the intersection, then pressed and released there.
    void Press(short x, short y) {
        CHeadlessScreen::Instance().MoveMouse(hosted->At(x, y));
        CClock::Advance(1000);
        CHeadlessScreen::Instance().Click(hosted->At(x, y));
    }
    // The colour of the stone on my board, -1 for none.
    static int ColourAt(short x, short y) {
        CBasePoint point(x, y);
        CBasePiece piece;
        return Diagram()->HasPiece(&point, &piece) ? piece.GetColour() : -1;
    }

    // Clicked away, as the user does with the hints that come up over the board; their texts.
    std::vector<std::string> DismissHints() {
        std::vector<std::string> texts;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            if (dynamic_cast<CDialogTest*>(CWnd::FromHandlePermanent(hwnd)) != nullptr) {
                char text[256] = {};
                GetWindowText(GetDlgItem(hwnd, IDC_DLG_TEXT), text, sizeof text);
                texts.emplace_back(text);
                CRect rect;
                GetWindowRect(hwnd, &rect);
                CHeadlessScreen::Instance().Click(rect.CenterPoint());
            }
        }
        Pump();
        return texts;
    }
    // The opponent's stone, back once it has reached both sides.
    void Theirs(short x, short y, short round) {
        const int theirs = Received(MSG_MOVE);
        opponent->SendRecord(MSG_MOVE, Expected(MOVE_PLACE, 1, At(x, y), At(x, y), 2, round));
        CBasePoint at(x, y);
        // On my board, and echoed to the opponent.
        ASSERT_TRUE(RunUntil([&] { return Received(MSG_MOVE) > theirs && Diagram()->HasPiece(&at, nullptr); }));
    }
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
    EXPECT_EQ(DismissHints(),
              std::vector<std::string>{"这是第五手，请你连续下两个子，由对方确定您该保留某一个！"});
    Press(9, 9);
    Pump();
    EXPECT_TRUE(Board()->m_bPairStarted);
    EXPECT_FALSE(Board()->IsLocked()) << "the first of the pair is not sent";
    EXPECT_EQ(Text(Click(5, 5)), Text(Expected(MOVE_PLACE, 0, At(9, 9), At(5, 5), 3, 3)));

    // The opponent keeps (5, 5) and places its own stone.
    opponent->SendRecord(MSG_MOVE, Expected(MOVE_PLACE, 1, At(9, 9), At(3, 3), 2, 3));
    CBasePoint kept(5, 5);
    CBasePoint removed(9, 9);
    CBasePoint placed(3, 3);
    ASSERT_TRUE(RunUntil([&] { return Diagram()->HasPiece(&placed, nullptr); }));
    CBasePiece piece;
    EXPECT_TRUE(Diagram()->HasPiece(&kept, &piece) && piece.GetColour() == 0);
    EXPECT_FALSE(Diagram()->HasPiece(&removed, nullptr));
    EXPECT_TRUE(Diagram()->HasPiece(&placed, &piece) && piece.GetColour() == 1);
    EXPECT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
}

TEST_F(BoardAtServer, AGameToFiveEndsWithTheServersScoreInTheResultDialog) {
    Start(SUBTYPE_FREE);
    dialogs.Answer(ID_DLG_CLOSE);  // the scores
    for (short i = 0; i < 4; ++i) {
        Click(static_cast<short>(3 + i), 7);
        Theirs(static_cast<short>(3 + i), 9, static_cast<short>(i + 1));
    }
    Click(7, 7);
    // The opponent's copy of the result may arrive after my own new round.
    ASSERT_TRUE(RunUntil([&] {
        return Count(MSG_NEW_ROUND) == 2 && dialogs.Dialogs().size() == 1 && Received(MSG_GAME_RESULT) >= 1;
    }));

    // My board saw the five and reported it; the server's answer ended the game for both.
    EXPECT_EQ(Received(MSG_GAME_RESULT), 1);
    const auto result = LastReceived<GameResultBody>(MSG_GAME_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nHasWinner, 1);
    EXPECT_EQ(result->m_nWinnerSeat, kMySeat);
    EXPECT_EQ(result->m_nReason, 0);
    const auto score = LastPosted<GameScoreBody>(MSG_GAME_SCORE);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->m_nChange[kMySeat], 1);
    EXPECT_EQ(score->m_nScore[kMySeat], 101);
    EXPECT_EQ(Board()->m_nResultSeat, kOpponentSeat);
    EXPECT_TRUE(BoxTexts().empty()) << "a five needs no reason";
    EXPECT_EQ(Board()->m_vecMarkPoints,
              (std::vector<PointIndex>{At(7, 7), At(6, 7), At(5, 7), At(4, 7), At(3, 7)}));
    // The next round: the board's ready comes back and the bar marks my seat ready.
    ASSERT_TRUE(RunUntil([&] { return CSingletonGameParas::m_nGameState == GAMESTATE_READY; }));
}

TEST_F(BoardAtServer, ADroppedLineIsRecoveredToTheSamePositionAndPlayGoesOn) {
    Start(SUBTYPE_FREE);
    Click(7, 7);
    Theirs(8, 8, 1);
    Click(9, 9);
    Theirs(6, 6, 2);
    ASSERT_EQ(Board()->m_nMoveCount, 4);

    EXPECT_EQ(server->Command("drop 1001"), "ok");
    // Nothing tells the client: its watchdog finds the silence and reconnects.
    CClock::Advance(WATCHDOG_PERIOD);
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_RECOVER_DONE) == 1 && g_nClickLock == 1; }));

    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(8, 8), 1);
    EXPECT_EQ(ColourAt(9, 9), 0);
    EXPECT_EQ(ColourAt(6, 6), 1);
    EXPECT_EQ(Diagram()->m_mapPiece.size(), 4u);
    EXPECT_EQ(Board()->m_nMoveCount, 4);
    EXPECT_EQ(Diagram()->GetRound(), 3);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    EXPECT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
    EXPECT_FALSE(Board()->IsLocked());
    EXPECT_EQ(Text(Click(10, 10)), Text(Expected(MOVE_PLACE, 0, At(10, 10), At(10, 10), 3, 3)));
}

TEST_F(BoardAtServer, ASealedGameIsSavedAndTheServersResumeOfferIsAgreedAndReplayed) {
    Start(SUBTYPE_FREE);
    Click(7, 7);
    Theirs(8, 8, 1);
    Click(9, 9);

    // Sealed in my name; the opponent agrees, and my board keeps the game under the name I give.
    EXPECT_EQ(server->Command("seal 3 0 0"), "ok");
    ASSERT_TRUE(RunUntil([&] { return Received(MSG_SEAL_REQUEST) == 1; }));
    dialogs.AnswerName("周末的棋");
    opponent->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{kOpponentSeat, 2, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_NEW_ROUND) == 2 && Count(MSG_READY) == 3; }));
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    // The game is over; my ready in the next round may have been handled already.
    EXPECT_TRUE(CSingletonGameParas::m_nGameState == GAMESTATE_IDLE ||
                CSingletonGameParas::m_nGameState == GAMESTATE_READY)
        << CSingletonGameParas::m_nGameState;
    CResumeManager manager;
    ASSERT_TRUE(manager.LoadIndex());
    ASSERT_EQ(manager.GetEntries().size(), 1u);
    EXPECT_EQ(manager.GetEntries()[0].m_strGameName.str(), "周末的棋");
    EXPECT_TRUE(std::filesystem::exists(PathMap::ToNative(manager.GetEntries()[0].m_strRecordPath.str())));
    GameRecord saved;
    ASSERT_TRUE(manager.LoadGame(manager.GetEntries()[0], saved));
    EXPECT_EQ(saved.m_vecMoves.size(), 3u);

    // The server offers it in the opponent's name; I agree and both boards play it again.
    dialogs.Answer(ID_DLG_AGREE);
    EXPECT_EQ(server->Command("resume 3 1"), "ok");
    ASSERT_TRUE(RunUntil([&] { return ColourAt(9, 9) == 0 && Received(MSG_RESUME_ANSWER) == 1; }));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"White[1][me:0]请求续盘，你同意么？"});
    const auto answer = LastReceived<ResumeAnswerBody>(MSG_RESUME_ANSWER);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->m_nSeat, kMySeat);
    EXPECT_EQ(answer->m_nAgree, 1);
    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(8, 8), 1);
    EXPECT_EQ(Diagram()->m_mapPiece.size(), 3u);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr);
    EXPECT_EQ(CPlayerManager::GetInstance()->GetTurnSeat(), kOpponentSeat);
    // The server plays the sealed game on from where it stopped.
    Theirs(10, 10, 2);
    EXPECT_EQ(ColourAt(10, 10), 1);
    EXPECT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
}

}  // namespace
