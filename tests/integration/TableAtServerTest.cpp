/*
 * Drives the frame and its windows against the real table server process, with a scripted opponent
 * on a connection of its own. The tests log in, seat the opponent and, where play is needed, start
 * the game; then they follow a message from one side through the server to the other. Checks look
 * both at what was delivered to the frame's windows and at what the opponent received, because a
 * relayed message has to reach both. Time is moved by hand through the clock, and dialog answers
 * are queued before the event that opens the dialog.
 */
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "net/MainFrame.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MoveRecord.h"
#include "platform/base/Clock.h"
#include "tests/support/TableAtServer.h"

namespace {

// Takes the point already packed, such as 707, and uses it for both ends of the move because a
// placed stone has no origin.
MoveRecord Stone(short side, int at, short usedTime, short round) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = at;
    move.m_nTo = at;
    move.m_nUsedTime = usedTime;
    move.m_nRound = round;
    return move;
}

// Compares the records field by field, so a move that came through the server or out of a recovery
// matches only if side, point, used time and round all survived.
bool SameMove(const MoveRecord& a, const MoveRecord& b) {
    return a.m_nType == b.m_nType && a.m_nSide == b.m_nSide && a.m_nKind == b.m_nKind &&
           a.m_nFrom == b.m_nFrom && a.m_nTo == b.m_nTo && a.m_nUsedTime == b.m_nUsedTime &&
           a.m_nRound == b.m_nRound;
}

// Looks for the part anywhere in any line shown so far, so a text is found behind a speaker's name
// too. Without a chat control it returns false, which lets a wait poll it early. Older lines match
// as well, so a test that needs a fresh line has to clear the list first.
bool ShownLine(const std::string& part) {
    const CFakeChatControl* chat = CFakeChatControl::Last();
    if (chat == nullptr) {
        return false;
    }
    const auto& lines = chat->lines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.find(part) != std::string::npos; });
}

using FrameAtServer = TableAtServer;

TEST_F(FrameAtServer, LoginPostsTheAnswersInTheServersOrderAndTheOpponentsArrivalAfter) {
    LogIn();
    EXPECT_EQ(TypesFrom(0), (std::vector<std::int16_t>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                                       MSG_SEQUENCE_SYNC}));
    EXPECT_EQ(CSingletonGameParas::m_nMyRole, PERSONSTATUS_SEATED);
    EXPECT_TRUE(g_bSequenceSynced);
    ASSERT_NE(CPlayerManager::GetInstance()->GetMe(), nullptr);
    EXPECT_STREQ(CPlayerManager::GetInstance()->GetMe()->username, "black");

    // Marks the end of what has been delivered, so that the comparison below covers only the
    // messages caused by the opponent's arrival.
    const std::size_t before = delivered.size();
    SeatOpponent();
    EXPECT_EQ(TypesFrom(before), (std::vector<std::int16_t>{MSG_PLAYER_INFO, MSG_NEW_ROUND, MSG_READY}));
    const PlayerInfo* pOpponent = CPlayerManager::GetInstance()->GetPlayerBySeat(kOpponentSeat);
    ASSERT_NE(pOpponent, nullptr);
    EXPECT_EQ(pOpponent->id, kOpponent);
    EXPECT_STREQ(pOpponent->nickname, "White");
    EXPECT_FALSE(frame->m_bClosing);
}

