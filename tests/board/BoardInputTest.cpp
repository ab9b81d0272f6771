// The mouse on the playing board: the test of the intersection under it, the click that sends a
// checked move through the recording socket control, the guards, Black's forbidden moves, the review
// mode's two sides and the two clicks of the fifth move from both sides.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "board/SingletonBoardFactory.h"
#include "model/GobangDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/sound/SoundRecorder.h"
#include "table/PlayerTimeControl.h"
#include "tests/net/NetTest.h"
#include "tests/support/ViewBoard.h"
#include "tests/support/StubBoard.h"

namespace {

constexpr std::uint32_t kMe = 11;
constexpr std::uint32_t kOther = 12;
// SetUp puts this value on the time control and Move writes it into the expected records, so a
// sent move must carry the elapsed time of the clock.
constexpr short kElapsed = 7;

// Builds the record a click is expected to send. For a single stone from and to are the same
// point; on the fifth move they differ, as the two points offered or as the stone removed and the
// stone placed.
MoveRecord Move(short side, int from, int to, short round, short type = MOVE_PLACE) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = from;
    move.m_nTo = to;
    move.m_nUsedTime = kElapsed;
    move.m_nRound = round;
    return move;
}

// Compares all seven fields as one string, so a failed expectation prints both moves in readable
// form.
std::string Text(const MoveRecord& m) {
    return std::to_string(m.m_nType) + " side " + std::to_string(m.m_nSide) + " kind " +
           std::to_string(m.m_nKind) + " " + std::to_string(m.m_nFrom) + "->" + std::to_string(m.m_nTo) +
           " used " + std::to_string(m.m_nUsedTime) + " round " + std::to_string(m.m_nRound);
}

