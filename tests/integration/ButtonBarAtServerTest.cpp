// The game buttons of the table view's bar at a table of the real table server, pressed on the
// headless screen, with a scripted opponent.
#include <functional>
#include <set>

#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/TableAtServer.h"
#include "table/MainView.h"
#include "ui/ButtonBoardImp.h"

namespace {

using Bar = CButtonBoard;
using Ids = std::set<int>;

// The point is packed as x * 100 + y, so x 4 and y 1 give 401. A placed stone has no origin, and
// both ends of the move hold the same point. The used time is fixed at 1, which keeps the clock
// out of the test.
MoveRecord Stone(short side, short x, short y, short round) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = x * 100 + y;
    move.m_nTo = move.m_nFrom;
    move.m_nUsedTime = 1;
    move.m_nRound = round;
    return move;
}

class ButtonBarAtServer : public TableAtServer {
protected:
    // The fixture's listener sees a message after the bar: the bar has handled what was awaited.
    bool RunUntilBarHasIt(const std::function<bool()>& done) {
        // The result is kept before the extra pump, so a wait that failed still returns false
        // whatever the pump delivers.
        const bool ok = RunUntil(done);
        Pump();
        return ok;
    }

    CButtonBoard& TheBar() const { return *frame->m_wndView.GetButtonImp()->m_pBoard; }
    // Reads the flag of each button on the board, not the painted picture. The ids go into an
    // ordered set, so a test can compare the whole bar with a literal in whatever order it lists
    // them, and one button too many fails as surely as one missing.
    Ids Enabled() const {
        Ids ids;
        for (const auto& [nId, pButton] : TheBar().GetButtons()) {
            if (pButton->m_bEnabled) {
                ids.insert(nId);
            }
        }
        return ids;
    }
    // Clicks the centre of the button's window in screen coordinates, so the press takes the way
    // of a real mouse click instead of calling a handler. The id must belong to a button that has
    // a viewer, because the pointer is used unchecked.
    void Press(int nId) {
        CRect rect;
        TheBar().GetViewer(nId)->GetWindowRect(&rect);
        CHeadlessScreen::Instance().Click(rect.CenterPoint());
    }
};

TEST_F(ButtonBarAtServer, ReadyStartMovesAndMyResignationSwitchTheButtons) {
    LogIn();
    SeatOpponent();
    EXPECT_EQ(Enabled(), Ids{}) << "a new round";

    SendMine(MSG_READY, ReadyBody{kMySeat, 1});
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_READY) == 1; }));
    EXPECT_EQ(Enabled(), Ids{}) << "one seat ready";
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_READY);
    opponent->SendRecord(MSG_READY, ReadyBody{kOpponentSeat, 1});
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_READY) == 2; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TIME, Bar::ID_SWAP, Bar::ID_START}));

    Press(Bar::ID_START);
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_START) == 1 && Received(MSG_START) == 1; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TIME, Bar::ID_SWAP})) << "my start came back";
    opponent->SendRecord(MSG_START, StartBody{kOpponentSeat, 1});
    ASSERT_TRUE(
        RunUntilBarHasIt([&] { return Count(MSG_GAME_START) == 1 && Received(MSG_GAME_START) == 1; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_SAVE, Bar::ID_RECORD}));

    // Five stones each, far apart; my fifth raises the round counter to 6.
    for (short n = 1; n <= 5; ++n) {
        // Stones lie two columns apart, mine in row 1 and the opponent's in row 8, so no five can
        // form and end the game early. Waiting for every move keeps the turns in order: for n = 3
        // my stone is 601 and makes the count 5, then 608 makes it 6.
        SendMine(MSG_MOVE, Stone(0, static_cast<short>(2 * n), 1, n));
        ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_MOVE) == 2 * n - 1; }));
        EXPECT_EQ(Enabled().count(Bar::ID_PASS), 0u) << "my move " << n;
        opponent->SendRecord(MSG_MOVE, Stone(1, static_cast<short>(2 * n), 8, n));
        ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_MOVE) == 2 * n; }));
    }
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TAKEBACK, Bar::ID_RESIGN, Bar::ID_DRAW, Bar::ID_SAVE, Bar::ID_RECORD,
                              Bar::ID_PASS}));

    // Both answers are queued before the press, since the confirmation and the result dialog come
    // up while the resignation is being handled.
    boxes.Answer(IDYES);
    dialogs.Answer(ID_DLG_CLOSE);  // the result the board shows with the score
    Press(Bar::ID_RESIGN);
    // The first new round came when the opponent was seated, so the second one shows that the
    // server has finished this game.
    ASSERT_TRUE(
        RunUntilBarHasIt([&] { return Count(MSG_NEW_ROUND) == 2 && Received(MSG_GAME_RESULT) == 1; }));
    const auto result = LastReceived<GameResultBody>(MSG_GAME_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nSeat, kMySeat);
    EXPECT_EQ(result->m_nWinnerSeat, kOpponentSeat);
    EXPECT_EQ(result->m_nReason, 8);
    EXPECT_EQ(Enabled(), Ids{}) << "the next round";
    EXPECT_EQ(SavedRecords().size(), 1u) << "saved as the setting says";
}

}  // namespace