TEST_F(FrameAtServer, SilentServerIsLeftByTheWatchdogAndTheReturnRecoversTheGameAndTakesMovesAgain) {
    LogIn();
    SeatOpponent();
    StartGame();
    const MoveRecord first = Stone(0, 707, 4, 1);
    SendMine(MSG_MOVE, first);
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_MOVE) == 1 && Received(MSG_MOVE) == 1; }));

    // Nothing more comes from the server: the keep-alive goes unanswered and the watchdog reconnects.
    server->Signal(SIGSTOP);
    const std::size_t before = delivered.size();
    CClock::Advance(WATCHDOG_PERIOD);
    ASSERT_TRUE(RunUntil([&] { return ShownLine("正在断线重连"); }));
    // The kernel completes a handshake for a listening socket even while its process is stopped.
    // The new connection therefore comes up although the server handles nothing yet, and no
    // message may have been delivered by then.
    ASSERT_TRUE(RunUntil([&] { return CSingletonGameParas::m_bConnectionLost == 0; }));
    EXPECT_EQ(delivered.size(), before);
    server->Signal(SIGCONT);

    // The return is complete when the recovery's end was delivered, the click lock is back at 1
    // and the last enter message the opponent received names me. The optional is tested before it
    // is read, since it is empty until such a message has come.
    ASSERT_TRUE(RunUntil([&] {
        const auto enter = LastReceived<UserEnterBody>(MSG_USER_ENTER);
        return g_nClickLock == 1 && Count(MSG_RECOVER_DONE) == 1 && enter &&
               enter->m_nUserId == static_cast<std::int32_t>(kMe);
    }));
    EXPECT_EQ(TypesFrom(before),
              (std::vector<std::int16_t>{MSG_LOGIN_RESULT, MSG_USER_ENTER, MSG_TABLE_PLAYERS,
                                         MSG_SEQUENCE_SYNC, MSG_RECOVER_TABLE, MSG_RECOVER_CONFIG,
                                         MSG_RECOVER_GAME, MSG_RECOVER_MOVES, MSG_MOVE, MSG_RECOVER_DONE}));
    const auto game = LastPosted<RecoverGameBody>(MSG_RECOVER_GAME);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->m_nFirstSeat, kMySeat);
    EXPECT_EQ(game->m_nMoveCount, 1);
    EXPECT_EQ(game->m_nTotalTime, 600);
    // One stone was played before the silence, so the body can be read as a single move record.
    const auto moves = LastPosted<MoveRecord>(MSG_RECOVER_MOVES);
    ASSERT_TRUE(moves.has_value());
    EXPECT_TRUE(SameMove(*moves, first));
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    EXPECT_EQ(g_nClickLock, 1);

    // Both sides play on: the server takes the new connection's numbering.
    opponent->SendRecord(MSG_MOVE, Stone(1, 708, 2, 1));
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_MOVE) == 2; }));
    const MoveRecord second = Stone(0, 709, 3, 2);
    SendMine(MSG_MOVE, second);
    // The opponent has by then received three moves: my first, its own 708 sent back by the
    // server, and my second at 709.
    ASSERT_TRUE(RunUntil([&] { return Received(MSG_MOVE) == 3; }));
    const auto relayed = LastReceived<MoveRecord>(MSG_MOVE);
    ASSERT_TRUE(relayed.has_value());
    EXPECT_TRUE(SameMove(*relayed, second));
    // The reconnect must leave exactly one watchdog timer running; a second entry would mean that
    // the timer was started again without the old one being stopped.
    EXPECT_EQ(std::count(frame->timers.begin(), frame->timers.end(), WATCHDOG_TIMER), 1);
    EXPECT_FALSE(frame->m_bClosing);
}

TEST_F(FrameAtServer, OpponentsResignationEndsTheGameAndItsLeaveKeepsTheTableOpen) {
    LogIn();
    SeatOpponent();
    StartGame();
    const std::size_t before = delivered.size();
    dialogs.Answer(ID_DLG_CLOSE);  // the scores
    // The resigning side names the result itself: its own seat, the other seat as winner, and 8 as
    // the reason that goes with a resignation.
    GameResultBody resign;
    resign.m_nSeat = kOpponentSeat;
    resign.m_nHasWinner = 1;
    resign.m_nWinnerSeat = kMySeat;
    resign.m_nReason = 8;
    opponent->SendRecord(MSG_GAME_RESULT, resign);
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_NEW_ROUND) == 2; }));
    EXPECT_EQ(TypesFrom(before), (std::vector<std::int16_t>{MSG_GAME_RESULT, MSG_GAME_SCORE, MSG_NEW_ROUND}));
    const auto result = LastPosted<GameResultBody>(MSG_GAME_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nWinnerSeat, kMySeat);
    EXPECT_EQ(result->m_nReason, 8);
    const auto score = LastPosted<GameScoreBody>(MSG_GAME_SCORE);
    ASSERT_TRUE(score.has_value());
    // The changes are indexed by seat, and the winner gains the one point that the loser gives up.
    EXPECT_EQ(score->m_nChange[kMySeat], 1);
    EXPECT_EQ(score->m_nChange[kOpponentSeat], -1);
    ASSERT_TRUE(RunUntil([&] { return dialogs.Dialogs().size() == 1; }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"White[white]中途认输！"});
    // The new round: the board's ready comes back and the bar marks my seat ready.
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_READY) == 3; }));
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_READY);

    PlayerQuitBody quit;
    quit.m_nUserId = static_cast<std::int32_t>(kOpponent);
    quit.m_nSeat = kOpponentSeat;
    quit.m_nReason = 0;
    opponent->SendRecord(MSG_PLAYER_QUIT, quit);
    // Both conditions are needed: the leave has to reach my frame, and the server has to close the
    // connection of the player who quit.
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_USER_LEAVE) == 1 && opponent->IsClosed(); }));
    const auto leave = LastPosted<UserLeaveBody>(MSG_USER_LEAVE);
    ASSERT_TRUE(leave.has_value());
    EXPECT_EQ(leave->m_nUserId, static_cast<std::int32_t>(kOpponent));
    EXPECT_EQ(leave->m_nSeatNo, kOpponentSeat);
    EXPECT_EQ(leave->m_nWatchNo, -1);
    EXPECT_FALSE(frame->m_bClosing);
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
}