// Hosts a real playing board in a frame with two seated players, me on seat 0, and a socket
// control that records what is sent. Tests drive it with mouse input at screen pixels and read the
// result from the board, the diagram, the cursor and the sent bytes.
class BoardInput : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // These are process-wide statics that other tests share, so their values are kept here
        // before being overwritten and put back in TearDown.
        m_saved = Saved{CSingletonGameParas::m_nGameType,
                        CSingletonGameParas::m_nSubType,
                        CSingletonGameParas::m_bSwapped,
                        CSingletonGameParas::m_nFirstSeat,
                        g_nClickLock,
                        g_bSound};
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_bSwapped = false;
        // 1 is the ordinary value under which clicks are taken; the tests use 2 for a table being
        // restored.
        g_nClickLock = 1;
        g_bSound = true;
        hosted = std::make_unique<CViewBoard>();
        ReopenFrame();
        frame->ActivateFrame();
        Pump();
        AddMe(kMe, 0);
        AddPerson(kOther, 1, PERSONSTATUS_SEATED, "white", "White");
        SetMyOrder(0);
        Connect();
        // The state and the clock are set once the players are seated and the connection is up,
        // and the diagram is emptied last, so each test starts in a running game on an empty board
        // with round 1 and my turn.
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CPlayerTimeControl::GetInstance()->SetElapsed(kElapsed);
        Diagram()->Reset();
        Pump();
    }

    void TearDown() override {
        // The hosted board goes before the base fixture takes down what it was built on.
        hosted.reset();
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        CSingletonGameParas::m_nSubType = m_saved.subType;
        CSingletonGameParas::m_bSwapped = m_saved.swapped;
        CSingletonGameParas::m_nFirstSeat = m_saved.firstSeat;
        g_nClickLock = m_saved.clickLock;
        g_bSound = m_saved.sound;
        NetTest::TearDown();
    }

    // Seat 0 (mine) gets that play order; my turn.
    static void SetMyOrder(short order) {
        CPlayerManager* players = CPlayerManager::GetInstance();
        // The start seat receives play order 0. Starting from seat 0 makes me order 0, and
        // starting from seat 1 leaves me order 1. The turn is then set to my seat in both cases,
        // so a test that wants another turn must set it after this call.
        players->SetStartSeat(order == 0 ? 0 : 1);
        players->AssignPlayOrder(0);
        players->SetTurnSeat(0);
    }

    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }
    CBaseBoard& Board() const { return hosted->Board(); }

    void Hover(short x, short y) { HoverPixel(hosted->At(x, y)); }
    // The pump handles the queued mouse move, so the flag, the cross and the cursor are up to date
    // on return.
    void HoverPixel(CPoint screen) {
        CHeadlessScreen::Instance().MoveMouse(screen);
        Pump();
    }
    // Far enough from the last press to be no double click.
    void Click(short x, short y) { ClickPixel(hosted->At(x, y)); }
    void ClickPixel(CPoint screen) {
        CClock::Advance(1000);
        CHeadlessScreen::Instance().Click(screen);
        Pump();
    }
    // The click relies on the valid flag and the tested point that the hover leaves behind. Tests
    // of a stale flag therefore call Hover and Click separately, on different points.
    void Play(short x, short y) {
        Hover(x, y);
        Click(x, y);
    }
    // A pixel beside the grid, inside the board window.
    CPoint OffTheGrid() const {
        CRect rect;
        Board().GetWindowRect(&rect);
        // The right and bottom edges of a window rectangle lie just outside the window, so
        // stepping back by 2 stays inside it.
        return CPoint(rect.right - 2, rect.bottom - 2);
    }

    // Asks for the cursor really in force, not for the board's record of the cross points. The two
    // can differ: the first stone of a fifth-move offer marks a cross point but keeps the arrow.
    bool Cross() const { return GetCursor() == Board().m_hCrossCursor; }
    // No intersection tested, no flag.
    void Forget() {
        Board().SetValidFlag(FALSE);
        // Index -1 gives a point off the board, so the next hover cannot be taken for one on the
        // point tested before.
        Board().m_ptMoveFrom = PointFromIndex(-1);
    }

    // The moves sent so far, in host order.
    std::vector<MoveRecord> Sent() const {
        std::vector<MoveRecord> moves;
        // Only whole move messages count. Other message types are passed over, and so is a body
        // that cannot be read as a MoveRecord.
        for (const SentMessage& m : ReadSent(socket->sent)) {
            if (m.nType == MSG_MOVE) {
                if (auto move =
                        ReadBody<MoveRecord>(static_cast<std::int64_t>(m.body.size()), m.body.data())) {
                    moves.push_back(*move);
                }
            }
        }
        return moves;
    }
    // Looped back in review mode.
    std::vector<MoveRecord> LoopedBack() const {
        // In review mode the board's moves reach the table's windows and not the socket, so they
        // are read from what the listener window received.
        std::vector<MoveRecord> moves;
        for (const Delivered& d : delivered) {
            if (d.nType == MSG_MOVE) {
                moves.push_back(
                    *ReadBody<MoveRecord>(static_cast<std::int64_t>(d.body.size()), d.body.data()));
            }
        }
        return moves;
    }

    static bool StoneAt(CBaseDiagram* diagram, short x, short y, short colour) {
        CBasePoint point(x, y);
        CBasePiece piece;
        // HasPiece fills the piece only when it finds one, so the colour is compared after the
        // lookup has succeeded.
        return diagram->HasPiece(&point, &piece) && piece.GetColour() == colour;
    }
    static bool Empty(CBaseDiagram* diagram, short x, short y) {
        CBasePoint point(x, y);
        return !diagram->HasPiece(&point, nullptr);
    }
    static int At(short x, short y) { return CBasePoint(x, y).GetIndex(); }

    std::unique_ptr<CViewBoard> hosted;

private:
    struct Saved {
        short gameType, subType;
        bool swapped;
        short firstSeat, clickLock;
        bool sound;
    };
    Saved m_saved{};
};

