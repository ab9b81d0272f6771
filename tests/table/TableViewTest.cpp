// The table view following the game: the sides' colours and turn markers, the countdown shown,
// move counts and used times, a restored game's clocks, take-backs, the failure notices of magic
// actions, the seats from the table's people, the clock timer, the exit button's four cases and
// the caption's drag and double click, the set and help buttons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/GameFlags.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/ScratchFolder.h"
#include "tests/table/TableViewFixture.h"
#include "ui/DialogSet.h"

namespace {

// Reads a signed 16-bit value, high byte first. The body must hold at least at + 2 bytes, as the
// index is not checked. Bytes 03 EA give 3 * 256 + 234 = 1002.
std::int16_t Short(const std::vector<BYTE>& body, std::size_t at) {
    return static_cast<std::int16_t>(body[at] << 8 | body[at + 1]);
}

// Reads a signed 32-bit value, high byte first, from four bytes that must be there. The top byte
// goes through an unsigned type because shifting a byte of 0x80 or more by 24 does not fit an int.
// Bytes 00 00 03 E9 give 1001, which is kMe.
std::int32_t Long(const std::vector<BYTE>& body, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(body[at]) << 24 | body[at + 1] << 16 |
                                     body[at + 2] << 8 | body[at + 3]);
}

// A configuration with 600 in total and a countdown of 30, the same figures the countdown test
// uses. What is not set here keeps the body's own default.
GameConfigBody Config(short firstSeat) {
    GameConfigBody config;
    config.m_nTotalTime = 600;
    config.m_nCountdown = 30;
    config.m_nFirstSeat = firstSeat;
    return config;
}

// A swap carries -1 in both places and any other type the same fixed 707. The tests here look at
// sides, steps and times, so where a move goes makes no difference to them.
MoveRecord Move(short type, short side, short round, short used) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = move.m_nTo = type == MOVE_SWAP ? -1 : 707;
    move.m_nRound = round;
    move.m_nUsedTime = used;
    return move;
}

}  // namespace

// ---- turn markers ----

struct Marker {
    bool shown;
    bool colour1;
    // Compares both members, so the colour counts even for a marker that is not shown: kNone is
    // met only if the colour flag is false as well.
    bool operator==(const Marker&) const = default;
};

struct MarkerCase {
    const char* name;
    // -1: no game configured; else the first seat of the configuration.
    short firstSeat;
    bool swapMove;
    short state;
    // Written straight into the player manager after the messages, so it overrides the turn they
    // left. -1 is nobody's turn.
    short turnSeat;
    Marker top;
    Marker bottom;
};

class Markers : public TableViewTest, public ::testing::WithParamInterface<MarkerCase> {};

// Posts the messages that settle the colours, then sets state and turn by hand and asks the view
// for both markers. The colours thus come from the view's message handling, and which markers show
// from the state at the moment of the question.
TEST_P(Markers, FollowTheColoursAndTheTurn) {
    const MarkerCase& c = GetParam();
    if (c.firstSeat >= 0) {
        Post(MSG_GAME_CONFIG, Config(c.firstSeat));
        EXPECT_EQ(CPlayerManager::GetInstance()->GetTurnSeat(), c.firstSeat);
        EXPECT_EQ(CPlayerManager::GetInstance()->GetStartSeat(), c.firstSeat);
    }
    if (c.swapMove) {
        // The swap comes from side 1 and uses no time. It has to follow the configuration, which
        // would otherwise hand out the colours anew.
        Post(MSG_MOVE, Move(MOVE_SWAP, 1, 2, 0));
    }
    CSingletonGameParas::m_nGameState = c.state;
    CPlayerManager::GetInstance()->SetTurnSeat(c.turnSeat);

    // Both start as false and false, so a call that shows nothing and leaves the colour alone
    // compares equal to kNone.
    Marker top{};
    Marker bottom{};
    CRect square;
    // The first argument picks the side: false is the opponent's at the top, true mine at the
    // bottom. The colour comes back through the last argument; the square is not looked at here.
    top.shown = View().GetMarker(false, square, top.colour1);
    bottom.shown = View().GetMarker(true, square, bottom.colour1);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(bottom, c.bottom);
}

// The three outcomes a side can have: no marker, the image of colour zero, and the image of colour
// one.
constexpr Marker kNone{false, false};
constexpr Marker kFirst{true, false};
constexpr Marker kSecond{true, true};