TEST_F(FrameAtServer, TimeOverClaimOfThePlayerToMoveEndsTheGameOnceForBothSides) {
    LogIn();
    SeatOpponent();
    StartGame();
    dialogs.Answer(ID_DLG_CLOSE);  // the scores
    CPlayerTimeControl* clock = CPlayerTimeControl::GetInstance();
    ASSERT_EQ(clock->GetTotalTime(), 600);
    ASSERT_EQ(clock->GetCountdown(), 30);
    // The limit is total time plus countdown, 600 + 30 = 630. Exactly 630 is still in time, and
    // 631 is the first value that claims.
    clock->SetElapsed(630);
    EXPECT_FALSE(clock->CheckTimeout());
    // Each tick claims again until the claim's answer has come back.
    clock->SetElapsed(631);
    EXPECT_TRUE(clock->CheckTimeout());
    EXPECT_TRUE(clock->CheckTimeout());
    EXPECT_TRUE(clock->CheckTimeout());
    // The chat line serves as a marker. It is sent after the three claims on the same ordered
    // connection, so once it has come back the server has dealt with all of them. The counts of 1
    // below then mean that the repeated claims had no effect, not that their answers are still on
    // the way.
    SendChat("after the claims");
    ASSERT_TRUE(RunUntil([&] { return Received(MSG_CHAT) == 1 && Count(MSG_CHAT) == 1; }));

    EXPECT_EQ(Received(MSG_TIME_OVER), 1);
    const auto over = LastReceived<TimeOverBody>(MSG_TIME_OVER);
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->m_nSeat, kMySeat);
    EXPECT_EQ(Received(MSG_GAME_RESULT), 1);
    const auto result = LastReceived<GameResultBody>(MSG_GAME_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nHasWinner, 1);
    EXPECT_EQ(result->m_nWinnerSeat, kOpponentSeat);
    EXPECT_EQ(result->m_nReason, 7);
    EXPECT_EQ(Received(MSG_NEW_ROUND), 2);
    EXPECT_EQ(Count(MSG_TIME_OVER), 1);
    EXPECT_EQ(Count(MSG_GAME_RESULT), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Black[black]超时判输！"});

    // Once the game has left play the clock claims nothing.
    EXPECT_NE(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    // The elapsed time is still 631, over the limit, so it is the game state alone that holds the
    // claim back.
    EXPECT_FALSE(clock->CheckTimeout());
}

TEST_F(FrameAtServer, ChatPanelAndTheOpponentExchangeLinesThroughTheServer) {
    LogIn();
    SeatOpponent();
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    // Lines from the login and the opponent's arrival are dropped, so the sizes of 1 and 2 checked
    // below count only this conversation.
    chat->lines.clear();

    // Typed into the panel: the opponent gets it behind my name, and the panel shows it when it comes back.
    ChatFont style;
    style.m_crColor = RGB(0, 0, 160);
    chat->RaiseSendLine(style, "你好");
    // Waits for both ends, because the line reaches the opponent and my panel over separate
    // connections and either may be first.
    ASSERT_TRUE(RunUntil([&] { return Received(MSG_CHAT) == 1 && ShownLine("你好"); }));
    const auto mine = LastReceived<ChatBody>(MSG_CHAT);
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->m_strText, "Black(black)说：你好");
    EXPECT_EQ(mine->m_head.m_nUserId, static_cast<std::int32_t>(kMe));
    EXPECT_EQ(mine->m_head.m_crColor, RGB(0, 0, 160));
    ASSERT_EQ(chat->lines.size(), 1u);
    EXPECT_EQ(chat->lines[0].text, "Black(black)说：你好");
    EXPECT_EQ(chat->lines[0].style.m_crColor, RGB(0, 0, 160));

    // The opponent's line shows in the panel as it was sent.
    ChatBody theirs;
    theirs.m_head.m_nUserId = static_cast<std::int32_t>(kOpponent);
    theirs.m_head.m_nSeatNo = kOpponentSeat;
    theirs.m_head.m_nWatchNo = -1;
    theirs.m_head.m_crColor = RGB(160, 0, 0);
    theirs.m_head.m_nSize = 11;
    theirs.m_strText = "White(white)说：下一盘吧";
    opponent->Send(MSG_CHAT, BodyOf(theirs));
    ASSERT_TRUE(RunUntil([&] { return ShownLine("下一盘吧"); }));
    ASSERT_EQ(chat->lines.size(), 2u);
    EXPECT_EQ(chat->lines[1].text, "White(white)说：下一盘吧");
    EXPECT_EQ(chat->lines[1].style.m_nUserId, static_cast<std::int32_t>(kOpponent));
    EXPECT_EQ(chat->lines[1].style.m_crColor, RGB(160, 0, 0));
    EXPECT_EQ(chat->lines[1].style.m_nSize, 11);
    // The line carries the opponent's user id, so the panel must not mark it as my own.
    EXPECT_EQ(chat->lines[1].own, 0);
}

}  // namespace