TEST_F(BoardInput, HoverThenClickSendsTheMoveAndLocksTheBoard) {
    CSoundRecorder heard;
    Hover(7, 7);
    EXPECT_TRUE(Board().GetValidFlag());
    EXPECT_TRUE(Cross());
    EXPECT_EQ(Board().m_vecCrossPoints, std::vector<PointIndex>{At(7, 7)});
    Click(7, 7);
    const std::vector<MoveRecord> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // For a single stone the record names the same point twice. Side 0 is my play order and round
    // 1 the diagram's counter on an empty board.
    EXPECT_EQ(Text(sent[0]), Text(Move(0, At(7, 7), At(7, 7), 1)));
    EXPECT_TRUE(Board().IsLocked());
    EXPECT_FALSE(Board().GetValidFlag());
    EXPECT_FALSE(Cross());
    // Neither sound nor stone may appear here, since the move only counts once it has come back;
    // showing them now would give them twice.
    EXPECT_TRUE(heard.Ids().empty()) << "the move's sound comes with its return";
    EXPECT_TRUE(Empty(Diagram(), 7, 7)) << "the stone comes with its return";

    // Locked until the move comes back: the click sound, nothing else.
    Play(8, 8);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(heard.Ids(), std::vector<int>{WAVE_BOARD_CLICK});

    // Unlocked: an occupied point is refused by the rule, a free one taken; the round counts on.
    Board().SetLocked(FALSE);
    Diagram()->DoMoveRecord(&sent[0], &Board());
    Diagram()->IncRound();
    // The hover on an occupied point clears the flag, so the click that follows has nothing to
    // send.
    Play(7, 7);
    EXPECT_FALSE(Board().GetValidFlag());
    EXPECT_FALSE(Cross());
    EXPECT_EQ(Sent().size(), 1u);
    Play(3, 4);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Text(Sent()[1]), Text(Move(0, At(3, 4), At(3, 4), 2)));
}

