// The game's messages posted to the hosted playing board through the frame, as the server's reach
// it: each message's effect on the game state, the turn, the round counter, the marks, the locks,
// the dialogs, the sounds and what the board sends back; moves, opening hints, the win and its line,
// results and scores, requests and answers, the seal, the resume and the table recovery, and bodies
// that do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "app/Settings.h"
#include "app/SkinManager.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/sound/SoundRecorder.h"
#include "table/GameRecord.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"
#include "tests/net/NetTest.h"
#include "tests/support/ViewBoard.h"
#include "ui/DialogTest.h"

namespace {

constexpr std::uint32_t kMe = 21;
constexpr std::uint32_t kOther = 22;

int At(short x, short y) {
    return CBasePoint(x, y).GetIndex();
}

// Builds a record as it arrives from the server. Kind 1 and a used time of 4 are fixed because the
// tests do not vary them; passes and swaps carry -1 for both points.
MoveRecord Move(short type, short side, int from, int to, short round = 1) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = from;
    move.m_nTo = to;
    move.m_nUsedTime = 4;
    move.m_nRound = round;
    return move;
}

// An ordinary placement names its point twice. Only a pair has two different points.
MoveRecord Stone(short side, short x, short y, short round = 1) {
    return Move(MOVE_PLACE, side, At(x, y), At(x, y), round);
}

std::vector<BYTE> Zeros(std::size_t n) {
    return std::vector<BYTE>(n, 0);
}

// The game as the other seat's request brings it: seat 1's player moved first.
ResumeRequest ResumeRequestOfTheOtherSeat() {
    ResumeRequest request;
    request.m_head.m_nSeat = 1;
    request.m_head.m_nSeatCount = 2;
    request.m_head.m_nUserId[0] = static_cast<std::int32_t>(kOther);
    request.m_head.m_nUserId[1] = static_cast<std::int32_t>(kMe);
    request.m_head.m_nPlayOrder[0] = 0;
    request.m_head.m_nPlayOrder[1] = 1;
    request.m_head.m_nStartOrder = 0;
    request.m_head.m_nTurnOrder = 1;
    request.m_head.m_nTotalTime = 900;
    request.m_head.m_nExtraTime = 5;
    request.m_head.m_nCountdown = 40;
    request.m_head.m_nMinMoves = 2;
    request.m_head.m_nTakeBackCount[0] = 1;
    request.m_head.m_nTakeBackCount[1] = 2;
    request.m_moves = {Stone(0, 7, 7, 1), Stone(1, 8, 8, 1), Stone(0, 9, 9, 2)};
    return request;
}

// The colour of the stone on the point, -1 for none.
int ColourAt(short x, short y) {
    CBasePoint point(x, y);
    CBasePiece piece;
    return CSingletonDiagramFactory::GetInstance()->HasPiece(&point, &piece) ? piece.GetColour() : -1;
}

// Answers every message box and lets the loop run meanwhile, as a modal box does.
class CPumpingBoxes : public IMessageBoxPresenter {
public:
    // Installing itself returns the presenter in force, which is kept here and put back by the
    // destructor.
    explicit CPumpingBoxes(WindowTest& test) : m_test(test), m_previous(SetMessageBoxPresenter(this)) {}
    ~CPumpingBoxes() { SetMessageBoxPresenter(m_previous); }

    int Show(HWND, const char* text, const char*, UINT) override {
        texts.emplace_back(text);
        // The text is recorded before the pump, so the order of texts stays that of the boxes even
        // if a handled message opens another.
        m_test.Pump();
        return IDOK;
    }

    std::vector<std::string> texts;

private:
    WindowTest& m_test;
    IMessageBoxPresenter* m_previous;
};

// Hosts the playing board in a frame with me on seat 0 and the other player on seat 1, and feeds
// it message bodies as received from the server. Tests read the effects from the shared game
// state, the diagram, the queued dialog answers and the bytes sent back.
class BoardMessages : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_bSwapped = false;
        CSingletonGameParas::m_nFirstSeat = 0;
        // -1 means that no moves are to be played quietly. A positive count lets that many moves
        // pass without sound or hint.
        CSingletonGameParas::m_nQuietMoves = -1;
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
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        Diagram()->Reset();
        Pump();
    }

    void TearDown() override {
        // Messages still queued are handled while the board and its record exist.
        Pump();
        // The record is owned through a static pointer and some tests leave one behind, so it is
        // freed and cleared here. Deleting a null pointer does nothing, so tests without a record
        // need no check.
        delete CSingletonGameParas::m_pResumeRecord;
        CSingletonGameParas::m_pResumeRecord = nullptr;
        hosted.reset();
        NetTest::TearDown();
    }

    // Seat 0 (mine) gets that play order; seat 0 moves.
    static void SetMyOrder(short order) {
        CPlayerManager* players = CPlayerManager::GetInstance();
        // Start seat 0 gives me play order 0. Start seat 1 gives that order to the other player
        // and leaves me order 1.
        players->SetStartSeat(order == 0 ? 0 : 1);
        players->AssignPlayOrder(0);
        players->SetTurnSeat(0);
    }

    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }
    static CPlayerManager* Players() { return CPlayerManager::GetInstance(); }
    CBaseBoard& Board() const { return hosted->Board(); }

    // What the board sent, in order, as the server reads it.
    std::vector<std::int16_t> SentTypes() const {
        std::vector<std::int16_t> types;
        for (const SentMessage& m : ReadSent(socket->sent)) {
            types.push_back(m.nType);
        }
        return types;
    }
    template <typename Body>
    std::optional<Body> LastSent(std::int16_t type) const {
        // Searches from the newest message back. The result is empty when no message of the type
        // was sent, and also when its body cannot be read as the requested type.
        const auto sent = ReadSent(socket->sent);
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->nType == type) {
                return ReadBody<Body>(static_cast<std::int64_t>(it->body.size()), it->body.data());
            }
        }
        return std::nullopt;
    }
    // Posted to the table's windows, looped back in review mode included.
    std::vector<std::int16_t> PostedTypes() const {
        std::vector<std::int16_t> types;
        for (const Delivered& d : delivered) {
            types.push_back(d.nType);
        }
        return types;
    }

    // The texts of the skinned dialogs shown from that count on.
    std::vector<std::string> TextsFrom(std::size_t before) const {
        const std::vector<std::string> texts = dialogs.Texts();
        // The count must be one taken earlier from the same list, which only grows during a test.
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    }

    // The texts of the fading hints on the screen.
    static std::vector<std::string> Hints() {
        std::vector<std::string> hints;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            // Hints are ordinary top-level windows, so they are recognised by their class among
            // all windows on the screen. One that has not been destroyed still counts, even if an
            // earlier message opened it.
            if (dynamic_cast<CDialogTest*>(CWnd::FromHandlePermanent(hwnd)) != nullptr) {
                char text[256] = {};
                GetWindowText(GetDlgItem(hwnd, IDC_DLG_TEXT), text, sizeof text);
                hints.emplace_back(text);
            }
        }
        return hints;
    }

    // In review mode the board's own sends come back to the table's windows at once.
    void GoReview() {
        CSingletonGameParas::m_nReviewMode = 1;
        Listener();
    }

    std::unique_ptr<CViewBoard> hosted;
};

// ---- the rows that set the game's course ----

struct FlowRow {
    const char* name;
    std::int16_t type;
    std::vector<BYTE> body;
    short state;
    short clickLock;
    bool locked;
    bool stoneStays;
    short takeBacks;
    bool swapped;
    short quietMoves;
    short turnSeat;
    std::vector<std::int16_t> sent;
};