// Outside a running game both sides show their image. While playing, only the side whose seat has
// the turn does: with seat 0 configured first and the turn on seat 1, the bottom shows nothing and
// the top shows colour one.
INSTANTIATE_TEST_SUITE_P(
    View, Markers,
    ::testing::Values(
        MarkerCase{"BeforeAnyGameTopShowsTheFirstImageBottomTheSecond", -1, false, GAMESTATE_IDLE, -1, kFirst,
                   kSecond},
        MarkerCase{"AConfigNamingMySeatGivesMeColourZero", 0, false, GAMESTATE_IDLE, 0, kSecond, kFirst},
        MarkerCase{"AConfigNamingTheOtherSeatGivesItColourZero", 1, false, GAMESTATE_IDLE, 1, kFirst, kSecond},
        MarkerCase{"ASwapMoveExchangesTheImages", 0, true, GAMESTATE_IDLE, 0, kFirst, kSecond},
        MarkerCase{"WhilePlayingOnlyMySideOnMyTurn", 0, false, GAMESTATE_PLAYING, 0, kNone, kFirst},
        MarkerCase{"WhilePlayingOnlyTheOpponentOnItsTurn", 0, false, GAMESTATE_PLAYING, 1, kSecond, kNone},
        MarkerCase{"WhilePlayingNobodysTurnShowsNone", 0, false, GAMESTATE_PLAYING, -1, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the size as a plain calculation first, then the same size reached through the timer in a
// running game.
TEST_F(TableViewTest, TheMarkerPulsesEverySecondWhilePlayingAndIsStillOtherwise) {
    // A marker image 24 pixels wide.
    struct Step {
        int counter;
        bool pulsing;
        int halfSide;
    };
    // The half side swings between 12 and 16 with a period of ten counts: 3 and 7 both give 15, 10
    // is back at 12 like 0, and 15 is at 16 like 5. Without pulsing the counter is ignored, so 5
    // gives 12.
    for (const Step& s : {Step{0, true, 12}, Step{3, true, 15}, Step{5, true, 16}, Step{7, true, 15},
                          Step{10, true, 12}, Step{15, true, 16}, Step{5, false, 12}}) {
        SCOPED_TRACE(s.counter);
        EXPECT_EQ(CMainView::MarkerHalfSide(24, s.counter, s.pulsing), s.halfSide);
    }

    Post(MSG_GAME_CONFIG, Config(0));
    Post(MSG_GAME_START, GameStartBody{0, 0});
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CRect square;
    bool colour1 = false;
    // Asserted, because the square holds nothing worth comparing if no marker is shown.
    ASSERT_TRUE(View().GetMarker(true, square, colour1));
    EXPECT_EQ(square, CRect(206 - 12, 485 - 12, 206 + 12, 485 + 12)) << "centred on my colour rectangle";
    // Five ticks take the counter from 0 to 5, the widest point of the pulse. The square grows
    // from 24 to 32 pixels a side around the same centre.
    Tick(MARKER_PERIOD, 5);
    EXPECT_EQ(View().m_nMarkerCounter, 5);
    ASSERT_TRUE(View().GetMarker(true, square, colour1));
    EXPECT_EQ(square, CRect(206 - 16, 485 - 16, 206 + 16, 485 + 16));

    // Only the state changes, with no message. The next marker tick has to notice it and take the
    // counter from 5 to 0.
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    Tick(MARKER_PERIOD, 1);
    EXPECT_EQ(View().m_nMarkerCounter, 0) << "kept at 0 while no game runs";
}

// The screen's pixels inside the rectangle of the view.
std::vector<CSurface::Pixel> ViewPixels(CMainView& view, const CRect& part) {
    // Takes the pixels from the composed screen, so they are what a user would see and not what
    // the view would paint if asked. The part is relative to the view's top left corner, its right
    // and bottom edges excluded. Pixels come row by row, so two results for the same part can be
    // compared directly.
    std::shared_ptr<CSurface> screen = CHeadlessScreen::Instance().Compose();
    CRect rect;
    view.GetWindowRect(&rect);
    std::vector<CSurface::Pixel> pixels;
    // Declared after the surface it locks, so it is released before the surface can go.
    CSurfaceLock lock(screen.get());
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            pixels.push_back(screen->At(rect.left + x, rect.top + y));
        }
    }
    return pixels;
}

// Repaints of parts of the view against a whole one, on a game under way with my seat to move.
class TableViewPainting : public TableViewTest {
protected:
    // The view's client rectangle once the game runs on the shown table.
    CRect ShowRunningGame() {
        // Configuration and start come before the state is set, and the frame is shown last, so
        // the first picture already shows the running game.
        Post(MSG_GAME_CONFIG, Config(0));
        Post(MSG_GAME_START, GameStartBody{0, 0});
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        frame->ActivateFrame();
        Pump();
        CRect client;
        View().GetClientRect(&client);
        return client;
    }
};

// The partly repainted screen is compared with a full repaint of the same state. Any difference is
// a spot that changed without being repainted, or was repainted differently from the rest.
TEST_F(TableViewPainting, TheClockAndMarkerTicksShowWhatAWholeRepaintShows) {
    const CRect client = ShowRunningGame();
    const std::vector<CSurface::Pixel> before = ViewPixels(View(), client);
    // A second and a quarter: one clock tick and twelve of the marker, each repainting its part.
    Tick(MARKER_PERIOD, 12);
    const std::vector<CSurface::Pixel> ticked = ViewPixels(View(), client);
    // Without this the comparison below would also pass if the ticks had painted nothing at all.
    // After twelve ticks the marker is in its second pulse; after ten it would be back at its
    // first size.
    EXPECT_NE(ticked, before) << "the clock and the marker changed";
    View().Invalidate();
    // Paints at once without moving the clock on, so counter and elapsed time are the same in both
    // pictures.
    View().UpdateWindow();
    EXPECT_EQ(ViewPixels(View(), client), ticked);
}

TEST_F(TableViewPainting, AMoveRepaintsItsPartsAsAWholeRepaintShowsThem) {
    const CRect client = ShowRunningGame();
    // Lets the clock run on from its start, so the first move has a running time to set back.
    Tick(CLOCK_PERIOD, 2);
    // Each move repaints both clocks and both colour rectangles, and only those.
    for (const auto& [side, used] : {std::pair{0, 12}, std::pair{1, 75}, std::pair{0, 3}}) {
        // Taken afresh for every move, so each one has to change the screen compared with the move
        // before it, and not just with the start.
        const std::vector<CSurface::Pixel> before = ViewPixels(View(), client);
        // Used times add up per side: side 0 stands at 12, side 1 at 75, then side 0 at 12 + 3 =
        // 15.
        Post(MSG_MOVE, Move(MOVE_PLACE, static_cast<short>(side), 1, static_cast<short>(used)));
        View().UpdateWindow();
        const std::vector<CSurface::Pixel> moved = ViewPixels(View(), client);
        EXPECT_NE(moved, before) << "the move shows on the clocks";
        View().Invalidate();
        View().UpdateWindow();
        EXPECT_EQ(ViewPixels(View(), client), moved) << "after the move of side " << side;
    }
}

// ---- the countdown ----

TEST(ShownCountdown, CountsTheTotalFirstThenTheCountdownNeverBelowZero) {
    // What is left of the total is used up first, and only the rest of the current move eats into
    // the countdown. With 590 used and 15 elapsed, 10 go to the total and 5 to the countdown,
    // leaving 25. Earlier use beyond the total is not charged again: 620 and 29 leave 1. An
    // elapsed time of 40 stops at 0.
    struct Case {
        std::int16_t usedBefore;
        int elapsed;
        int shown;
    };
    // T 600, C 30.
    for (const Case& c : {Case{590, 5, 30}, Case{590, 10, 30}, Case{590, 15, 25}, Case{590, 45, 0},
                          Case{600, 7, 23}, Case{620, 29, 1}, Case{610, 40, 0}, Case{0, 0, 30}}) {
        SCOPED_TRACE(std::to_string(c.usedBefore) + " + " + std::to_string(c.elapsed));
        EXPECT_EQ(CMainView::ShownCountdown(c.usedBefore, 600, 30, c.elapsed), c.shown);
    }
}

// ---- moves and clocks ----

TEST_F(TableViewTest, MovesCountStepsAndUsedTimePerSideAndRestartTheClock) {
    Post(MSG_GAME_CONFIG, Config(0));
    Post(MSG_GAME_START, GameStartBody{0, 0});
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    // A clock that is not at zero, so that its restart by the move below can be seen.
    CPlayerTimeControl::GetInstance()->SetElapsed(9);

    // The used time is taken from the message and not from the clock: the clock stood at 9, yet my
    // sum becomes 12 + 5 = 17 after my two moves.
    Post(MSG_MOVE, Move(MOVE_PLACE, 0, 1, 12));
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 0) << "the next move's clock starts";
    Post(MSG_MOVE, Move(MOVE_PLACE, 1, 1, 20));
    Post(MSG_MOVE, Move(MOVE_PLACE, 0, 2, 5));
    EXPECT_EQ(View().m_nMoveCount, 3);
    EXPECT_EQ(View().m_sideMe.nSteps, 2);
    EXPECT_EQ(View().m_sideMe.nUsedTime, 17);
    EXPECT_EQ(View().m_sideOpponent.nSteps, 1);
    EXPECT_EQ(View().m_sideOpponent.nUsedTime, 20);

    CPlayerManager::GetInstance()->SetTurnSeat(1);
    // The turn is now the opponent's, and the one clock counts for that side just the same.
    Tick(CLOCK_PERIOD, 3);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 3) << "one second more at every tick";

    // No message tells the view that the game is over; the clock's own tick has to find out from
    // the state and must not count on, so three more periods leave it at 3.
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    Tick(CLOCK_PERIOD, 3);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 3) << "the clock stops itself after the game";

    // A new configuration starts a new game: steps, sums, the move count and the 3 on the clock
    // all go back to zero.
    Post(MSG_GAME_CONFIG, Config(1));
    EXPECT_EQ(View().m_sideMe.nSteps, 0);
    EXPECT_EQ(View().m_sideMe.nUsedTime, 0);
    EXPECT_EQ(View().m_sideOpponent.nUsedTime, 0);
    EXPECT_EQ(View().m_nMoveCount, 0);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 0);
}