TEST_F(BoardInput, WithoutLeaveToPlayTheMouseTestsNothingAndAStaleFlagSendsNothing) {
    struct Case {
        const char* name;
        std::function<void(CBaseBoard&)> apply;
    } cases[] = {
        {"game over", [](CBaseBoard&) { CSingletonGameParas::m_nGameState = GAMESTATE_OVER; }},
        {"table being restored", [](CBaseBoard&) { g_nClickLock = 2; }},
        {"watcher", [](CBaseBoard&) { CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING; }},
        {"connection lost", [](CBaseBoard&) { CSingletonGameParas::m_bConnectionLost = 1; }},
        {"the opponent's turn", [](CBaseBoard&) { CPlayerManager::GetInstance()->SetTurnSeat(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores every condition that an entry can take away, so that each case fails through
        // its own change alone.
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        CSingletonGameParas::m_bConnectionLost = 0;
        CPlayerManager::GetInstance()->SetTurnSeat(0);
        g_nClickLock = 1;
        Forget();
        // The flag has to be set while play is still allowed. That makes it stale once the
        // condition is gone.
        Hover(5, 5);
        ASSERT_TRUE(Board().GetValidFlag());
        c.apply(Board());

        CSoundRecorder heard;
        Hover(6, 6);
        EXPECT_FALSE(Cross());
        EXPECT_TRUE(Board().GetValidFlag()) << "the flag is left as it was";
        // One click falls on a point that was never accepted and one on the point the stale flag
        // belongs to. Both are answered with the click sound, and neither may send or lock, so the
        // click has to check the leave to play again and not trust the flag.
        Click(6, 6);
        Click(5, 5);
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(Board().IsLocked());
        EXPECT_EQ(heard.Ids(), (std::vector<int>{WAVE_BOARD_CLICK, WAVE_BOARD_CLICK}));
    }
}

TEST_F(BoardInput, OffTheGridTheFlagAndCrossGoAndTheClickIsSilent) {
    Hover(4, 4);
    ASSERT_TRUE(Board().GetValidFlag());
    CSoundRecorder heard;
    // Leaving the grid must clear the flag as well as the cross, otherwise a click beside the
    // board would send the last intersection tested.
    HoverPixel(OffTheGrid());
    EXPECT_FALSE(Board().GetValidFlag());
    EXPECT_TRUE(Board().m_vecCrossPoints.empty());
    EXPECT_FALSE(Cross());
    ClickPixel(OffTheGrid());
    EXPECT_TRUE(heard.Ids().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoardInput, BeforeTheGameAClickShowsTheNoticeAndSendsNothingEvenWithAStaleFlag) {
    for (short state : {GAMESTATE_IDLE, GAMESTATE_READY}) {
        for (bool stale : {false, true}) {
            SCOPED_TRACE(testing::Message() << "state " << state << ", stale flag " << stale);
            // The hover only sets the flag in a running game, so the state is switched to playing
            // for it and to the state under test afterwards.
            CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
            Forget();
            if (stale) {
                Hover(9, 9);
                ASSERT_TRUE(Board().GetValidFlag());
            }
            CSingletonGameParas::m_nGameState = state;
            CSoundRecorder heard;
            // The answer is queued before the click, because the notice is a modal dialog that
            // runs inside the click and would otherwise wait for one.
            dialogs.Answer(ID_DLG_CLOSE);
            Play(9, 9);
            EXPECT_TRUE(Sent().empty());
            EXPECT_FALSE(Board().IsLocked());
            ASSERT_FALSE(heard.Ids().empty());
            // Only the first sound is pinned down: the click is heard before the notice.
            EXPECT_EQ(heard.Ids()[0], WAVE_BOARD_CLICK);
            ASSERT_FALSE(dialogs.Texts().empty());
            EXPECT_EQ(dialogs.Texts().back(), "请按“开始”按钮进行游戏！");
            // The notice must have closed again and left no dialog behind.
            EXPECT_TRUE(CSkinnedDialogQueue::OpenDialogs().empty());
        }
    }
}

TEST_F(BoardInput, BlacksForbiddenMoveIsSentMarkedOnlyUnderTheForbiddingVariants) {
    struct Case {
        short subType;
        short myOrder;
        short review;
        // In review mode: the seat to move.
        short turnSeat;
        short type;
        short side;
    } cases[] = {
        {0, 0, 0, 0, MOVE_FORBIDDEN, 0},
        {SUBTYPE_FIFTH_MOVE, 0, 0, 0, MOVE_FORBIDDEN, 0},
        {SUBTYPE_FREE, 0, 0, 0, MOVE_PLACE, 0},
        {0, 1, 0, 0, MOVE_PLACE, 1},
        // The side of the move being built decides: White's stone is no forbidden Black one.
        {0, 0, 1, 1, MOVE_PLACE, 1},
        {0, 0, 1, 0, MOVE_FORBIDDEN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "subtype " << c.subType << ", my order " << c.myOrder
                                        << ", review " << c.review << ", turn seat " << c.turnSeat);
        // The rows share one board, so the sent bytes, the looped-back messages, the stones and
        // the lock of the row before are cleared first.
        socket->sent.clear();
        delivered.clear();
        Diagram()->Reset();
        Board().SetLocked(FALSE);
        CSingletonGameParas::m_nSubType = c.subType;
        CSingletonGameParas::m_nReviewMode = c.review;
        SetMyOrder(c.myOrder);
        // This must follow SetMyOrder, which always gives the turn to seat 0 and would undo the
        // row's seat.
        CPlayerManager::GetInstance()->SetTurnSeat(c.turnSeat);
        // The listener is needed only in review rows and is destroyed at the end of each one, so
        // that no window from an earlier row collects the moves of the next.
        HWND listener = c.review != 0 ? Listener() : nullptr;
        // Two threes of Black meet on (7, 7).
        for (auto [x, y] : {std::pair{5, 7}, {6, 7}, {7, 5}, {7, 6}}) {
            CBasePoint point(static_cast<short>(x), static_cast<short>(y));
            Diagram()->AddPiece(1, 0, &point, &point, true);
        }
        Play(7, 7);
        Pump();
        const std::vector<MoveRecord> moves = c.review != 0 ? LoopedBack() : Sent();
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].m_nType, c.type);
        EXPECT_EQ(moves[0].m_nSide, c.side);
        if (listener != nullptr) {
            DestroyWindow(listener);
        }
        Forget();
    }
}

TEST_F(BoardInput, ReviewModePlaysBothColoursFromOneWindow) {
    CSingletonGameParas::m_nReviewMode = 1;
    Listener();
    CPlayerManager* players = CPlayerManager::GetInstance();
    Play(7, 7);
    Pump();
    // Lock and turn are set by hand, so the second click does not depend on what became of the
    // looped-back move.
    Board().SetLocked(FALSE);
    players->SetTurnSeat(1);
    Play(8, 8);
    Pump();
    const std::vector<MoveRecord> moves = LoopedBack();
    ASSERT_EQ(moves.size(), 2u);
    // The side follows the seat to move, not my own play order, which stays 0 for both clicks.
    EXPECT_EQ(moves[0].m_nSide, 0);
    EXPECT_EQ(moves[1].m_nSide, 1);
    // Review mode must keep its moves off the connection.
    EXPECT_TRUE(socket->sent.empty());
}

// Plays up to the fifth stone under the variant in which Black offers two points and White removes
// one of them. Arrive and Opening bring returned moves to a diagram, so that the offerer's and the
// chooser's clients can be followed side by side in one test.
class FifthMove : public BoardInput {
protected:
    void SetUp() override {
        BoardInput::SetUp();
        // Set after the base SetUp, which chooses the free variant.
        CSingletonGameParas::m_nSubType = SUBTYPE_FIFTH_MOVE;
    }

    // A move as it comes back, applied as the board applies it on the client of that play order.
    void Arrive(CBaseDiagram* diagram, CModelBoard* board, const MoveRecord& move, short myOrder) {
        diagram->DoMoveRecord(&move, board);
        // A client counts a round when its own move returns, so the same record raises the counter
        // on one client and leaves it on the other.
        if (move.m_nSide == myOrder) {
            diagram->IncRound();
        }
        // Lock and turn belong to the hosted board and the shared player manager. When a second
        // diagram is fed the same move they must stay alone, or one move would advance the turn
        // twice.
        if (diagram == Diagram()) {
            Board().SetLocked(FALSE);
            CPlayerManager::GetInstance()->AdvanceTurn(true);
        }
    }
    // Two moves a side, Black's first.
    void Opening(CBaseDiagram* diagram, CModelBoard* board, short myOrder) {
        // Each side has two moves, so the counter goes from 1 to 3 on either client, and after
        // four turns the move is back with the side that started.
        for (const MoveRecord& move : {Move(0, At(7, 7), At(7, 7), 1), Move(1, At(7, 8), At(7, 8), 1),
                                       Move(0, At(8, 8), At(8, 8), 2), Move(1, At(6, 6), At(6, 6), 2)}) {
            Arrive(diagram, board, move, myOrder);
        }
    }
};

TEST_F(FifthMove, TheOffererPutsDownTwoStonesAndSendsThePair) {
    Opening(Diagram(), &Board(), 0);
    ASSERT_EQ(Diagram()->GetRound(), 3);
    ASSERT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
    CSoundRecorder heard;

    // The arrow stays; the cross follows free points.
    Hover(7, 7);
    // (7, 7) holds a stone of the opening, so it is refused for the offer as well.
    EXPECT_FALSE(Board().GetValidFlag());
    EXPECT_FALSE(Cross());
    Hover(9, 9);
    // For the first stone the flag and the cross point follow the mouse while the cursor stays the
    // arrow.
    EXPECT_TRUE(Board().GetValidFlag());
    EXPECT_FALSE(Cross());
    EXPECT_EQ(Board().m_vecCrossPoints, std::vector<PointIndex>{At(9, 9)});

    Click(9, 9);
    EXPECT_TRUE(StoneAt(Diagram(), 9, 9, 0)) << "the first stone shows at once";
    EXPECT_TRUE(Diagram()->m_mapAddPiece.find(6) == Diagram()->m_mapAddPiece.end()) << "unrecorded";
    EXPECT_TRUE(Board().m_bPairStarted);
    // The board has to stay open after the first stone because the second click is still to come;
    // nothing is sent until the pair is complete.
    EXPECT_FALSE(Board().IsLocked());
    EXPECT_TRUE(Sent().empty());

    // The same point again makes no one-stone pair.
    Play(9, 9);
    EXPECT_TRUE(Sent().empty());
    // The two clicks on (9, 9) together give a single click sound.
    EXPECT_EQ(heard.Ids(), std::vector<int>{WAVE_BOARD_CLICK});

    Hover(5, 5);
    EXPECT_TRUE(Cross());
    Click(5, 5);
    const std::vector<MoveRecord> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // From is the stone put down first and to the second one. Both travel in a single record of
    // round 3.
    EXPECT_EQ(Text(sent[0]), Text(Move(0, At(9, 9), At(5, 5), 3)));
    EXPECT_TRUE(Board().IsLocked());
    // The started mark is cleared with the send, so that a later click is not taken for the second
    // half of a pair.
    EXPECT_FALSE(Board().m_bPairStarted);
    EXPECT_TRUE(Empty(Diagram(), 5, 5)) << "the second stone comes with the pair";
}

TEST_F(FifthMove, TheChooserRemovesOneOfThePairAndPlacesAndATakeBackRestoresThePairOnBothClients) {
    // The second client is a diagram of its own with a stub board, since the singleton diagram can
    // play only one side.
    CGobangDiagram offerer;
    CStubPlayingBoard offererBoard(&offerer);
    SetMyOrder(1);
    CPlayerManager::GetInstance()->SetTurnSeat(1);
    Opening(Diagram(), &Board(), 1);
    Opening(&offerer, &offererBoard, 0);
    ASSERT_EQ(Diagram()->GetRound(), 3);

    CBasePoint first(9, 9);
    // Repeats what the offerer's click does: the first stone is already on its diagram,
    // unrecorded, before the pair returns. Only the offerer has it, so the same pair meets two
    // different diagrams.
    offerer.AddPiece(3, 0, &first, &first, false);
    const MoveRecord pair = Move(0, At(9, 9), At(5, 5), 3);
    Arrive(&offerer, &offererBoard, pair, 0);
    Arrive(Diagram(), &Board(), pair, 1);
    ASSERT_TRUE(CPlayerManager::GetInstance()->IsMyTurn());
    CSoundRecorder heard;

    // Off the pair the mouse changes nothing, and a click there does nothing.
    Hover(9, 9);
    ASSERT_TRUE(Board().GetValidFlag());
    ASSERT_TRUE(Cross());
    Hover(3, 3);
    // The state still describes (9, 9), although the mouse is on (3, 3). The click must therefore
    // compare its own point with the pair and not rely on the flag.
    EXPECT_TRUE(Board().GetValidFlag());
    EXPECT_TRUE(Cross());
    EXPECT_EQ(Board().m_vecCrossPoints, std::vector<PointIndex>{At(9, 9)});
    Click(3, 3);
    EXPECT_FALSE(Board().m_bPairStarted);
    EXPECT_TRUE(heard.Ids().empty());

    Hover(9, 9);
    Click(9, 9);
    EXPECT_TRUE(Empty(Diagram(), 9, 9)) << "the chosen stone goes at once";
    EXPECT_TRUE(Board().m_bPairStarted);
    EXPECT_TRUE(Sent().empty());
    Play(3, 3);
    const std::vector<MoveRecord> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // In the chooser's record from is Black's removed stone and to is White's new one.
    EXPECT_EQ(Text(sent[0]), Text(Move(1, At(9, 9), At(3, 3), 3)));
    EXPECT_TRUE(Board().IsLocked());
    // The removal on screen was a preview. The stone is put back before the move returns, so that
    // applying the record removes it in the same way on both clients.
    EXPECT_TRUE(StoneAt(Diagram(), 9, 9, 0)) << "back until the move comes and takes it";

    Arrive(&offerer, &offererBoard, sent[0], 0);
    Arrive(Diagram(), &Board(), sent[0], 1);
    for (CBaseDiagram* diagram : {static_cast<CBaseDiagram*>(&offerer), Diagram()}) {
        EXPECT_TRUE(Empty(diagram, 9, 9));
        EXPECT_TRUE(StoneAt(diagram, 3, 3, 1));
    }
    // Further moves lie on top of the choice, so the take-back has to pass through ordinary moves
    // before it reaches the special one.
    for (const MoveRecord& move : {Move(0, At(2, 2), At(2, 2), 4), Move(1, At(12, 12), At(12, 12), 4),
                                   Move(0, At(1, 1), At(1, 1), 5)}) {
        Arrive(&offerer, &offererBoard, move, 0);
        Arrive(Diagram(), &Board(), move, 1);
    }
    // Both clients undo (1, 1), (12, 12), (2, 2) and the choosing move. Undoing the choice has to
    // remove White's (3, 3) and return Black's (9, 9) to the pair.
    offerer.TakeBack(2, 0, 0, &offererBoard);
    Diagram()->TakeBack(2, 0, 0, &Board());
    for (CBaseDiagram* diagram : {static_cast<CBaseDiagram*>(&offerer), Diagram()}) {
        SCOPED_TRACE(diagram == Diagram() ? "chooser" : "offerer");
        EXPECT_TRUE(StoneAt(diagram, 9, 9, 0));
        EXPECT_TRUE(StoneAt(diagram, 5, 5, 0));
        EXPECT_TRUE(Empty(diagram, 3, 3));
        EXPECT_TRUE(Empty(diagram, 2, 2));
        // Six stones are the four of the opening plus the two offered.
        EXPECT_EQ(diagram->m_mapPiece.size(), 6u);
    }
}

TEST_F(FifthMove, InReviewModeOneWindowOffersAndChooses) {
    CSingletonGameParas::m_nReviewMode = 1;
    Listener();
    // Setting the counter alone is enough to reach the offer; no opening stones are needed.
    Diagram()->SetRound(3);
    Play(9, 9);
    Play(5, 5);
    Pump();
    ASSERT_EQ(LoopedBack().size(), 1u);
    const MoveRecord pair = LoopedBack()[0];
    EXPECT_EQ(Text(pair), Text(Move(0, At(9, 9), At(5, 5), 3)));

    Diagram()->DoMoveRecord(&pair, &Board());
    Board().SetLocked(FALSE);
    // The one window now acts for seat 1, so the same two clicks mean a removal and a placement
    // and not an offer.
    CPlayerManager::GetInstance()->SetTurnSeat(1);
    Play(5, 5);
    EXPECT_TRUE(Empty(Diagram(), 5, 5));
    // The table view's clock started again with the looped-back pair.
    CPlayerTimeControl::GetInstance()->SetElapsed(kElapsed);
    Play(4, 4);
    Pump();
    ASSERT_EQ(LoopedBack().size(), 2u);
    // The round is still 3, as the choice answers the pair within the same round.
    EXPECT_EQ(Text(LoopedBack()[1]), Text(Move(1, At(5, 5), At(4, 4), 3)));
}

TEST_F(BoardInput, ASendWithoutASocketControlLeavesTheBoardOpen) {
    // The frame gives up its reference before the pointer is cleared. The fixture's own socket
    // pointer still serves Sent().
    frame->m_pSocket->Release();
    frame->m_pSocket = nullptr;
    Play(7, 7);
    // A lock is lifted by the returning move. A move that was never sent does not return, so
    // locking here would block the board for good.
    EXPECT_FALSE(Board().IsLocked());
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