TEST_F(BoardMessages, EachRowOfTheGameFlowLeavesStateLocksAndSendsAsItSays) {
    // The untouched state reads OVER, 1, locked, stone present, 2, swapped, 3, seat 0. The new
    // round resets the flags and answers with my ready but leaves stone and lock alone, while the
    // game start clears the stone, unlocks and gives the turn to seat 1. Recovery messages move
    // the click lock to 2 and the final one returns it to 1.
    const FlowRow rows[] = {
        {"new round", MSG_NEW_ROUND, Zeros(6), GAMESTATE_IDLE, 1, true, true, 0, false, -1, 0, {MSG_READY}},
        {"game start", MSG_GAME_START, Wire(GameStartBody{1, 1}), GAMESTATE_PLAYING, 1, false, false, 2, true,
         -1, 1, {}},
        {"ready", MSG_READY, Wire(ReadyBody{1, 1}), GAMESTATE_OVER, 1, true, true, 2, true, 3, 0, {}},
        {"start", MSG_START, Wire(StartBody{1, 1}), GAMESTATE_OVER, 1, true, true, 2, true, 3, 0, {}},
        {"seal request", MSG_SEAL_REQUEST, Wire(SealRequestBody{0, 3, 0}), GAMESTATE_OVER, 1, true, true, 2,
         true, 3, 0, {}},
        {"game config", MSG_GAME_CONFIG, Wire(GameConfigBody{}), GAMESTATE_OVER, 1, true, true, 2, true, 3, 0, {}},
        {"recover table", MSG_RECOVER_TABLE, Zeros(40), GAMESTATE_OVER, 2, true, true, 2, true, 3, 0, {}},
        {"recover config", MSG_RECOVER_CONFIG, Zeros(20), GAMESTATE_OVER, 2, true, false, 2, true, 3, 0, {}},
        {"recover done", MSG_RECOVER_DONE, {}, GAMESTATE_OVER, 1, false, true, 2, true, 3, 0, {}},
        {"unknown", 9999, Zeros(8), GAMESTATE_OVER, 1, true, true, 2, true, 3, 0, {}},
    };
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    for (const FlowRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The starting values are chosen to differ from what a reset would write, so that both a
        // missed reset and an unwanted one show up.
        CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
        CSingletonGameParas::m_bSwapped = true;
        CSingletonGameParas::m_nQuietMoves = 3;
        // The end of a recovery is only visible from the restoring value 2; the other rows start
        // from 1.
        g_nClickLock = row.type == MSG_RECOVER_DONE ? 2 : 1;
        g_nTakeBackCount = 2;
        Players()->SetTurnSeat(0);
        Board().SetLocked(TRUE);
        Diagram()->Reset();
        Diagram()->PutPiece(CBasePoint(7, 7), new CBasePiece(1, 0, 1));
        socket->sent.clear();

        PostBytes(row.type, row.body);

        EXPECT_EQ(CSingletonGameParas::m_nGameState, row.state);
        EXPECT_EQ(g_nClickLock, row.clickLock);
        EXPECT_EQ(Board().IsLocked() != FALSE, row.locked);
        // The stone is Black, so colour 0 on its point means that it is still there.
        EXPECT_EQ(ColourAt(7, 7) == 0, row.stoneStays);
        EXPECT_EQ(g_nTakeBackCount, row.takeBacks);
        EXPECT_EQ(CSingletonGameParas::m_bSwapped, row.swapped);
        EXPECT_EQ(CSingletonGameParas::m_nQuietMoves, row.quietMoves);
        EXPECT_EQ(Players()->GetTurnSeat(), row.turnSeat);
        EXPECT_EQ(SentTypes(), row.sent);
        // Applies only to the row that sends a ready; the others leave the optional empty, and
        // their empty list of types has been checked above.
        if (const auto ready = LastSent<ReadyBody>(MSG_READY)) {
            EXPECT_EQ(ready->m_nSeat, 0);
            EXPECT_EQ(ready->m_nReady, 1);
        }
    }
}

// ---- moves ----

struct MoveRow {
    const char* name;
    bool review;
    MoveRecord move;
    int colour;
    std::vector<PointIndex> marks;
    short turnAfter;
    short roundAfter;
    bool claimable;
    bool swapped;
};

TEST_F(BoardMessages, MovesOfEachTypeAreAppliedMarkedTurnedAndCounted) {
    const MoveRecord pair = Move(MOVE_PLACE, 0, At(4, 4), At(5, 5));
    // Marks hold from and to, so a single stone appears twice. Outside review mode the round rises
    // from 1 to 2 only for my own side. In review mode it rises only after play order 1, because
    // one window plays both sides and a round is complete when the last of them has moved. The
    // keep-turn type leaves the turn with the mover.
    const MoveRow rows[] = {
        {"my stone", false, Stone(0, 7, 7), 0, {At(7, 7), At(7, 7)}, 1, 2, false, false},
        {"their stone", false, Stone(1, 7, 7), 1, {At(7, 7), At(7, 7)}, 0, 1, false, false},
        {"a pair of points", false, pair, 0, {At(4, 4), At(5, 5)}, 1, 2, false, false},
        {"their stone keeping the turn", false, Move(MOVE_PLACE_KEEP_TURN, 1, At(7, 7), At(7, 7)), 1,
         {At(7, 7), At(7, 7)}, 1, 1, false, false},
        {"my forbidden stone", false, Move(MOVE_FORBIDDEN, 0, At(7, 7), At(7, 7)), 0, {At(7, 7), At(7, 7)}, 1, 2,
         true, false},
        {"my pass", false, Move(MOVE_PASS, 0, -1, -1), -1, {}, 1, 2, false, false},
        {"their swap", false, Move(MOVE_SWAP, 1, -1, -1), -1, {}, 0, 1, false, true},
        {"my swap", false, Move(MOVE_SWAP, 0, -1, -1), -1, {}, 1, 2, false, true},
        {"review: my side's stone", true, Stone(0, 7, 7), 0, {At(7, 7), At(7, 7)}, 1, 1, false, false},
        {"review: the other side's stone", true, Stone(1, 7, 7), 1, {At(7, 7), At(7, 7)}, 0, 2, false, false},
        {"review: my side's pass", true, Move(MOVE_PASS, 0, -1, -1), -1, {}, 1, 1, false, false},
        // Only the last play order counts its swap in review mode.
        {"review: my side's swap", true, Move(MOVE_SWAP, 0, -1, -1), -1, {}, 1, 1, false, true},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nReviewMode = row.review ? 1 : 0;
        CSingletonGameParas::m_bSwapped = false;
        // Starts as the opposite of the expected value, so the forbidden stone has to set it and
        // every other move has to clear it.
        g_bForbiddenClaimable = row.move.m_nType != MOVE_FORBIDDEN;
        Board().ResetBoard();
        Board().SetLocked(TRUE);
        Diagram()->Reset();
        // The mover's seat is to move.
        Players()->SetTurnSeat(row.move.m_nSide);
        CSoundRecorder heard;

        // The board starts locked as after a send of its own, and each returned move must unlock
        // it, whether it is mine, the opponent's, a pass or a swap.
        Post(MSG_MOVE, row.move);

        EXPECT_FALSE(Board().IsLocked());
        // A single stone, or the first of a pair (the free variant keeps only that one).
        const CBasePoint from = PointFromIndex(row.move.m_nFrom);
        EXPECT_EQ(row.move.m_nFrom < 0 ? -1 : ColourAt(from.GetX(), from.GetY()), row.colour);
        EXPECT_EQ(Board().m_vecMarkPoints, row.marks);
        // A received move also takes away the cross that followed the mouse.
        EXPECT_TRUE(Board().m_vecCrossPoints.empty());
        EXPECT_EQ(Players()->GetTurnSeat(), row.turnAfter);
        EXPECT_EQ(Diagram()->GetRound(), row.roundAfter);
        EXPECT_EQ(g_bForbiddenClaimable, row.claimable);
        EXPECT_EQ(CSingletonGameParas::m_bSwapped, row.swapped);
        // ResetBoard set the count to zero, so exactly one move has been counted, passes and swaps
        // included.
        EXPECT_EQ(Board().m_nMoveCount, 1);
        EXPECT_EQ(heard.Ids(), std::vector<int>{WAVE_MOVE});
    }
    EXPECT_TRUE(SentTypes().empty()) << "no move made five";
}

TEST_F(BoardMessages, AfterASwapEachReceivedSideIsPlacedInTheOtherColour) {
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    Post(MSG_MOVE, Stone(0, 7, 7, 1));
    Post(MSG_MOVE, Stone(1, 7, 8, 1));
    Post(MSG_MOVE, Stone(0, 8, 8, 2));
    // The swap record sets the flag. Records that follow still carry the play order as their side,
    // and only the colour derived from it is reversed.
    Post(MSG_MOVE, Move(MOVE_SWAP, 1, -1, -1, 2));
    Post(MSG_MOVE, Stone(1, 9, 9, 3));
    Post(MSG_MOVE, Stone(0, 6, 6, 3));
    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(7, 8), 1);
    EXPECT_EQ(ColourAt(9, 9), 0) << "play order 1 plays Black";
    EXPECT_EQ(ColourAt(6, 6), 1) << "play order 0 plays White";
    // Without the swap variant the flag changes nothing.
    CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
    Post(MSG_MOVE, Stone(1, 2, 2, 4));
    EXPECT_EQ(ColourAt(2, 2), 1);
}