TEST_F(TableViewTest, TheMoversClockIsPaintedAgainInItsRestingColourWhenTheGameEnds) {
    CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 0, 30, 1);
    Post(MSG_GAME_CONFIG, Config(0));
    Post(MSG_GAME_START, GameStartBody{0, 0});
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    frame->ActivateFrame();
    Pump();
    // My move in progress: my clock in the hot colour, as the screen shows it.
    const CSkinManager* skin = CSkinManager::GetInstance();
    // The skin gives its rectangles in its own coordinates. Taking off the view's origin makes
    // them the view's, and ClientToScreen makes them the screen's, which the composed picture
    // uses.
    CRect clock = skin->m_rcBottomTotalTimeRect;
    clock.OffsetRect(-skin->m_nViewLeft, -skin->m_nViewTop);
    View().ClientToScreen(&clock);
    const COLORREF hot = skin->m_clrHotInfoColor;
    // Counts the pixels of my clock that are close to the hot colour, each channel less than 30
    // off, so blended shades count too.
    auto hotPixels = [&] {
        const std::shared_ptr<CSurface> screen = CHeadlessScreen::Instance().Compose();
        CSurfaceLock lock(screen.get());
        int count = 0;
        for (int y = clock.top; y < clock.bottom; ++y) {
            for (int x = clock.left; x < clock.right; ++x) {
                const CSurface::Pixel p = screen->At(x, y);
                // A surface pixel has red in bits 16 to 23 while a COLORREF has it in the lowest
                // byte, so the channels are compared one by one and never the whole values.
                count += std::abs(static_cast<int>(p >> 16 & 0xFF) - GetRValue(hot)) < 30 &&
                                 std::abs(static_cast<int>(p >> 8 & 0xFF) - GetGValue(hot)) < 30 &&
                                 std::abs(static_cast<int>(p & 0xFF) - GetBValue(hot)) < 30
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    // Shows that the hot colour is there to begin with; otherwise finding none at the end would
    // prove nothing.
    ASSERT_GT(hotPixels(), 0);

    // I resign: the board has ended the game when the result comes.
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    // The test asks for no repaint of its own, so the handling of the result has to bring the
    // clock back to its resting colour on the screen.
    Post(MSG_GAME_RESULT, GameResultBody{0, 1, 1, 8});
    EXPECT_EQ(hotPixels(), 0);
}

struct RecoveryCase {
    const char* name;
    short moveCount;
    short usedOnMove;
    short firstSeat;
    // After the restored moves.
    int elapsed;
    int myUsed;
    int opponentUsed;
};

class Recovery : public TableViewTest, public ::testing::WithParamInterface<RecoveryCase> {};

// Posts the restored game and then its moves, and checks that the time already used on the open
// move lands on the clock once the last of them is in.
TEST_P(Recovery, TheMoveInProgressGoesOnFromWhatItHadUsed) {
    const RecoveryCase& c = GetParam();
    // No configuration is posted here, so start seat and play order are set by hand before the
    // game arrives.
    CPlayerManager::GetInstance()->SetStartSeat(c.firstSeat);
    CPlayerManager::GetInstance()->AssignPlayOrder(0);
    // What the table had counted before its line was lost.
    View().m_sideMe.nSteps = 4;
    // Leftovers that the restored game must clear. If they stayed, ten moves would give me 40 + 5
    // seconds and 4 + 5 steps instead of 5 and 5.
    View().m_sideMe.nUsedTime = 40;
    View().m_sideOpponent.nUsedTime = 33;
    RecoverGameBody game;
    game.m_nFirstSeat = c.firstSeat;
    game.m_nMoveCount = c.moveCount;
    game.m_nMoveTime = c.usedOnMove;
    Post(MSG_RECOVER_GAME, game);
    // The board replays the restored moves as moves, Black's first; 1 s each.
    for (short i = 0; i < c.moveCount; ++i) {
        // Sides alternate and a round takes two moves: i = 0 is side 0 in round 1, i = 9 is side 1
        // in round 5.
        Post(MSG_MOVE, Move(MOVE_PLACE, static_cast<short>(i % 2), static_cast<short>(i / 2 + 1), 1));
        // Each move restarts the clock, so the used time may only appear with the last one. Ten
        // moves and 12 seconds read 0 after the first nine and 12 after the tenth. With no moves
        // the loop is skipped and the 45 must already be there.
        if (i + 1 < c.moveCount) {
            EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 0) << i;
        }
    }
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), c.elapsed);
    EXPECT_EQ(View().m_sideMe.nUsedTime, c.myUsed);
    EXPECT_EQ(View().m_sideOpponent.nUsedTime, c.opponentUsed);
    EXPECT_EQ(View().m_sideMe.nSteps, c.moveCount / 2);

    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    // A single tick proves that the clock was really started and goes on from the restored value,
    // not from zero.
    Tick(CLOCK_PERIOD, 1);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), c.elapsed + 1) << "the clock runs";
}