TEST_F(BoardMessages, QuietMovesAndMovesDuringARecoveryAreAppliedWithoutSoundOrHint) {
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    // As order 1 in round 2 of the swap variant, each stone of side 0 calls for the swap hint. A
    // missing hint is therefore due to the quiet count and not to the position. The opponent's
    // moves do not raise my counter, so the condition holds throughout.
    SetMyOrder(1);
    Diagram()->SetRound(2);
    {
        CSoundRecorder heard;
        // The first two moves use up the count, and the third is heard and hinted. The stones
        // still land, as quiet concerns only what the player notices.
        CSingletonGameParas::m_nQuietMoves = 2;
        Post(MSG_MOVE, Stone(0, 1, 3));
        Post(MSG_MOVE, Stone(0, 5, 9));
        EXPECT_TRUE(heard.Ids().empty());
        EXPECT_TRUE(Hints().empty());
        Post(MSG_MOVE, Stone(0, 9, 2));
        EXPECT_EQ(heard.Ids(), std::vector<int>{WAVE_MOVE});
        EXPECT_EQ(Hints().size(), 1u) << "the first move past the quiet ones";
        EXPECT_EQ(ColourAt(1, 3), 0);
        EXPECT_EQ(ColourAt(5, 9), 0);
    }
    {
        CSoundRecorder heard;
        // During a recovery the click lock silences a move without any quiet count. The one hint
        // found below is still the window opened by the previous block.
        g_nClickLock = 2;
        Post(MSG_MOVE, Stone(0, 12, 12));
        EXPECT_TRUE(heard.Ids().empty());
        EXPECT_EQ(Hints().size(), 1u);
        EXPECT_EQ(ColourAt(12, 12), 0);
    }
    {
        CSoundRecorder heard;
        g_nClickLock = 1;
        g_bSound = false;
        Post(MSG_MOVE, Stone(0, 3, 11));
        EXPECT_TRUE(heard.Ids().empty()) << "the sound is switched off";
    }
}

// The round counter before the move is given for my client, and hints lists the texts the move
// must bring up, or nothing.
struct HintRow {
    const char* name;
    short subType;
    short myOrder;
    bool swappedBefore;
    short roundBefore;
    MoveRecord move;
    std::vector<std::string> hints;
};

TEST_F(BoardMessages, OpeningHintsFollowTheOpponentsMoveThatBringsTheRoundCounter) {
    const std::string swapHint = "如果你认为黑方棋子有利，您可以按交换按钮选择交换棋子！";
    const std::string swappedHint = "对方与您交换了棋子，您现在执白子，请您下子！";
    const std::string offerHint = "这是第五手，请你连续下两个子，由对方确定您该保留某一个！";
    const std::string chooseHint =
        "这是第五手，对方连续下两个子，由您确定对方该保留某一个！请单击其中的一个黑子，去除该子，然后继续下您的白子";
    // The counter is the number of my completed moves plus one, so it reads 2 for White when
    // Black's second stone arrives and 3 for Black when the fifth stone is due. After a swap play
    // order 0 is White and has made three moves when it has to choose, two stones as Black and one
    // as White, so its counter reads 4. Order 1, now Black, has made one stone and the swap and
    // offers at 3.
    const HintRow rows[] = {
        {"White may swap after Black's second stone", SUBTYPE_SWAP, 1, false, 2, Stone(0, 8, 8, 2), {swapHint}},
        {"Black is told of the swap", SUBTYPE_SWAP, 0, false, 3, Move(MOVE_SWAP, 1, -1, -1, 2), {swappedHint}},
        {"Black offers the fifth move", SUBTYPE_FIFTH_MOVE, 0, false, 3, Stone(1, 8, 8, 2), {offerHint}},
        {"White chooses from the pair", SUBTYPE_FIFTH_MOVE, 1, false, 3,
         Move(MOVE_PLACE, 0, At(4, 4), At(5, 5), 3), {chooseHint}},
        {"after a swap White chooses one round later", SUBTYPE_FIFTH_MOVE | SUBTYPE_SWAP, 0, true, 4,
         Stone(1, 8, 8, 3), {chooseHint}},
        {"after a swap the new Black offers", SUBTYPE_FIFTH_MOVE | SUBTYPE_SWAP, 1, true, 3, Stone(0, 8, 8, 3),
         {offerHint}},
        {"the free variant has no hints", SUBTYPE_FREE, 1, false, 2, Stone(0, 8, 8, 2), {}},
        {"a round too early", SUBTYPE_FIFTH_MOVE, 0, false, 2, Stone(1, 8, 8, 1), {}},
        {"my own move comes back", SUBTYPE_SWAP, 1, false, 1, Stone(1, 8, 8, 1), {}},
    };
    for (const HintRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nSubType = row.subType;
        CSingletonGameParas::m_bSwapped = row.swappedBefore;
        SetMyOrder(row.myOrder);
        Diagram()->Reset();
        // Must follow Reset, which starts the counter again.
        Diagram()->SetRound(row.roundBefore);
        Board().ResetBoard();
        // Hints of the row before are still on the screen and would be counted for this one, so
        // their windows are destroyed first.
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            if (dynamic_cast<CDialogTest*>(CWnd::FromHandlePermanent(hwnd)) != nullptr) {
                DestroyWindow(hwnd);
            }
        }
        Pump();
        Post(MSG_MOVE, row.move);
        std::vector<std::string> shown;
        for (const std::string& hint : Hints()) {
            // Cuts off the changing tail that begins with two spaces and a bracket. Without such a
            // tail rfind returns npos and the whole text is kept.
            shown.push_back(hint.substr(0, hint.rfind("  [")));
        }
        EXPECT_EQ(shown, row.hints);
    }
}

// ---- five in a row ----

struct FiveRow {
    const char* name;
    std::vector<CBasePoint> four;
    short colour;
    bool swapped;
    MoveRecord last;
    std::vector<CBasePoint> line;
    short winnerSeat;
};

TEST_F(BoardMessages, FiveInEachDirectionMarksTheLineFromTheLastStoneOutwardAndReportsTheMover) {
    using P = CBasePoint;
    // The last stone always comes first, then the run to one side and then the run to the other.
    // In the first row that gives 7, 8, 9 and then 6, 5. The edge row ends at (0, 14), where one
    // side of the search leaves the board at once.
    const FiveRow rows[] = {
        {"horizontal through the middle", {P(5, 7), P(6, 7), P(8, 7), P(9, 7)}, 0, false, Stone(0, 7, 7),
         {P(7, 7), P(8, 7), P(9, 7), P(6, 7), P(5, 7)}, 0},
        {"diagonal", {P(3, 3), P(4, 4), P(5, 5), P(6, 6)}, 0, false, Stone(0, 7, 7),
         {P(7, 7), P(6, 6), P(5, 5), P(4, 4), P(3, 3)}, 0},
        {"anti-diagonal", {P(8, 6), P(9, 5), P(6, 8), P(5, 9)}, 1, false, Stone(1, 7, 7),
         {P(7, 7), P(6, 8), P(5, 9), P(8, 6), P(9, 5)}, 1},
        {"vertical", {P(7, 3), P(7, 4), P(7, 5), P(7, 6)}, 1, false, Stone(1, 7, 7),
         {P(7, 7), P(7, 6), P(7, 5), P(7, 4), P(7, 3)}, 1},
        {"at the edge", {P(0, 10), P(0, 11), P(0, 12), P(0, 13)}, 0, false, Stone(0, 0, 14),
         {P(0, 14), P(0, 13), P(0, 12), P(0, 11), P(0, 10)}, 0},
        // Play order 1 holds Black after the swap: its stone is Black and its seat wins.
        {"Black after a swap", {P(3, 3), P(4, 4), P(5, 5), P(6, 6)}, 0, true, Stone(1, 7, 7),
         {P(7, 7), P(6, 6), P(5, 5), P(4, 4), P(3, 3)}, 1},
    };
    for (const FiveRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nSubType = row.swapped ? SUBTYPE_SWAP : SUBTYPE_FREE;
        CSingletonGameParas::m_bSwapped = row.swapped;
        Diagram()->Reset();
        for (const CBasePoint& point : row.four) {
            // The second argument is the colour. The stones go straight into the diagram, so they
            // leave no moves, marks or sounds behind.
            Diagram()->PutPiece(point, new CBasePiece(1, row.colour, 1));
        }
        socket->sent.clear();
        // The phase starts raised, and the found line has to begin its blinking from the cleared
        // one.
        Board().m_bBlinkPhase = 1;

        Post(MSG_MOVE, row.last);

        std::vector<PointIndex> line;
        for (const CBasePoint& point : row.line) {
            line.push_back(point.GetIndex());
        }
        EXPECT_EQ(Board().m_vecMarkPoints, line);
        EXPECT_FALSE(Board().m_bBlinkPhase);
        const auto result = LastSent<GameResultBody>(MSG_GAME_RESULT);
        ASSERT_TRUE(result.has_value());
        // The sender is my seat 0 in every row, so this client also reports a win of the other
        // player. The winner is the seat of the mover, not the seat usually tied to the colour,
        // which matters after a swap.
        EXPECT_EQ(result->m_nSeat, 0);
        EXPECT_EQ(result->m_nHasWinner, 1);
        EXPECT_EQ(result->m_nWinnerSeat, row.winnerSeat);
        EXPECT_EQ(result->m_nReason, 0);
        EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_GAME_RESULT});
    }
}

TEST_F(BoardMessages, FourInARowIsNoWinAndTheLastDirectionsRunStaysMarked) {
    // Adding (7, 7) gives a horizontal run of four, 5 to 8, and a vertical run of two, 6 and 7.
    Diagram()->PutPiece(CBasePoint(5, 7), new CBasePiece(1, 0, 1));
    Diagram()->PutPiece(CBasePoint(6, 7), new CBasePiece(1, 0, 1));
    Diagram()->PutPiece(CBasePoint(8, 7), new CBasePiece(1, 0, 1));
    Diagram()->PutPiece(CBasePoint(7, 6), new CBasePiece(1, 0, 1));
    Post(MSG_MOVE, Stone(0, 7, 7));
    EXPECT_TRUE(SentTypes().empty());
    // After an ordinary move without a win the marks are the move's own two points again.
    EXPECT_EQ(Board().m_vecMarkPoints, (std::vector<PointIndex>{At(7, 7), At(7, 7)}));
    const MoveRecord last = Stone(0, 7, 7);
    // Called directly, the search leaves the points it collected last in the marks, here the
    // vertical run. The marks are thus its working storage, and a caller that gets no five back
    // has to set them again.
    Board().FindWinningLine(&last);
    EXPECT_EQ(Board().m_vecMarkPoints, (std::vector<PointIndex>{At(7, 7), At(7, 6)}));
}

TEST_F(BoardMessages, APlacementWithAPointOffTheBoardAppliesNothing) {
    // Covers a bad second point, a bad first point, a point in layer 1, a missing second point and
    // an index beyond the board. The good point in a mixed pair must not be placed either, so both
    // are checked before the diagram is touched.
    const MoveRecord moves[] = {
        Move(MOVE_PLACE, 0, At(7, 7), CBasePoint(7, 15).GetIndex()),
        Move(MOVE_PLACE, 0, CBasePoint(15, 3).GetIndex(), At(7, 7)),
        Move(MOVE_PLACE, 0, CBasePoint(7, 7, 1).GetIndex(), CBasePoint(7, 7, 1).GetIndex()),
        Move(MOVE_PLACE, 0, At(7, 7), -1),
        Move(MOVE_PLACE, 0, 999999, 999999),
    };
    for (const MoveRecord& move : moves) {
        SCOPED_TRACE(testing::Message() << move.m_nFrom << " -> " << move.m_nTo);
        Diagram()->Reset();
        // ApplyMove answers -1 for a refused move and 0 for one that was applied.
        EXPECT_EQ(Board().ApplyMove(&move), -1);
        EXPECT_TRUE(Diagram()->m_mapPiece.empty());
        // A recorded move without its stone would upset a later take-back, so the record has to
        // stay empty too.
        EXPECT_TRUE(Diagram()->m_mapMove.empty()) << "nothing recorded";
    }
    const MoveRecord good = Stone(0, 14, 0);
    EXPECT_EQ(Board().ApplyMove(&good), 0);
    EXPECT_EQ(ColourAt(14, 0), 0);
}

// ---- results and scores ----

struct ResultRow {
    const char* name;
    bool review;
    std::int16_t type;
    std::vector<BYTE> body;
    short state;
    short resultSeat;
    short resultReason;
    // Review mode: the notice the result shows.
    std::vector<std::string> notices;
};

TEST_F(BoardMessages, ResultsRememberTheLosingSeatAndReviewModeAnswersItself) {
    // A result naming winner 0 makes seat 1 the loser and the other way round. A loss notice and
    // an agreed draw only note seat and reason and leave the game playing, while time over ends it
    // at once. In review mode each of these turns into a result of the board's own, with reason 0,
    // and the new round that follows brings the state to idle.
    const ResultRow rows[] = {
        {"winner 0", false, MSG_GAME_RESULT, Wire(GameResultBody{1, 1, 0, 0}), GAMESTATE_OVER, 1, 0, {}},
        {"winner 1 by resignation", false, MSG_GAME_RESULT, Wire(GameResultBody{1, 1, 1, 8}), GAMESTATE_OVER, 0,
         8, {}},
        {"no winner at the most moves", false, MSG_GAME_RESULT, Wire(GameResultBody{0, 0, 0, 6}),
         GAMESTATE_OVER, -1, 6, {}},
        {"loss notice", false, MSG_LOSS_NOTICE, Wire(LossNoticeBody{1, 0}), GAMESTATE_PLAYING, 1, 652, {}},
        {"time over", false, MSG_TIME_OVER, Wire(TimeOverBody{0, 1}), GAMESTATE_OVER, 0, 653, {}},
        {"agreed draw", false, MSG_DRAW_ANSWER, Wire(DrawAnswerBody{1, 3, 1}), GAMESTATE_PLAYING, -1, 651, {}},
        // Time-over of seat 1 names winner 2, which maps to seat 1 again.
        {"review: time over of seat 1", true, MSG_TIME_OVER, Wire(TimeOverBody{1, 1}), GAMESTATE_IDLE, 1, 0,
         {"White输，本局游戏结束！"}},
        {"review: loss notice names the other seat the winner", true, MSG_LOSS_NOTICE,
         Wire(LossNoticeBody{0, 0}), GAMESTATE_IDLE, 0, 0, {"MyNick输，本局游戏结束！"}},
        {"review: draw offer", true, MSG_DRAW_REQUEST, Wire(DrawRequestBody{0, 3, 0}), GAMESTATE_IDLE, -1, 0,
         {"和棋，本局游戏结束！"}},
        {"review: five", true, MSG_GAME_RESULT, Wire(GameResultBody{0, 1, 1, 0}), GAMESTATE_IDLE, 0, 0,
         {"MyNick输，本局游戏结束！"}},
    };
    for (const ResultRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nReviewMode = row.review ? 1 : 0;
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        // 5 is neither a seat nor a reason used by the rows, so a value left unset is seen.
        Board().m_nResultSeat = 5;
        Board().m_nResultReason = 5;
        const std::size_t before = dialogs.Texts().size();
        // One answer is queued for each notice expected, as a notice is modal and runs while the
        // message is being handled.
        for (std::size_t i = 0; i < row.notices.size(); ++i) {
            dialogs.Answer(ID_DLG_CLOSE);
        }
        PostBytes(row.type, row.body);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, row.state);
        EXPECT_EQ(Board().m_nResultSeat, row.resultSeat);
        EXPECT_EQ(Board().m_nResultReason, row.resultReason);
        EXPECT_EQ(TextsFrom(before),
                  row.notices);
    }
}