INSTANTIATE_TEST_SUITE_P(
    View, Recovery,
    ::testing::Values(
        // Ten moves, five each, Black (me) first: Black is to move again once they are replayed,
        // its clock at the twelve seconds it had used, counted once (on the clock, not in the
        // moves' sum), and only those: a few seconds are no thirty.
        RecoveryCase{"TenMovesAndTwelveSecondsGoOnFromTwelveOnTheTenth", 10, 12, 0, 12, 5, 5},
        RecoveryCase{"NoMovesAndFortyFiveSecondsCountAtOnce", 0, 45, 0, 45, 0, 0},
        RecoveryCase{"NoMovesWithTheOpponentFirst", 0, 45, 1, 45, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TakeBackCase {
    const char* name;
    short type;
    short review;
    // Read only for an answer; a request has nothing to agree to yet.
    short agree;
    int steps;
};

class TakeBack : public TableViewTest, public ::testing::WithParamInterface<TakeBackCase> {};

// Three rounds bring both sides to 3 steps. A take-back of 2 that counts takes 2 from each side,
// leaving 1 and 1; one that does not count leaves 3 and 3.
TEST_P(TakeBack, AnAgreedTakeBackCountsTheStepsBack) {
    const TakeBackCase& c = GetParam();
    CSingletonGameParas::m_nReviewMode = c.review;
    Post(MSG_GAME_CONFIG, Config(0));
    for (short round = 1; round <= 3; ++round) {
        Post(MSG_MOVE, Move(MOVE_PLACE, 0, round, 1));
        Post(MSG_MOVE, Move(MOVE_PLACE, 1, round, 1));
    }
    // Online a request only asks, and the steps change with the agreed answer. In review the
    // request itself counts them back.
    if (c.type == MSG_TAKEBACK_REQUEST) {
        Post(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{1, 1, 2});
    } else {
        TakeBackAnswerBody answer;
        answer.m_nSeat = 1;
        answer.m_nSteps = 2;
        answer.m_nAgree = c.agree;
        Post(MSG_TAKEBACK_ANSWER, answer);
    }
    EXPECT_EQ(View().m_sideMe.nSteps, c.steps);
    EXPECT_EQ(View().m_sideOpponent.nSteps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(View, TakeBack,
                         ::testing::Values(TakeBackCase{"AgreedAnswer", MSG_TAKEBACK_ANSWER, 0, 1, 1},
                                           TakeBackCase{"RefusedAnswerChangesNothing", MSG_TAKEBACK_ANSWER, 0, 0, 3},
                                           TakeBackCase{"RequestOnlineChangesNothing", MSG_TAKEBACK_REQUEST, 0, 0, 3},
                                           TakeBackCase{"RequestInReviewCountsBack", MSG_TAKEBACK_REQUEST, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, AnAgreedSwapGivesColourZeroToTheSeatNamed) {
    Post(MSG_GAME_CONFIG, Config(0));
    Post(MSG_SWAP_ANSWER, SwapAnswerBody{1, 0, 1});
    EXPECT_EQ(View().m_sideMe.nColour, 0) << "a refusal changes nothing";
    Post(MSG_SWAP_ANSWER, SwapAnswerBody{1, 1, 1});
    EXPECT_EQ(View().m_sideMe.nColour, 1);
    EXPECT_EQ(View().m_sideOpponent.nColour, 0);
    Post(MSG_SWAP_ANSWER, SwapAnswerBody{1, 1, 0});
    EXPECT_EQ(View().m_sideMe.nColour, 0);
    EXPECT_EQ(View().m_sideOpponent.nColour, 1);
}

// ---- the table's people ----

struct PeopleCase {
    const char* name;
    short mySeat;
    // Seats of the records sent; mine carries my id.
    std::vector<short> seats;
    // Zero bytes added behind the records, to make a length that is no multiple of a record.
    int extraBytes;
    std::int32_t me;
    std::int32_t opponent;
};

class People : public TableViewTest, public ::testing::WithParamInterface<PeopleCase> {};

TEST_P(People, MySeatFromTheTablesPeopleSetsBothSides) {
    const PeopleCase& c = GetParam();
    CPlayerManager::GetInstance()->GetMe()->seatno = c.mySeat;
    // A seat nobody has, so a value still at 7 afterwards shows that the message set nothing.
    View().m_sideMe.nSeat = 7;
    View().m_sideOpponent.nSeat = 7;
    Post(MSG_GAME_START, GameStartBody{0, 0});
    std::vector<BYTE> bytes;
    for (short seat : c.seats) {
        PlayerInfoBody record;
        // The record with my seat gets my id and any other the opponent's, so the view can find me
        // whatever the order of the records.
        record.id = static_cast<std::int32_t>(seat == c.mySeat ? kMe : kOther);
        record.seatno = seat;
        const std::vector<BYTE> one = Wire(record);
        // The records follow each other with no count in front, so the length of the body is all
        // that tells how many there are.
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.resize(bytes.size() + static_cast<std::size_t>(c.extraBytes));
    // With the state at playing, the clock would count on if its timer were still alive. That it
    // stands still below is the message's doing, even when the length is wrong.
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    PostBytes(MSG_TABLE_PLAYERS, bytes);
    EXPECT_EQ(View().m_sideMe.nSeat, c.me);
    EXPECT_EQ(View().m_sideOpponent.nSeat, c.opponent);
    EXPECT_EQ(View().m_nMoveCount, 0);
    const std::int16_t elapsed = CPlayerTimeControl::GetInstance()->GetElapsed();
    Tick(CLOCK_PERIOD, 2);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), elapsed) << "the clock stopped";
}

// At the table the opposite seat is the other of 0 and 1. Seat 5 is kept as mine but has no
// opposite, so the opponent gets -1.
INSTANTIATE_TEST_SUITE_P(View, People,
                         ::testing::Values(PeopleCase{"SeatOne", 1, {0, 1}, 0, 1, 0},
                                           PeopleCase{"SeatZero", 0, {1, 0}, 0, 0, 1},
                                           PeopleCase{"ASeatOffTheTableHasNoOpposite", 5, {0, 5}, 0, 5, -1},
                                           PeopleCase{"ALengthNotOfWholeRecordsSetsNoSeat", 1, {0, 1}, 3, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the opponent's seat and the turn are both -1. Comparing the two alone would call it the
// opponent's turn, so a seat off the table has to be ruled out first.
TEST_F(TableViewTest, ASideOffTheTableGetsNoPanelAndNeverTheTurn) {
    View().m_sideOpponent.nSeat = -1;
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CPlayerManager::GetInstance()->SetTurnSeat(-1);
    CRect square;
    bool colour1 = false;
    EXPECT_FALSE(View().GetMarker(false, square, colour1));
    EXPECT_FALSE(View().GetMarker(true, square, colour1));
}

// ---- magic actions ----

TEST_F(TableViewTest, AFailedMagicActionShowsItsReasonInRed) {
    struct Case {
        std::int32_t code;
        const char* text;
    };
    // Codes 1, 3, 4 and 7 have texts of their own. 2 and the unknown -5 share the general one, so
    // no code leaves the user without a line.
    for (const Case& c : {Case{1, "魔法动作发送失败，可能您不是会员或者泡点不够！"},
                          Case{2, "魔法动作发送失败！"}, Case{3, "发送频率太高,魔法动作发送失败！"},
                          Case{4, "发送频率太高,超出本局上限！"}, Case{7, "本游戏不支持魔法动作！"},
                          Case{-5, "魔法动作发送失败！"}}) {
        CFakeChatControl* chat = CFakeChatControl::Last();
        ASSERT_NE(chat, nullptr) << "the view's chat panel hosts the recording control";
        // Emptied for each code, so the single line found afterwards belongs to this message.
        chat->lines.clear();
        MagicActionFailedBody failed;
        failed.m_nFailureCode = c.code;
        Post(MSG_MAGIC_ACTION_FAILED, failed);
        ASSERT_EQ(chat->lines.size(), 1u) << c.code;
        const CFakeChatControl::Line& line = chat->lines[0];
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.style.m_crColor, RGB(255, 0, 0));
        EXPECT_EQ(line.style.m_nStyles[0], 1);
        EXPECT_EQ(line.style.m_nStyles[1], 1);
    }
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    chat->lines.clear();
    // Even the general text is held back here: a body that cannot be read in full gives no code to
    // report.
    PostBytes(MSG_MAGIC_ACTION_FAILED, std::vector<BYTE>(19, 0));
    EXPECT_TRUE(chat->lines.empty()) << "a body too short only releases the message";
}

TEST_F(TableViewTest, EveryMessageIsReleasedOnceWhateverItIs) {
    // Messages alive before the loop. One that is kept would raise the count at the end and one
    // released twice would lower it.
    const int live = CMessageRev::GetLiveCount();
    for (std::int16_t type : {MSG_NEW_ROUND, MSG_GAME_CONFIG, MSG_SWAP_ANSWER, MSG_GAME_START, MSG_MOVE,
                              MSG_TAKEBACK_REQUEST, MSG_TAKEBACK_ANSWER, MSG_RECOVER_CONFIG, MSG_RECOVER_GAME,
                              MSG_SEQUENCE_SYNC, MSG_MAGIC_ACTION, MSG_MAGIC_ACTION_FAILED, MSG_TABLE_PLAYERS,
                              MSG_AVATAR_LIST, MSG_CHAT}) {
        // An empty body and one of three bytes, so the release has to happen on the handlers'
        // early ways out as well.
        PostBytes(type, {});
        PostBytes(type, std::vector<BYTE>(3, 0));
    }
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
    // Holds although the synchronisation came without a usable body: its arrival is enough.
    EXPECT_TRUE(View().m_bActionsAllowed) << "set by the sequence synchronisation";
}

// ---- the exit button ----

struct ExitCase {
    const char* name;
    bool opponentGone;
    // The button pressed in the message box; 0 means that no box is expected and none is answered.
    int answer;
    short role;
    short state;
    short lost;
    short review;
    bool hasMe;
    std::vector<std::int16_t> sent;
    bool closed;
    bool leaveDialog;
};

class ExitButton : public TableViewTest, public ::testing::WithParamInterface<ExitCase> {};

// Sets up one situation, presses the exit button and checks four things: what was sent, whether
// the frame closed, and whether the box or the leave dialog came up.
TEST_P(ExitButton, LeavesAsTheFramesCloseDoes) {
    const ExitCase& c = GetParam();
    // A watcher has a watch number, here 3, which must turn up again in the leave message. A
    // seated player has -1.
    CPlayerManager::GetInstance()->GetMe()->watchno = c.role == PERSONSTATUS_WATCHING ? 3 : -1;
    Connect();
    if (!c.hasMe) {
        // An id that belongs to neither player, so my own record cannot be found and there is
        // nothing to fill a message from.
        CPlayerManager::GetInstance()->SetMyId(4711);
    }
    g_bSequenceSynced = true;
    g_bOpponentDisconnected = c.opponentGone;
    CSingletonGameParas::m_nMyRole = c.role;
    CSingletonGameParas::m_nGameState = c.state;
    CSingletonGameParas::m_bConnectionLost = c.lost;
    CSingletonGameParas::m_nReviewMode = c.review;
    if (c.answer != 0) {
        // Both answers are laid ready before the button is pressed, because the box and the dialog
        // have to be answered while the press is being handled.
        boxes.Answer(c.answer);
    }

    if (c.leaveDialog) {
        dialogs.Answer(ID_DLG_REFUSE);  // "取消"
    }
    View().DoToolButton(TOOL_EXIT);
    Pump();

    std::vector<std::int16_t> types;
    for (const SentMessage& m : ReadSent(socket->sent)) {
        types.push_back(m.nType);
        // Both messages start alike: four bytes of id, two of seat, then two that depend on the
        // type. A watcher's is 00 00 03 E9 00 00 00 03, a player's ends in 00 00.
        EXPECT_EQ(Long(m.body, 0), static_cast<std::int32_t>(kMe));
        EXPECT_EQ(Short(m.body, 4), 0) << "my seat";
        EXPECT_EQ(Short(m.body, 6), m.nType == MSG_USER_LEAVE ? 3 : 0) << "watch number or reason";
    }
    EXPECT_EQ(types, c.sent);
    EXPECT_EQ(frame->m_bClosing, c.closed);
    // Counted as well as flagged, so a frame closed twice would show.
    EXPECT_EQ(frame->nCloses, c.closed ? 1 : 0);
    EXPECT_EQ(boxes.Shown().size(), c.opponentGone ? 1u : 0u);
    // Asserted, as the captions below are read from the first entry.
    ASSERT_EQ(dialogs.Dialogs().size(), c.leaveDialog ? 1u : 0u);
    if (c.leaveDialog) {
        // The request in play: three choices and "取消".
        EXPECT_EQ(dialogs.Dialogs()[0].captions,
                  (std::vector<std::string>{"强退", "请求退出", "取消"}));
    }
}

constexpr short kSeated = PERSONSTATUS_SEATED;
constexpr short kWatching = PERSONSTATUS_WATCHING;

// The same running game ends in three ways: a player whose opponent is gone is asked by the box,
// one whose connection is lost quits without a question, and otherwise the leave dialog decides,
// where a refusal sends nothing and keeps the table open.
INSTANTIATE_TEST_SUITE_P(
    View, ExitButton,
    ::testing::Values(
        ExitCase{"OpponentGoneAndOkQuits", true, IDOK, kSeated, GAMESTATE_PLAYING, 0, 0, true, {MSG_PLAYER_QUIT},
                 true, false},
        ExitCase{"OpponentGoneAndCancelSendsNothing", true, IDCANCEL, kSeated, GAMESTATE_PLAYING, 0, 0, true, {},
                 false, false},
        ExitCase{"AWatcherLeaves", false, 0, kWatching, GAMESTATE_PLAYING, 0, 0, true, {MSG_USER_LEAVE}, true,
                 false},
        ExitCase{"ARunningGameAsksThroughTheLeaveDialog", false, 0, kSeated, GAMESTATE_PLAYING, 0, 0, true, {},
                 false, true},
        ExitCase{"ALostConnectionQuits", false, 0, kSeated, GAMESTATE_PLAYING, 1, 0, true, {MSG_PLAYER_QUIT},
                 true, false},
        ExitCase{"BetweenGamesQuits", false, 0, kSeated, GAMESTATE_IDLE, 0, 0, true, {MSG_PLAYER_QUIT}, true,
                 false},
        ExitCase{"WithoutMyRecordSendsNothingAndStillCloses", false, 0, kSeated, GAMESTATE_IDLE, 0, 0, false, {},
                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the caption ----

TEST_F(TableViewTest, ABackgroundDragMovesTheWindowAndADoubleClickMaximisesIt) {
    // Placed at the origin and not maximised, so the distance dragged can be read directly from
    // the window's corner.
    frame->SetWindowPos(nullptr, 0, 0, 1023, 738, SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
    ASSERT_FALSE(frame->IsZoomed());
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    // Between the panels and the board, away from every button.
    screen.Press(CPoint(230, 320));
    screen.MoveMouse(CPoint(250, 330));
    screen.Release(CPoint(250, 330));
    Pump();
    CRect window;
    frame->GetWindowRect(&window);
    // The mouse went from (230, 320) to (250, 330), so the window moved by 20 and 10.
    EXPECT_EQ(window.TopLeft(), CPoint(20, 10));

    // A second passes so that the clicks before and the double click to come are not taken
    // together.
    CClock::Advance(1000);
    screen.DoubleClick(CPoint(250, 330));
    Pump();
    EXPECT_TRUE(frame->IsZoomed());
    CClock::Advance(1000);
    screen.DoubleClick(CPoint(250, 330));
    Pump();
    EXPECT_FALSE(frame->IsZoomed());
}

// ---- the set and help buttons ----

class LinkButtons : public TableViewTest {
protected:
    // The base makes the frame, which has to be shown before a click on the screen can reach its
    // buttons.
    void SetUp() override {
        TableViewTest::SetUp();
        frame->ActivateFrame();
        Pump();
    }
    // A click on the skin's button, as the user gives it on the screen.
    void Click(const CRect& skinRect) {
        CRect rect = skinRect;
        // From the skin's coordinates to the view's; the centre is then turned into a screen
        // point, since the headless screen takes its clicks there.
        rect.OffsetRect(-CSkinManager::GetInstance()->m_nViewLeft, -CSkinManager::GetInstance()->m_nViewTop);
        CPoint at = rect.CenterPoint();
        View().ClientToScreen(&at);
        CHeadlessScreen::Instance().Click(at);
        Pump();
    }
};

TEST_F(LinkButtons, TheSetButtonOpensTheOptionsModallyOverTheTable) {
    // Handled by the options' own loop once they show: what shows, and its Cancel.
    HWND helper = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    int shown = 0;
    // Starts as true, so the check below also fails if the dialog was never found.
    bool tableEnabled = true;
    // Runs inside the dialog's loop while the button call below is still waiting, which is why it
    // can use the test's locals by reference.
    Handle(helper, WM_USER + 1, [&](HWND, UINT, WPARAM, LPARAM) {
        for (HWND hWnd : CHeadlessScreen::Instance().Windows()) {
            if (auto* pDialog = dynamic_cast<CDialogSet*>(CWnd::FromHandlePermanent(hWnd))) {
                ++shown;
                tableEnabled = frame->IsWindowEnabled() != FALSE;
                // Posted and not sent, so this handler returns before the dialog closes. Without
                // the Cancel the modal loop would not end and the button call would not return.
                pDialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return LRESULT{0};
            }
        }
        return LRESULT{0};
    });
    // Taken by the options' loop: the button runs them from within the click's handling.
    ::PostMessage(helper, WM_USER + 1, 0, 0);
    g_bSound = true;
    // Returns only when the dialog has ended, so what the handler noted can be checked straight
    // after it.
    View().DoToolButton(TOOL_SET);

    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(tableEnabled) << "modal: the table waits";
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(g_bSound) << "cancelled";
    for (HWND hWnd : CHeadlessScreen::Instance().Windows()) {
        EXPECT_EQ(dynamic_cast<CDialogSet*>(CWnd::FromHandlePermanent(hWnd)), nullptr) << "closed";
    }
}

TEST_F(LinkButtons, TheHelpButtonOpensTheHelpPageInTheBrowser) {
    CScratchFolder folder;
    const std::filesystem::path out = std::filesystem::path(folder.Native("")) / "out";
    // A named pipe lets the test wait for the browser without a timer: opening it for reading
    // blocks until the other end is opened for writing.
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    CEnvironmentGuard browser("TARVIK_BROWSER");
    CEnvironmentGuard fakeOut("TARVIK_FAKE_OUT");
    setenv("TARVIK_BROWSER", std::filesystem::absolute("data/fake-browser").c_str(), 1);
    setenv("TARVIK_FAKE_OUT", out.c_str(), 1);
    // The address is shared by the whole process, so its full buffer is kept to be put back at the
    // end.
    char saved[sizeof CSingletonGameParas::m_szHelpUrl];
    std::memcpy(saved, CSingletonGameParas::m_szHelpUrl, sizeof saved);
    std::strcpy(CSingletonGameParas::m_szHelpUrl, "http://example.com/help?game=102");

    // The click must start the browser without waiting for its end. The browser cannot write until
    // the pipe is opened for reading, which happens only after this call.
    Click(CSkinManager::GetInstance()->m_rcHelpButton);

    // The browser writes once it runs; its end closes the pipe.
    const int fd = open(out.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string text;
    char buffer[512];
    // The pipe may deliver the text in pieces; read gives 0 once the writing end is closed, and
    // that ends the loop.
    for (ssize_t n = 0; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // The length is given because the text holds a zero byte: 32 characters of address and the
    // zero that ends the argument make 33. A cut address or a second argument would not match.
    EXPECT_EQ(text, std::string("http://example.com/help?game=102\0", 33));
    std::memcpy(CSingletonGameParas::m_szHelpUrl, saved, sizeof saved);
}