TEST_F(BoardMessages, ReviewModesResultIsFollowedByANewRoundAndItsReady) {
    GoReview();
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    dialogs.Answer(ID_DLG_CLOSE);
    // The board plays the server's part: the time over leads to a result, the result to a new
    // round and the new round to my ready, and each of them returns to the table's windows as a
    // message.
    Post(MSG_TIME_OVER, TimeOverBody{1, 1});
    EXPECT_EQ(PostedTypes(), (std::vector<std::int16_t>{MSG_TIME_OVER, MSG_GAME_RESULT, MSG_NEW_ROUND, MSG_READY}));
    // Entry 1 is the result, as the list of types just compared shows.
    const auto result = ReadBody<GameResultBody>(static_cast<std::int64_t>(delivered[1].body.size()),
                                                 delivered[1].body.data());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nHasWinner, 1);
    // The winner is one past seat 1, a number no player here holds. Readers of the result have to
    // map it back to a losing seat.
    EXPECT_EQ(result->m_nWinnerSeat, 2);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
    EXPECT_TRUE(socket->sent.empty()) << "nothing reaches a server in review mode";
}

// The reason and the losing seat are left on the board by an earlier message; the score itself
// names neither.
struct ScoreRow {
    const char* name;
    short reason;
    short resultSeat;
    std::vector<std::string> boxes;
};

TEST_F(BoardMessages, TheScoreOpensTheResultAndNamesTheReasonInTheBoardsBox) {
    // Only reasons 7, 8 and 6 have a text of their own. The first two name the player on the
    // losing seat, so with nobody on seat 4 there is no box at all.
    const ScoreRow rows[] = {
        {"time over", 7, 1, {"White[white]超时判输！"}},
        {"resignation", 8, 0, {"MyNick[me]中途认输！"}},
        {"most moves", 6, -1, {"达到最大步数,系统自动判和！"}},
        {"five in a row", 0, 1, {}},
        {"agreed draw", 651, -1, {}},
        {"time over on an empty seat", 7, 4, {}},
    };
    GameScoreBody score;
    score.m_nChange[0] = 12;
    score.m_nChange[1] = -12;
    score.m_nScore[0] = 1260;
    for (const ScoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set directly on the board, in place of the result message that would come before the
        // score.
        Board().m_nResultReason = row.reason;
        Board().m_nResultSeat = row.resultSeat;
        // The score ends the game by itself, so it starts from the playing state in each row.
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        const std::size_t boxesBefore = boxes.Shown().size();
        const std::size_t dialogsBefore = dialogs.Dialogs().size();
        // The result dialog opens for every score, with or without a box, and needs an answer each
        // time.
        dialogs.Answer(ID_DLG_CLOSE);
        Post(MSG_GAME_SCORE, score);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_OVER);
        EXPECT_EQ(dialogs.Dialogs().size(), dialogsBefore + 1) << "the result";
        std::vector<std::string> shown;
        for (std::size_t i = boxesBefore; i < boxes.Shown().size(); ++i) {
            const MessageBoxRecord& box = boxes.Shown()[i];
            shown.emplace_back(box.text.GetString());
            EXPECT_EQ(box.owner, Board().GetSafeHwnd());
            EXPECT_EQ(std::string(box.caption.GetString()), CSkinManager::GetInstance()->m_strTitle.GetString());
            // MB_OK is zero, so equality with the icon flag also means that the box has a single
            // OK button.
            EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONINFORMATION));
        }
        EXPECT_EQ(shown, row.boxes);
    }
}

TEST_F(BoardMessages, ANewRoundHandledWhileTheScoresBoxIsOpenStaysANewRound) {
    Board().m_nResultReason = 8;
    Board().m_nResultSeat = 1;
    // Declared for the rest of the test, so the score's box lets the queued new round be handled
    // before it returns.
    CPumpingBoxes pumping(*this);
    dialogs.Answer(ID_DLG_CLOSE);
    MessageHeader score;
    score.m_nType = MSG_GAME_SCORE;
    score.m_nLength = GameScoreBody::GetSize();
    const std::vector<BYTE> body = Wire(GameScoreBody{});
    // Both messages are posted before the loop runs. Posting the second one later would let the
    // score finish first and miss the overlap.
    frame->PostToListeners(score, body.data());
    MessageHeader round;
    round.m_nType = MSG_NEW_ROUND;
    round.m_nLength = NewRoundBody::GetSize();
    const std::vector<BYTE> zeros = Zeros(6);
    frame->PostToListeners(round, zeros.data());
    Pump();
    EXPECT_EQ(pumping.texts, std::vector<std::string>{"White[white]中途认输！"});
    // The new round has set the state to idle while the score was still being handled. A score
    // that wrote its game-over state after its box had closed would overwrite that.
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_READY});
}

// ---- requests and answers ----

struct RequestRow {
    const char* name;
    bool review;
    std::int16_t type;
    std::vector<BYTE> body;
    // The dialog's first text, and the answer it sends when refused.
    std::vector<std::string> texts;
    std::int16_t answerType;
    std::vector<BYTE> answer;
};

TEST_F(BoardMessages, TheOtherSeatsRequestsOpenAnswerDialogsThatSendTheirAnswer) {
    // A request is shown only when it comes from the other seat; my own comes back to me as well
    // and has to be ignored. The seat in a swap or draw answer is the one that answers, here 0,
    // but a take-back answer repeats the asker's seat 1.
    const RequestRow rows[] = {
        {"swap", false, MSG_SWAP_REQUEST, Wire(SwapRequestBody{1, 0}), {"对方想要交换棋子,您同意么?"},
         MSG_SWAP_ANSWER, Wire(SwapAnswerBody{0, 0, 1})},
        {"my own swap request", false, MSG_SWAP_REQUEST, Wire(SwapRequestBody{0, 1}), {}, 0, {}},
        {"review: swap", true, MSG_SWAP_REQUEST, Wire(SwapRequestBody{1, 0}), {}, 0, {}},
        {"take-back", false, MSG_TAKEBACK_REQUEST, Wire(TakeBackRequestBody{1, 2, 1}), {"[30]悔棋的步数："},
         MSG_TAKEBACK_ANSWER, Wire(TakeBackAnswerBody{1, 2, 1, 0})},
        {"my own take-back request", false, MSG_TAKEBACK_REQUEST, Wire(TakeBackRequestBody{0, 1, 1}), {}, 0, {}},
        {"draw", false, MSG_DRAW_REQUEST, Wire(DrawRequestBody{1, 3, 0}), {"[30]“White”要和棋，您同意么？"},
         MSG_DRAW_ANSWER, Wire(DrawAnswerBody{0, 1, 0})},
        {"my own draw request", false, MSG_DRAW_REQUEST, Wire(DrawRequestBody{0, 3, 0}), {}, 0, {}},
    };
    for (const RequestRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nReviewMode = row.review ? 1 : 0;
        Players()->SetTurnSeat(0);
        socket->sent.clear();
        const std::size_t before = dialogs.Texts().size();
        // An answer is queued only where a dialog is expected, since an unused one would be taken
        // by a dialog of a later row.
        if (!row.texts.empty()) {
            dialogs.Answer(ID_DLG_REFUSE);
        }
        PostBytes(row.type, row.body);
        Pump();
        EXPECT_EQ(TextsFrom(before),
                  row.texts);
        const auto sent = ReadSent(socket->sent);
        if (row.answer.empty()) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].nType, row.answerType);
        // The whole body is compared, so the fields copied from the request are checked along with
        // the refusal.
        EXPECT_EQ(sent[0].body, row.answer);
    }
}

TEST_F(BoardMessages, TheOtherSeatsResumeRequestIsKeptAndAnsweredThroughItsDialog) {
    // Seat 0's player moved first this time, two moves into the game.
    ResumeRequest request = ResumeRequestOfTheOtherSeat();
    request.m_head.m_nStartTick = 77000;
    request.m_head.m_nPlayOrder[0] = 1;
    request.m_head.m_nPlayOrder[1] = 0;
    // Dropping the third move leaves two, the first of order 0 and the second of order 1.
    request.m_moves.pop_back();
    dialogs.Answer(ID_DLG_AGREE);
    Post(MSG_RESUME_REQUEST, request);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"White[1][me:0]请求续盘，你同意么？"});
    const auto answer = LastSent<ResumeAnswerBody>(MSG_RESUME_ANSWER);
    // The answer is my seat and the agreement. The request is stored as well, because the moves
    // are needed only when the server returns the answers.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->m_nSeat, 0);
    EXPECT_EQ(answer->m_nAgree, 1);

    const GameRecord* record = CSingletonGameParas::m_pResumeRecord;
    ASSERT_NE(record, nullptr);
    // The kept seat is the requester's seat from the head, not my seat at this table.
    EXPECT_EQ(record->m_nMySeat, 1);
    EXPECT_EQ(record->m_dwTick, 77000u);
    EXPECT_EQ(record->m_nSeatCount, 2);
    // The ids keep the numbering of the record, where index 0 is the other player.
    EXPECT_EQ(record->m_nUserId[0], kOther);
    EXPECT_EQ(record->m_nUserId[1], kMe);
    EXPECT_EQ(record->m_nPlayOrder[0], 1);
    EXPECT_EQ(record->m_nPlayOrder[1], 0);
    EXPECT_EQ(record->m_nTurnOrder, 1);
    EXPECT_EQ(record->m_nTotalTime, 900);
    EXPECT_EQ(record->m_nExtra, 5);
    EXPECT_EQ(record->m_nCountdown, 40);
    EXPECT_EQ(record->m_nMinMoves, 2);
    EXPECT_EQ(record->m_nTakeBackCount[1], 2);
    ASSERT_EQ(record->m_vecMoves.size(), 2u);
    EXPECT_EQ(record->m_vecMoves[1].m_nTo, At(8, 8));
    EXPECT_TRUE(Diagram()->m_mapPiece.empty()) << "nothing is played before the answer comes back";

    // My own request is kept in place of the last one, with no dialog.
    request.m_head.m_nSeat = 0;
    request.m_moves.pop_back();
    Post(MSG_RESUME_REQUEST, request);
    // The pointer now holds the shorter game of one move, so the earlier record has been replaced
    // and not added to.
    ASSERT_NE(CSingletonGameParas::m_pResumeRecord, nullptr);
    EXPECT_EQ(CSingletonGameParas::m_pResumeRecord->m_vecMoves.size(), 1u);
    EXPECT_EQ(dialogs.Texts().size(), 1u);
}

// The result seat, the start seat and the number of stones together show whether the agreement was
// carried out. Posted is compared only for review rows.
struct AnswerRow {
    const char* name;
    bool review;
    std::int16_t type;
    std::vector<BYTE> body;
    std::vector<std::string> notices;
    short resultSeat;
    short startSeat;
    int stonesAfter;
    std::vector<std::int16_t> posted;
};

TEST_F(BoardMessages, AnswersCarryOutTheAgreementOrNoticeTheAskersRefusal) {
    // A refusal is shown only to the one who asked. For swap, draw and resume the body names the
    // seat that answered, so seat 1 refusing brings the notice; a take-back answer names the
    // asker, so there it is seat 0. One take-back step removes a stone of each side, 8 to 6, and
    // two steps leave 4. An agreed resume without a record still clears the board but has nothing
    // to replay.
    const AnswerRow rows[] = {
        {"swap agreed", false, MSG_SWAP_ANSWER, Wire(SwapAnswerBody{1, 1, 1}), {}, 9, 1, 8, {}},
        {"swap refused by the other seat", false, MSG_SWAP_ANSWER, Wire(SwapAnswerBody{1, 0, 1}),
         {"对方不同意交换！"}, 9, 0, 8, {}},
        {"my own swap refusal", false, MSG_SWAP_ANSWER, Wire(SwapAnswerBody{0, 0, 1}), {}, 9, 0, 8, {}},
        {"take-back agreed", false, MSG_TAKEBACK_ANSWER, Wire(TakeBackAnswerBody{0, 1, 1, 1}), {}, 9, 0, 6, {}},
        {"my take-back refused", false, MSG_TAKEBACK_ANSWER, Wire(TakeBackAnswerBody{0, 1, 1, 0}),
         {"对方不同意悔棋！"}, 9, 0, 8, {}},
        {"their take-back refused", false, MSG_TAKEBACK_ANSWER, Wire(TakeBackAnswerBody{1, 1, 1, 0}), {}, 9, 0, 8,
         {}},
        {"review: take-back at once", true, MSG_TAKEBACK_REQUEST, Wire(TakeBackRequestBody{0, 1, 2}), {}, 9, 0, 4,
         {MSG_TAKEBACK_REQUEST}},
        {"draw refused by the other seat", false, MSG_DRAW_ANSWER, Wire(DrawAnswerBody{1, 3, 0}),
         {"对方不同意和棋！"}, 9, 0, 8, {}},
        {"review: draw answer starts a new round", true, MSG_DRAW_ANSWER, Wire(DrawAnswerBody{0, 3, 1}), {}, -1, 0,
         8, {MSG_DRAW_ANSWER, MSG_NEW_ROUND, MSG_READY}},
        {"resume refused by the other seat", false, MSG_RESUME_ANSWER, Wire(ResumeAnswerBody{1, 0}),
         {"别人不同意你的续盘请求！"}, 9, 0, 8, {}},
        {"my own resume refusal", false, MSG_RESUME_ANSWER, Wire(ResumeAnswerBody{0, 0}), {}, 9, 0, 8, {}},
        {"agreed resume without a record", false, MSG_RESUME_ANSWER, Wire(ResumeAnswerBody{1, 1}), {}, 9, 0, 0, {}},
        {"seal not agreed exactly", false, MSG_SEAL_ANSWER, Wire(SealAnswerBody{1, 3, 2, 0}), {}, 9, 0, 8, {}},
    };
    Listener();
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nReviewMode = row.review ? 1 : 0;
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        SetMyOrder(0);
        // 9 is no seat, so it shows that an answer has left the result alone. Only the review draw
        // replaces it, with -1.
        Board().m_nResultSeat = 9;
        // Four stones each, so that a take-back is allowed.
        Diagram()->Reset();
        for (short i = 0; i < 4; ++i) {
            // Each side gets four stones on a row of its own, one short of five, so no win
            // interferes.
            Post(MSG_MOVE, Stone(0, i, 0, static_cast<short>(i + 1)));
            Post(MSG_MOVE, Stone(1, i, 1, static_cast<short>(i + 1)));
        }
        // Holds in both modes: otherwise my four moves count, and in review mode the four of play
        // order 1 do.
        ASSERT_EQ(Diagram()->GetRound(), 5);
        // The setup moves reached the listener too and would stand before the row's own messages.
        delivered.clear();
        const std::size_t before = dialogs.Texts().size();
        for (std::size_t i = 0; i < row.notices.size(); ++i) {
            dialogs.Answer(ID_DLG_CLOSE);
        }
        PostBytes(row.type, row.body);
        EXPECT_EQ(TextsFrom(before),
                  row.notices);
        EXPECT_EQ(Board().m_nResultSeat, row.resultSeat);
        // An agreed swap hands the start to seat 1, which is how the colours change hands here;
        // the stones stay as they are.
        EXPECT_EQ(Players()->GetStartSeat(), row.startSeat);
        EXPECT_EQ(static_cast<int>(Diagram()->m_mapPiece.size()), row.stonesAfter);
        if (row.review) {
            EXPECT_EQ(PostedTypes(), row.posted);
        }
        CSingletonGameParas::m_nReviewMode = 0;
    }
}

TEST_F(BoardMessages, AnAgreedSealSavesTheGameForResumingAndClearsTheBoard) {
    Post(MSG_MOVE, Stone(0, 7, 7, 1));
    Post(MSG_MOVE, Stone(1, 8, 8, 1));
    CPlayerTimeControl::GetInstance()->SetElapsed(12);
    // The name is queued first, as the agreed seal asks for it while the message is being handled.
    dialogs.AnswerName("周末的棋");
    // Compare the body with third value 2 among the answers, which counts as no agreement. Here it
    // is 1, and the game is saved.
    Post(MSG_SEAL_ANSWER, SealAnswerBody{1, 2, 1, 0});
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    EXPECT_TRUE(Board().m_vecMarkPoints.empty());
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetElapsed(), 0);
    // A new manager reads the index again, so the game is known to be stored and not merely held
    // in memory.
    CResumeManager manager;
    ASSERT_TRUE(manager.LoadIndex());
    ASSERT_EQ(manager.GetEntries().size(), 1u);
    EXPECT_EQ(manager.GetEntries()[0].m_strGameName.str(), "周末的棋");
    GameRecord record;
    ASSERT_TRUE(manager.LoadGame(manager.GetEntries()[0], record));
    // The saved moves are complete although the diagram has been emptied, so the record is taken
    // before the board is cleared.
    ASSERT_EQ(record.m_vecMoves.size(), 2u);
    EXPECT_EQ(record.m_vecMoves[0].m_nTo, At(7, 7));
}

TEST_F(BoardMessages, TheNextRoundReachedWhileTheSealedGameIsNamedStands) {
    Post(MSG_MOVE, Stone(0, 7, 7, 1));
    Post(MSG_MOVE, Stone(1, 8, 8, 1));
    dialogs.AnswerName("周末的棋");
    // The server's new round right behind the answer, and my ready back, all waiting before the
    // name is asked: the name question's loop handles them.
    QueueBytes(MSG_SEAL_ANSWER, Wire(SealAnswerBody{1, 2, 1, 0}));
    QueueBytes(MSG_NEW_ROUND, Zeros(6));
    QueueBytes(MSG_READY, Wire(ReadyBody{0, 1}));
    Pump();

    EXPECT_EQ(dialogs.Dialogs().size(), 0u) << "only the name was asked";
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_READY});
    // The seal must not set its idle state after the name question has returned, or it would throw
    // away the ready that arrived meanwhile.
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_READY) << "my ready is back";
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    CResumeManager manager;
    ASSERT_TRUE(manager.LoadIndex());
    ASSERT_EQ(manager.GetEntries().size(), 1u);
    GameRecord record;
    ASSERT_TRUE(manager.LoadGame(manager.GetEntries()[0], record));
    // The new round was handled while the name was being asked, yet the saved game still has both
    // moves.
    EXPECT_EQ(record.m_vecMoves.size(), 2u);
}

// ---- resume ----

class BoardResume : public BoardMessages {
protected:
    // Leaves the game in the static resume record. The request is taken by value, so a caller can
    // ask with the same one again.
    void Ask(ResumeRequest request) {
        dialogs.Answer(ID_DLG_AGREE);
        Post(MSG_RESUME_REQUEST, std::move(request));
    }
};

TEST_F(BoardResume, AnAgreedResumeRestoresOrdersSeatsAndTimesAndReplaysTheMoves) {
    // A leftover stone and a leftover swap flag have to be gone before the first replayed move.
    Post(MSG_MOVE, Stone(0, 3, 3));
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    CSingletonGameParas::m_bSwapped = true;
    Ask(ResumeRequestOfTheOtherSeat());
    // Opened after the request, so the list of posted messages begins with the answer.
    Listener();
    g_nTakeBackCount = 0;
    CSoundRecorder heard;

    Post(MSG_RESUME_ANSWER, ResumeAnswerBody{0, 1});

    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    // The moves are replayed as posted messages, by the same path as moves from the server, and
    // not written into the diagram directly.
    EXPECT_EQ(PostedTypes(), (std::vector<std::int16_t>{MSG_RESUME_ANSWER, MSG_MOVE, MSG_MOVE, MSG_MOVE}));
    EXPECT_EQ(ColourAt(3, 3), -1) << "the board starts afresh";
    EXPECT_EQ(ColourAt(7, 7), 0) << "the stale swap is forgotten";
    EXPECT_EQ(ColourAt(8, 8), 1);
    EXPECT_EQ(ColourAt(9, 9), 0);
    // Order 0 belonged to kOther in the record, and kOther now sits on seat 1, so that seat starts
    // although the record lists the player at index 0.
    EXPECT_EQ(Players()->GetStartSeat(), 1);
    EXPECT_EQ(Players()->GetOrderOfSeat(1), 0);
    EXPECT_EQ(Players()->GetMyOrder(), 1);
    EXPECT_EQ(Players()->GetTurnSeat(), 0) << "three moves on from seat 1";
    EXPECT_EQ(Diagram()->GetRound(), 2) << "my one move";
    EXPECT_EQ(Board().m_nMoveCount, 3);
    EXPECT_EQ(g_nTakeBackCount, 1);
    CPlayerTimeControl* clock = CPlayerTimeControl::GetInstance();
    EXPECT_EQ(clock->GetTotalTime(), 900);
    EXPECT_EQ(clock->GetCountdown(), 40);
    EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr) << "the record has served";
    EXPECT_TRUE(heard.Ids().empty()) << "the sealed game's moves are known";
    EXPECT_TRUE(Hints().empty()) << "no swap hint for a game resumed past it";
    // The quiet count covers exactly the three replayed moves. One too many would swallow the
    // sound of this move, one too few would let the last replayed move be heard.
    Post(MSG_MOVE, Stone(1, 10, 10, 2));
    EXPECT_EQ(heard.Ids(), std::vector<int>{WAVE_MOVE}) << "the first new move is heard";
}

TEST_F(BoardResume, AResumeWithAPlayerMissingOrNoStartOrderStopsAfterTheReset) {
    struct Row {
        const char* name;
        std::uint32_t secondId;
        short startOrder;
        short seatCount;
        const char* box;
    };
    // A null box marks the row that must succeed. The first two rows fail on a user id or a start
    // order that matches nobody.
    const Row rows[] = {
        {"a user not at the table", 99, 0, 2, "用户不正确，续盘失败！"},
        {"nobody holds the start order", kMe, 5, 2, "续盘失败"},
        // A count from the peer is no reason to read past the record's two players.
        {"a seat count of seven", kMe, 0, 7, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
        Diagram()->Reset();
        // The stone shows how far a failing resume gets: the board is cleared before the players
        // are looked up.
        Diagram()->PutPiece(CBasePoint(3, 3), new CBasePiece(1, 0, 1));
        ResumeRequest request = ResumeRequestOfTheOtherSeat();
        request.m_head.m_nUserId[1] = static_cast<std::int32_t>(row.secondId);
        request.m_head.m_nStartOrder = row.startOrder;
        request.m_head.m_nSeatCount = row.seatCount;
        Ask(request);
        const std::size_t boxesBefore = boxes.Shown().size();
        delivered.clear();
        Post(MSG_RESUME_ANSWER, ResumeAnswerBody{0, 1});
        EXPECT_EQ(ColourAt(3, 3), -1);
        if (row.box == nullptr) {
            // The surplus seats are left out and the two real players are enough to restore the
            // game.
            EXPECT_EQ(boxes.Shown().size(), boxesBefore);
            EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
            EXPECT_EQ(ColourAt(9, 9), 0);
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), boxesBefore + 1);
        EXPECT_EQ(std::string(boxes.Shown().back().text.GetString()), row.box);
        // The state has not moved on to playing, so a failed resume leaves no running game on an
        // empty board.
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
        EXPECT_TRUE(Diagram()->m_mapPiece.empty()) << "no move is posted";
    }
}

TEST_F(BoardResume, TheTakeBackCountOfASeatOutsideTheRecordIsZero) {
    CPlayerManager::DestroyInstance();
    AddMe(kMe, 2);
    AddPerson(kOther, 1, PERSONSTATUS_SEATED, "white", "White");
    ResumeRequest request = ResumeRequestOfTheOtherSeat();
    Ask(request);
    g_nTakeBackCount = 7;
    Post(MSG_RESUME_ANSWER, ResumeAnswerBody{2, 1});
    // The stale 7 must not survive, and no count may be taken from past the record's entries.
    EXPECT_EQ(g_nTakeBackCount, 0);
}

TEST_F(BoardResume, AResumedSwappedGameReplaysInItsOwnColours) {
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    ResumeRequest request = ResumeRequestOfTheOtherSeat();
    // The swap is part of the moves as the fourth record, so the replay itself sets the flag at
    // the right point. Stones before it keep the original colours and the one after it is
    // reversed.
    request.m_moves = {Stone(0, 7, 7, 1), Stone(1, 8, 8, 1), Stone(0, 9, 9, 2), Move(MOVE_SWAP, 1, -1, -1, 2),
                       Stone(0, 6, 6, 3)};
    Ask(request);
    Post(MSG_RESUME_ANSWER, ResumeAnswerBody{0, 1});
    EXPECT_TRUE(CSingletonGameParas::m_bSwapped);
    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(9, 9), 0);
    EXPECT_EQ(ColourAt(6, 6), 1) << "play order 0 plays White after the swap";

    // Resumed once more, from the start: the first stones are Black again.
    Ask(request);
    // The first resume has left the swapped flag set. Unless it is cleared before the replay, (7,
    // 7) would come out White.
    Post(MSG_RESUME_ANSWER, ResumeAnswerBody{0, 1});
    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(6, 6), 1);
}

// ---- table recovery ----

TEST_F(BoardMessages, ARecoveryRestoresTheGameAndReplaysItsMovesSilentlyUntilDone) {
    // With no moves the game message alone has to leave a playable board, since no block of moves
    // follows it.
    for (const int count : {0, 3}) {
        SCOPED_TRACE(testing::Message() << count << " moves");
        CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
        Diagram()->Reset();
        Diagram()->PutPiece(CBasePoint(1, 1), new CBasePiece(1, 0, 1));
        Board().SetLocked(TRUE);
        Players()->SetTurnSeat(1);
        CSoundRecorder heard;
        // The order of the messages is table, config, game, moves and done. The click lock goes to
        // 2 with the first and must stay there until the last, which keeps the mouse out and the
        // moves silent.
        Post(MSG_RECOVER_TABLE, RecoverTableBody{});
        EXPECT_EQ(g_nClickLock, 2);
        RecoverConfigBody config;
        Post(MSG_RECOVER_CONFIG, config);
        RecoverGameBody game;
        game.m_nFirstSeat = 0;
        game.m_nTotalTime = 1200;
        game.m_nExtraTime = 3;
        game.m_nCountdown = 45;
        game.m_nMinMoves = 2;
        game.m_nTakeBackLimit = 4;
        game.m_nMaxTakeBackSteps = 2;
        // The count announces how many records the following block holds.
        game.m_nMoveCount = static_cast<short>(count);
        Post(MSG_RECOVER_GAME, game);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
        EXPECT_EQ(g_nTakeBackLimit, 4);
        EXPECT_EQ(g_nMaxTakeBackSteps, 2);
        EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetTotalTime(), 1200);
        EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetCountdown(), 45);
        EXPECT_EQ(Players()->GetStartSeat(), 0);
        // The lock set before the recovery belongs to a move whose return may never arrive, so the
        // restored game has to open the board.
        EXPECT_FALSE(Board().IsLocked());
        EXPECT_TRUE(Diagram()->m_mapPiece.empty());
        if (count > 0) {
            std::vector<BYTE> block;
            for (const MoveRecord& move : {Stone(0, 7, 7, 1), Stone(1, 8, 8, 1), Stone(0, 9, 9, 2)}) {
                const std::vector<BYTE> bytes = Wire(move);
                // The records are joined without any header between them, so the size of the block
                // is a multiple of the record size.
                block.insert(block.end(), bytes.begin(), bytes.end());
            }
            PostBytes(MSG_RECOVER_MOVES, block);
        }
        EXPECT_EQ(static_cast<int>(Diagram()->m_mapPiece.size()), count);
        // Starting from seat 0, three moves leave seat 1 to move; with none it stays with seat 0,
        // although it was set to 1 before.
        EXPECT_EQ(Players()->GetTurnSeat(), count == 3 ? 1 : 0);
        EXPECT_EQ(Board().m_nMoveCount, count);
        EXPECT_TRUE(heard.Ids().empty());
        // The replay does not end the recovery by itself; only the done message returns the lock
        // to 1.
        EXPECT_EQ(g_nClickLock, 2);
        PostBytes(MSG_RECOVER_DONE, {});
        EXPECT_EQ(g_nClickLock, 1);
    }
}

TEST_F(BoardMessages, ARecoveredSwappedGameReplaysInItsOwnColours) {
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    // Seen before the drop; the replay brings the swap again with its move.
    CSingletonGameParas::m_bSwapped = true;
    RecoverGameBody game;
    game.m_nMoveCount = 5;
    // The restored game has to clear the old flag. If it stayed set, the first three stones would
    // be placed in reversed colours.
    Post(MSG_RECOVER_GAME, game);
    std::vector<BYTE> block;
    for (const MoveRecord& move : {Stone(0, 7, 7, 1), Stone(1, 8, 8, 1), Stone(0, 9, 9, 2),
                                   Move(MOVE_SWAP, 1, -1, -1, 2), Stone(0, 6, 6, 3)}) {
        const std::vector<BYTE> bytes = Wire(move);
        block.insert(block.end(), bytes.begin(), bytes.end());
    }
    PostBytes(MSG_RECOVER_MOVES, block);
    EXPECT_EQ(ColourAt(7, 7), 0);
    EXPECT_EQ(ColourAt(8, 8), 1);
    EXPECT_EQ(ColourAt(9, 9), 0);
    EXPECT_EQ(ColourAt(6, 6), 1);
    // The flag is set again by the fourth record of the block.
    EXPECT_TRUE(CSingletonGameParas::m_bSwapped);
}

// ---- bodies that do not fit ----

TEST_F(BoardMessages, ShortAndEmptyBodiesAreIgnoredWhatTheirTypeCarries) {
    struct Row {
        std::int16_t type;
        std::size_t size;
    };
    // The sizes are the full length each type needs, so one byte less is the longest body that
    // must still be refused.
    const Row rows[] = {
        {MSG_SWAP_REQUEST, 4},  {MSG_SWAP_ANSWER, 6},   {MSG_RESUME_REQUEST, 44}, {MSG_RESUME_ANSWER, 4},
        {MSG_GAME_START, 4},    {MSG_MOVE, 20},         {MSG_TAKEBACK_REQUEST, 6}, {MSG_TAKEBACK_ANSWER, 8},
        {MSG_DRAW_REQUEST, 6},  {MSG_DRAW_ANSWER, 6},   {MSG_SEAL_ANSWER, 8},     {MSG_GAME_RESULT, 8},
        {MSG_LOSS_NOTICE, 4},   {MSG_TIME_OVER, 4},     {MSG_GAME_SCORE, 40},     {MSG_RECOVER_GAME, 30},
    };
    for (const Row& row : rows) {
        // Both ends are tried: a body that lacks its last byte and one with no bytes at all. The
        // second element is written as size_t because the list needs a single type.
        for (const std::size_t size : {row.size - 1, std::size_t{0}}) {
            SCOPED_TRACE(testing::Message() << row.type << " with " << size << " bytes");
            // The values are set again for every body and checked right after it, so a change
            // shows up in the trace of the message that caused it.
            CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
            Board().SetLocked(TRUE);
            Board().m_nResultSeat = 9;
            g_nClickLock = 1;
            Players()->SetTurnSeat(0);
            // All ones: a seat 0x0101 is no seat, an agreement is one, a move lands on a point.
            std::vector<BYTE> body(size, 1);
            PostBytes(row.type, body);
            EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
            EXPECT_TRUE(Board().IsLocked());
            EXPECT_EQ(Board().m_nResultSeat, 9);
            EXPECT_EQ(g_nClickLock, 1);
            EXPECT_EQ(Players()->GetTurnSeat(), 0);
            // Neither a stone nor a recorded move may come from a truncated body, even where the
            // bytes that are present would form valid points.
            EXPECT_TRUE(Diagram()->m_mapMove.empty());
            EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr);
            EXPECT_TRUE(socket->sent.empty());
            EXPECT_TRUE(dialogs.Texts().empty());
            EXPECT_TRUE(boxes.Shown().empty());
        }
    }
}

TEST_F(BoardMessages, OversizedBodiesAreReadAsFarAsTheirRecordOrRefusedWhenTheyCountRecords) {
    // A fixed record with more behind it is read; the rest is ignored.
    std::vector<BYTE> move = Wire(Stone(0, 7, 7));
    // The record takes 20 bytes, so four bytes of filler follow it. They are given a nonzero
    // pattern that would show if they were read into a field.
    move.resize(24, 0xEE);
    PostBytes(MSG_MOVE, move);
    EXPECT_EQ(ColourAt(7, 7), 0);

    // A move block with a piece of a move left over, and a resume request longer than its count.
    Diagram()->Reset();
    std::vector<BYTE> block = Wire(Stone(1, 8, 8));
    // 30 bytes are one record and half of another. The block is refused as a whole, so even its
    // complete first stone is not placed.
    block.resize(30, 0);
    PostBytes(MSG_RECOVER_MOVES, block);
    ResumeRequest request;
    request.m_head.m_nSeat = 1;
    request.m_moves = {Stone(1, 8, 8)};
    std::vector<BYTE> resume = Wire(request);
    // The extra 20 bytes are just one more record, so the length is still a whole number of moves.
    // Only the comparison with the announced count can refuse it.
    resume.resize(resume.size() + 20, 0);
    PostBytes(MSG_RESUME_REQUEST, resume);
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    // A refused request leaves no record and opens no dialog, so a later agreement would find
    // nothing to resume.
    EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr);
    EXPECT_TRUE(dialogs.Texts().empty());
}

}  // namespace
