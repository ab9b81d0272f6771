// The game buttons of the table, hosted through their adapter in a plain window at the skin's place,
// registered with the frame as the table view registers them. Online the frame's recording socket
// shows what the buttons send; in local replay what they send comes back to the table's windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathMap.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ModuleFileName.h"
#include "table/GameRecord.h"
#include "table/PlayerTimeControl.h"
#include "tests/net/NetTest.h"
#include "tests/support/ReferencePicture.h"
#include "ui/ButtonBoardImp.h"
#include "ui/DialogManual.h"

namespace {

using Bar = CButtonBoard;
using Ids = std::set<int>;

constexpr std::uint32_t kMe = 7;
constexpr std::uint32_t kRival = 8;

// A message as it left or came back.
using Out = ShortsMessage;

// A MoveRecord of no point as 16-bit fields: type, side, kind, filler, from and to (-1 each as two
// halves), used seconds, own move number.
std::vector<short> PointlessMove(short type, short side, short used, short round) {
    return {type, side, 0, 0, -1, -1, -1, -1, used, round};
}

MoveRecord Move(short type, short side, short round) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = 10707;
    move.m_nTo = 10707;
    move.m_nRound = round;
    return move;
}

class ButtonBar : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        ASSERT_TRUE(CSkinManager::GetInstance()->LoadSkin());
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_nFirstSeat = 0;
        CSingletonGameParas::m_bSwapped = false;
        g_nClickLock = 1;
        g_nTakeBackCount = 0;
        g_nTakeBackLimit = 3;
        AddMe(kMe, 0);
        AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
        SeatOrder(0);
        Diagram()->Reset();
        Connect();
        g_bSequenceSynced = true;
        Listener();
    }

    void TearDown() override {
        Pump();
        m_host.DestroyWindow();
        m_pAdapter.reset();
        Pump();
        Diagram()->Reset();
        CSingletonBoardFactory::DestroyInstance();
        CPlayerTimeControl::DestroyInstance();
        SetModuleFileNameOverride(nullptr);
        NetTest::TearDown();
    }

    // The play order counted from that seat; seat 1 moves first.
    static void SeatOrder(short startSeat) {
        CPlayerManager* players = CPlayerManager::GetInstance();
        players->SetStartSeat(startSeat);
        players->AssignPlayOrder(0);
        players->SetTurnSeat(startSeat);
    }

    // The table view's way: a hidden adapter in the host, the bar at the skin's place, listening in
    // the place of the view's own bar, which no longer hears the table. A host of the bar's size
    // alone holds it at its corner.
    void MakeBar(short review = 0, bool bBarSized = false) {
        CSingletonGameParas::m_nReviewMode = review;
        const CSkinManager* skin = CSkinManager::GetInstance();
        const CRect& place = skin->m_rcButtonBoardRect;
        const CSize host = bBarSized ? place.Size() : skin->m_szSize;
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    CRect(CPoint(0, 0), host), nullptr, 0));
        m_pAdapter = std::make_unique<CButtonBoardImp>();
        ASSERT_TRUE(m_pAdapter->CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), &m_host,
                                         IDC_BUTTONBOARD_IMP));
        ASSERT_TRUE(m_pAdapter->CreateComponent(&m_host, &m_host));
        m_pAdapter->LayoutComponent(bBarSized ? 0 : place.left, bBarSized ? 0 : place.top, 0, 0);
        std::vector<HWND>& listeners = frame->m_listeners;
        if (m_nBarSlot < 0) {
            const auto view = std::find(listeners.begin(), listeners.end(),
                                        frame->m_wndView.GetButtonImp()->GetComponentWnd());
            ASSERT_NE(view, listeners.end());
            m_nBarSlot = view - listeners.begin();
        }
        listeners[static_cast<std::size_t>(m_nBarSlot)] = m_pAdapter->GetComponentWnd();
        Pump();
    }

    void TearDownBar() {
        m_host.DestroyWindow();
        m_pAdapter.reset();
        Pump();
    }

    CButtonBoard& TheBar() const { return *m_pAdapter->m_pBoard; }
    HWND Host() const { return m_host.GetSafeHwnd(); }
    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }

    Ids Enabled() const {
        Ids ids;
        for (const auto& [nId, pButton] : TheBar().GetButtons()) {
            if (pButton->m_bEnabled) {
                ids.insert(nId);
            }
        }
        return ids;
    }
    void SetEnabled(const Ids& ids) {
        TheBar().DisableAllButtons();
        for (int nId : ids) {
            TheBar().EnableButton(nId, TRUE);
        }
    }

    // A message for the table's windows, body in network order; nLength overrides its size.
    template <typename Body>
    void Post(short type, Body body, int nLength = -1) {
        const std::vector<BYTE> wire = Wire(body);
        MessageHeader header;
        header.m_nType = type;
        header.m_nLength = nLength >= 0 ? nLength : static_cast<std::int32_t>(wire.size());
        frame->PostToListeners(header, wire.data());
        Pump();
    }
    void PostEmpty(short type) {
        MessageHeader header;
        header.m_nType = type;
        header.m_nLength = 0;
        frame->PostToListeners(header, nullptr);
        Pump();
    }

    // Clicks the button on the screen.
    void Press(int nId) {
        CBitmapViewer* pViewer = TheBar().GetViewer(nId);
        ASSERT_NE(pViewer, nullptr) << nId;
        CRect rect;
        pViewer->GetWindowRect(&rect);
        CHeadlessScreen::Instance().Click(rect.CenterPoint());
        Pump();
    }

    // What went to the server since the last call.
    std::vector<Out> Sent() { return TakeSentShorts(); }
    // What came back to the table's windows since the last call.
    std::vector<Out> LoopedBack() {
        std::vector<Out> out;
        for (const Delivered& d : delivered) {
            out.push_back(Out{d.nType, Shorts(d.body)});
        }
        delivered.clear();
        return out;
    }

private:
    CWnd m_host;
    std::unique_ptr<CButtonBoardImp> m_pAdapter;
    // Where the view's bar listened.
    std::ptrdiff_t m_nBarSlot = -1;
};

// ---- creation and layout ----

TEST_F(ButtonBar, CreationMakesTheModesButtonsOnTheSkinsGridAllOffButThoseOfReview) {
    struct Case {
        short review;
        int nSecond;
        Ids enabled;
    } cases[] = {{0, Bar::ID_SWAP, {}}, {1, Bar::ID_LOAD, {Bar::ID_START, Bar::ID_LOAD, Bar::ID_TIME}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.review ? "review" : "online");
        MakeBar(c.review);
        const std::vector<std::pair<int, const char*>> grid = {
            {Bar::ID_TIME, "时间"},     {c.nSecond, c.review ? "载入" : "交换"},
            {Bar::ID_START, "开始"},    {Bar::ID_PASS, "PASS"},
            {Bar::ID_TAKEBACK, "悔棋"}, {Bar::ID_RESIGN, "认输"},
            {Bar::ID_DRAW, "和棋"},     {Bar::ID_RECORD, "棋谱"},
            {Bar::ID_SAVE, "保存"},     {Bar::ID_FORBIDDEN, "禁手"}};
        ASSERT_EQ(TheBar().GetButtons().size(), grid.size());
        for (std::size_t pos = 0; pos < grid.size(); ++pos) {
            const auto& [nId, caption] = grid[pos];
            SCOPED_TRACE(caption);
            ASSERT_TRUE(TheBar().GetButtons().contains(nId));
            const Bar::GButton& button = *TheBar().GetButtons().at(nId);
            EXPECT_EQ(button.m_nPos, static_cast<short>(pos));
            EXPECT_EQ(button.m_strText, caption);
            EXPECT_EQ(button.m_strToolTip, caption);
            EXPECT_EQ(TheBar().GetViewer(nId)->GetCaption(), caption);
            CRect rect;
            TheBar().GetViewer(nId)->GetWindowRect(&rect);
            TheBar().ScreenToClient(&rect);
            // Five columns 64 pixels apart, rows 31 apart, buttons 55 x 25.
            EXPECT_EQ(rect, CRect(CPoint(static_cast<int>(pos % 5) * 64, static_cast<int>(pos / 5) * 31),
                                  CSize(55, 25)));
        }
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(TheBar().GetBoardSize(), CSize(311, 56));
        CRect window;
        TheBar().GetWindowRect(&window);
        EXPECT_EQ(window, CRect(355, 596, 666, 652)) << "the skin's rectangle, at the bar's own size";
        EXPECT_EQ(TheBar().GetDlgCtrlID(), static_cast<int>(IDC_BUTTONBOARD));
        TearDownBar();
    }
}

TEST_F(ButtonBar, AButtonIsDrawnAgainOnlyWhenItsStateChanges) {
    MakeBar(0);
    Pump();
    CBitmapViewer* pTakeBack = TheBar().GetViewer(Bar::ID_TAKEBACK);
    ASSERT_NE(pTakeBack, nullptr);
    ASSERT_FALSE(GetUpdateRect(pTakeBack->GetSafeHwnd(), nullptr, FALSE));
    TheBar().EnableButton(Bar::ID_TAKEBACK, FALSE);
    EXPECT_FALSE(GetUpdateRect(pTakeBack->GetSafeHwnd(), nullptr, FALSE)) << "off already";
    TheBar().EnableButton(Bar::ID_TAKEBACK, TRUE);
    EXPECT_TRUE(GetUpdateRect(pTakeBack->GetSafeHwnd(), nullptr, FALSE));
    EXPECT_TRUE(pTakeBack->IsEnabled());
    Pump();
    TheBar().EnableButton(Bar::ID_TAKEBACK, TRUE);
    EXPECT_FALSE(GetUpdateRect(pTakeBack->GetSafeHwnd(), nullptr, FALSE)) << "on already";
    TheBar().EnableButton(Bar::ID_TAKEBACK, FALSE);
    EXPECT_TRUE(GetUpdateRect(pTakeBack->GetSafeHwnd(), nullptr, FALSE));
    EXPECT_FALSE(TheBar().GetButtons().at(Bar::ID_TAKEBACK)->m_bEnabled);
    TearDownBar();
}

// ---- the phases of a game ----

TEST_F(ButtonBar, ReadyAndStartMarkTheSeatsInTurn) {
    struct Step {
        short type;
        short seat;
        short flag;
        Ids enabled;
    };
    const Ids ready = {Bar::ID_TIME, Bar::ID_SWAP, Bar::ID_START};
    const Ids started = {Bar::ID_SAVE, Bar::ID_RECORD};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"the opponent first",
         {{MSG_READY, 1, 1, {}},
          {MSG_READY, 1, 1, {}},
          {MSG_READY, 0, 1, ready},
          // Both marks were cleared: a repeat enables nothing, but marks seat 1 again, and the marks
          // serve the start phase too.
          {MSG_READY, 1, 1, ready},
          {MSG_START, 0, 1, started}}},
        {"seats outside the table mark nothing",
         {{MSG_READY, 5, 1, {}}, {MSG_READY, -1, 1, {}}, {MSG_READY, 1, 1, {}}, {MSG_READY, 0, 1, ready}}},
        {"my start without its flag keeps the start button",
         {{MSG_READY, 0, 1, {}},
          {MSG_READY, 1, 1, ready},
          {MSG_START, 0, 0, ready},
          {MSG_START, 5, 1, ready},
          {MSG_START, 1, 1, started}}},
    };
    MakeBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostEmpty(MSG_NEW_ROUND);
        EXPECT_EQ(Enabled(), Ids{});
        CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << step.type << " of seat " << step.seat);
            if (step.type == MSG_READY) {
                Post(MSG_READY, ReadyBody{step.seat, step.flag});
            } else {
                Post(MSG_START, StartBody{step.seat, step.flag});
            }
            EXPECT_EQ(Enabled(), step.enabled);
        }
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_READY) << "my ready";
    }
}

TEST_F(ButtonBar, AMoveSetsTheInGameButtonsByWhoseItWasAndTheRoundCounter) {
    const Ids before = {Bar::ID_SAVE, Bar::ID_RECORD};
    const Ids inGame = {Bar::ID_TAKEBACK, Bar::ID_DRAW, Bar::ID_PASS, Bar::ID_SAVE, Bar::ID_RECORD};
    struct Case {
        const char* name;
        short review;
        short subType;
        // The seat play order counts from: 0 gives me order 0, 1 gives me order 1.
        short startSeat;
        short round;
        MoveRecord move;
        Ids enabledBefore;
        Ids enabledAfter;
    } cases[] = {
        {"the opponent's at round 3", 0, 1, 0, 3, Move(MOVE_PLACE, 1, 2), before, {107, 118, 131}},
        {"the opponent's at round 3 keeps take-back on",
         0,
         1,
         0,
         3,
         Move(MOVE_PLACE, 1, 2),
         {104, 107, 118},
         {104, 107, 118, 131}},
        {"the opponent's at round 4", 0, 1, 0, 4, Move(MOVE_PLACE, 1, 3), before, inGame},
        {"the opponent's at round 6",
         0,
         1,
         0,
         6,
         Move(MOVE_PLACE, 1, 5),
         before,
         {104, 105, 106, 107, 118, 131}},
        {"mine at round 6", 0, 1, 0, 6, Move(MOVE_PLACE, 0, 5), inGame, {105, 107, 118}},
        {"mine at round 5", 0, 1, 0, 5, Move(MOVE_PLACE, 0, 4), {105, 104, 106, 131, 107, 118}, before},
        {"the opponent's forbidden move",
         0,
         0,
         0,
         4,
         Move(MOVE_FORBIDDEN, 1, 3),
         before,
         {104, 106, 107, 118, 131, 132}},
        {"my move ends a claim", 0, 0, 0, 4, Move(MOVE_PLACE, 0, 4), {132, 107, 118}, before},
        {"a first move turns the record on", 0, 1, 0, 1, Move(MOVE_PLACE, 1, 1), {}, {118, 131}},
        {"the swap for order 1 at move number 2",
         0,
         SUBTYPE_SWAP,
         1,
         3,
         Move(MOVE_PLACE, 0, 2),
         before,
         {103, 107, 118, 131}},
        {"no swap for order 0", 0, SUBTYPE_SWAP, 0, 3, Move(MOVE_PLACE, 1, 2), before, {107, 118, 131}},
        {"no swap at move number 3", 0, SUBTYPE_SWAP, 1, 3, Move(MOVE_PLACE, 0, 3), before, {107, 118, 131}},
        {"no swap without the variant", 0, 1, 1, 3, Move(MOVE_PLACE, 0, 2), before, {107, 118, 131}},
        {"review", 1, 1, 0, 2, Move(MOVE_PLACE, 0, 1), {101}, {104, 105, 106, 107, 118, 131}},
        {"review, forbidden",
         1,
         0,
         0,
         2,
         Move(MOVE_FORBIDDEN, 0, 1),
         {},
         {104, 105, 106, 107, 118, 131, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSingletonGameParas::m_nSubType = c.subType;
        SeatOrder(c.startSeat);
        MakeBar(c.review);
        SetEnabled(c.enabledBefore);
        Diagram()->SetRound(c.round);
        Post(MSG_MOVE, c.move);
        EXPECT_EQ(Enabled(), c.enabledAfter);
        Post(MSG_MOVE, c.move, MoveRecord::GetSize() - 1);
        EXPECT_EQ(Enabled(), c.enabledAfter) << "a short move changes nothing";
        TearDownBar();
    }
}

TEST_F(ButtonBar, MyTakeBackRequestLocksTheBoardUntilAnAnswerOnMyTurn) {
    MakeBar();
    CBaseBoard* board = CSingletonBoardFactory::GetInstance();
    const Ids inGame = {Bar::ID_TAKEBACK, Bar::ID_DRAW, Bar::ID_PASS, Bar::ID_SAVE};
    SetEnabled(inGame);
    Post(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{1, 1, 1});
    EXPECT_EQ(Enabled(), inGame) << "the opponent's request";
    EXPECT_FALSE(board->IsLocked());
    Post(MSG_TAKEBACK_REQUEST, TakeBackRequestBody{0, 1, 1});
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_DRAW, Bar::ID_SAVE}));
    EXPECT_TRUE(board->IsLocked());

    CPlayerManager::GetInstance()->SetTurnSeat(1);
    Post(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{0, 1, 1, 0});
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_DRAW, Bar::ID_SAVE})) << "not my turn";
    EXPECT_TRUE(board->IsLocked());
    CPlayerManager::GetInstance()->SetTurnSeat(0);
    Post(MSG_TAKEBACK_ANSWER, TakeBackAnswerBody{0, 1, 1, 0});
    EXPECT_EQ(Enabled(), inGame) << "refused or not, my turn again";
    EXPECT_FALSE(board->IsLocked());
}

TEST_F(ButtonBar, ResumeSealAndRecoveryMessagesSetTheButtons) {
    const Ids game = {Bar::ID_SAVE, Bar::ID_RECORD};
    const Ids ready = {Bar::ID_TIME, Bar::ID_SWAP, Bar::ID_START};
    struct Case {
        const char* name;
        short review;
        std::function<void()> post;
        Ids before;
        Ids after;
    } cases[] = {
        {"an agreed resume", 0,
         [this] {
             Post(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 1});
         },
         ready, game},
        {"a refused resume",
         0,
         [this] {
             Post(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 0});
         },
         {},
         {Bar::ID_TIME, Bar::ID_SWAP}},
        {"an agreed seal",
         0,
         [this] {
             Post(MSG_SEAL_ANSWER, SealAnswerBody{1, 5, 1, 0});
         },
         game,
         {}},
        {"a seal answer in review",
         1,
         [this] {
             Post(MSG_SEAL_ANSWER, SealAnswerBody{0, 5, 1, 0});
         },
         {},
         {Bar::ID_TIME, Bar::ID_LOAD, Bar::ID_START}},
        {"a ready in review",
         1,
         [this] {
             Post(MSG_READY, ReadyBody{0, 1});
         },
         {},
         {Bar::ID_TIME, Bar::ID_LOAD, Bar::ID_START}},
        {"a start in review",
         1,
         [this] {
             Post(MSG_START, StartBody{0, 1});
         },
         {Bar::ID_TIME, Bar::ID_LOAD, Bar::ID_START},
         {Bar::ID_PASS, Bar::ID_SAVE, Bar::ID_RECORD}},
        {"a restored game", 0, [this] { Post(MSG_RECOVER_GAME, RecoverGameBody{}); }, ready, game},
        {"a restored table's settings",
         0,
         [this] { Post(MSG_RECOVER_CONFIG, RecoverConfigBody{}); },
         {},
         ready},
        {"a new round", 0, [this] { PostEmpty(MSG_NEW_ROUND); }, game, {}},
        {"a short resume answer", 0,
         [this] {
             Post(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 1}, ResumeAnswerBody::GetSize() - 1);
         },
         ready, ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBar(c.review);
        SetEnabled(c.before);
        c.post();
        EXPECT_EQ(Enabled(), c.after);
        TearDownBar();
    }
}

TEST_F(ButtonBar, SeatMarksAreClearedByTheMessagesThatEndAPhase) {
    MakeBar();
    struct Case {
        const char* name;
        std::function<void()> clear;
    } cases[] = {
        {"a new round", [this] { PostEmpty(MSG_NEW_ROUND); }},
        {"a restored table", [this] { Post(MSG_RECOVER_TABLE, RecoverTableBody{}); }},
        {"a restored table's settings", [this] { Post(MSG_RECOVER_CONFIG, RecoverConfigBody{}); }},
        {"an agreed resume",
         [this] {
             Post(MSG_RESUME_ANSWER, ResumeAnswerBody{1, 1});
         }},
        {"an agreed seal",
         [this] {
             Post(MSG_SEAL_ANSWER, SealAnswerBody{1, 5, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostEmpty(MSG_NEW_ROUND);
        Post(MSG_READY, ReadyBody{0, 1});
        c.clear();
        SetEnabled({});
        Post(MSG_READY, ReadyBody{1, 1});
        EXPECT_EQ(Enabled(), Ids{}) << "seat 0's mark is gone";
    }
}

// ---- the table's settings ----

TEST_F(ButtonBar, GameAndRecoveryConfigurationsStoreTheTablesSettings) {
    MakeBar();
    CSingletonGameParas::m_nFirstSeat = 0;
    CPlayerManager* players = CPlayerManager::GetInstance();
    CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    struct Case {
        const char* name;
        std::function<void()> post;
        bool bStored;
    } cases[] = {
        {"a game configuration",
         [this] {
             Post(MSG_GAME_CONFIG, GameConfigBody{9, 600, 5, 30, 2, 4, 6, 1});
         },
         true},
        {"a restored table",
         [this] {
             Post(MSG_RECOVER_CONFIG, RecoverConfigBody{9, 1, 600, 5, 30, 2, 4, 6, 0, 0});
         },
         true},
        {"a short configuration",
         [this] {
             Post(MSG_GAME_CONFIG, GameConfigBody{9, 600, 5, 30, 2, 4, 6, 1}, GameConfigBody::GetSize() - 2);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatOrder(0);
        time->SetTimeSettings(1, 1, 1, 1);
        g_nTakeBackLimit = 3;
        g_nMaxTakeBackSteps = 3;
        c.post();
        EXPECT_EQ(g_nMaxTakeBackSteps, c.bStored ? 6 : 3);
        EXPECT_EQ(g_nTakeBackLimit, c.bStored ? 4 : 3);
        EXPECT_EQ(players->GetStartSeat(), c.bStored ? 1 : 0);
        EXPECT_EQ(players->GetTurnSeat(), c.bStored ? 1 : 0);
        // The order counts from the new start seat with the parameters' first seat, 0.
        EXPECT_EQ(players->GetOrderOfSeat(1), c.bStored ? 0 : 1);
        EXPECT_EQ(players->GetOrderOfSeat(0), c.bStored ? 1 : 0);
        EXPECT_EQ(time->GetTotalTime(), c.bStored ? 600 : 1);
        EXPECT_EQ(time->GetExtra(), c.bStored ? 5 : 1);
        EXPECT_EQ(time->GetCountdown(), c.bStored ? 30 : 1);
        EXPECT_EQ(time->GetMinMoves(), c.bStored ? 2 : 1);
    }
}

// ---- the other player's proposals ----

TEST_F(ButtonBar, TimeProposalsOpenTheAnswerForAPlayerOfTheOtherSeatAndAnswersSetTheTime) {
    struct Case {
        const char* name;
        short review;
        short role;
        short message;
        short seat;
        short agree;
        std::vector<std::string> dialogs;
        bool bTimeSet;
        std::vector<Out> sent;
    } cases[] = {
        {"a proposal of the opponent",
         0,
         PERSONSTATUS_SEATED,
         MSG_TIME_PROPOSAL,
         1,
         0,
         {""},
         false,
         {{MSG_TIME_ANSWER, {0, 0, 600, 5, 30, 2}}}},
        {"my own proposal", 0, PERSONSTATUS_SEATED, MSG_TIME_PROPOSAL, 0, 0, {}, false, {}},
        {"a proposal seen by a watcher", 0, PERSONSTATUS_WATCHING, MSG_TIME_PROPOSAL, 1, 0, {}, false, {}},
        {"a proposal in review", 1, PERSONSTATUS_SEATED, MSG_TIME_PROPOSAL, 0, 0, {}, true, {}},
        {"an agreed answer", 0, PERSONSTATUS_SEATED, MSG_TIME_ANSWER, 1, 1, {}, true, {}},
        {"the opponent refuses",
         0,
         PERSONSTATUS_SEATED,
         MSG_TIME_ANSWER,
         1,
         0,
         {"对方不同意你提议的时间"},
         false,
         {}},
        {"I refused", 0, PERSONSTATUS_SEATED, MSG_TIME_ANSWER, 0, 0, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSingletonGameParas::m_nMyRole = c.role;
        MakeBar(c.review);
        CPlayerTimeControl::GetInstance()->SetTimeSettings(1, 1, 1, 1);
        for (std::size_t i = 0; i < c.dialogs.size(); ++i) {
            dialogs.Answer(c.message == MSG_TIME_PROPOSAL ? ID_DLG_REFUSE : ID_DLG_CLOSE);
        }
        const std::size_t shown = dialogs.Dialogs().size();
        Sent();
        if (c.message == MSG_TIME_PROPOSAL) {
            Post(MSG_TIME_PROPOSAL, TimeProposalBody{c.seat, 600, 5, 30, 2});
        } else {
            Post(MSG_TIME_ANSWER, TimeAnswerBody{c.seat, c.agree, 600, 5, 30, 2});
        }
        ASSERT_EQ(dialogs.Dialogs().size() - shown, c.dialogs.size());
        for (std::size_t i = 0; i < c.dialogs.size(); ++i) {
            if (!c.dialogs[i].empty()) {
                EXPECT_EQ(dialogs.Dialogs()[shown + i].text, c.dialogs[i]);
            }
        }
        EXPECT_EQ(Sent(), c.sent) << "the answer as it was opened, refused";
        EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetTotalTime(), c.bTimeSet ? 600 : 1);
        EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetMinMoves(), c.bTimeSet ? 2 : 1);
        TearDownBar();
    }
}

TEST_F(ButtonBar, SealRequestsOfAnotherSeatAskEvenAWatcher) {
    struct Case {
        const char* name;
        short role;
        short seat;
        short leave;
        std::vector<std::string> texts;
        std::vector<Out> sent;
    } cases[] = {
        {"to leave",
         PERSONSTATUS_SEATED,
         1,
         1,
         {"对方请求封盘并退出游戏，你同意么？"},
         {{MSG_SEAL_ANSWER, {0, 1, 1, 0}}}},
        {"to play on",
         PERSONSTATUS_SEATED,
         1,
         0,
         {"对方请求封盘进入下一局，你同意么？"},
         {{MSG_SEAL_ANSWER, {0, 1, 1, 0}}}},
        {"my own", PERSONSTATUS_SEATED, 0, 1, {}, {}},
        // A watcher's answer does not go out.
        {"seen by a watcher", PERSONSTATUS_WATCHING, 1, 1, {"对方请求封盘并退出游戏，你同意么？"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSingletonGameParas::m_nMyRole = c.role;
        MakeBar();
        if (!c.texts.empty()) {
            dialogs.Answer(ID_DLG_AGREE);
        }
        const std::size_t shown = dialogs.Dialogs().size();
        Sent();
        Post(MSG_SEAL_REQUEST, SealRequestBody{c.seat, 5, c.leave});
        ASSERT_EQ(dialogs.Dialogs().size() - shown, c.texts.size());
        if (!c.texts.empty()) {
            EXPECT_EQ(dialogs.Dialogs().back().text, c.texts[0]);
        }
        EXPECT_EQ(Sent(), c.sent);
        TearDownBar();
    }
}

TEST_F(ButtonBar, ARefusedSealIsToldOnlyWhenTheOtherSeatRefused) {
    MakeBar();
    dialogs.Answer(ID_DLG_CLOSE);
    Post(MSG_SEAL_ANSWER, SealAnswerBody{0, 5, 0, 0});
    Post(MSG_SEAL_ANSWER, SealAnswerBody{1, 5, 0, 0});
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"对方不同意你的续盘退出请求！"});
}

// ---- pressing the buttons ----

TEST_F(ButtonBar, ClickLockTwoBlocksEveryPress) {
    MakeBar();
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    Diagram()->SetRound(6);
    g_bForbiddenClaimable = true;
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    g_nClickLock = 2;
    for (const auto& [nId, pButton] : TheBar().GetButtons()) {
        SCOPED_TRACE(nId);
        TheBar().EnableButton(nId, TRUE);
        Press(nId);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(CSkinnedDialogQueue::OpenDialogs().empty());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(SavedRecords().empty());
        EXPECT_TRUE(choosers.Shown().empty());
        EXPECT_EQ(CSingletonBoardFactory::GetInstance()->m_pManualDlg, nullptr);
    }
    EXPECT_TRUE(dialogs.Dialogs().empty());
    g_nClickLock = 1;
    Press(Bar::ID_START);
    EXPECT_EQ(Sent(), (std::vector<Out>{{MSG_START, {0, 1}}}));
}

TEST_F(ButtonBar, EachButtonSendsItsMessageOrOpensItsDialog) {
    struct Case {
        const char* name;
        int nButton;
        std::function<void()> setup;
        // Answers for the message box and the skinned dialogs, in order.
        int box;
        std::vector<int> answers;
        std::vector<Out> sent;
        std::vector<std::string> dialogTexts;
        // Record files written.
        std::size_t nSaved;
    } cases[] = {
        {"start", Bar::ID_START, [] {}, 0, {}, {{MSG_START, {0, 1}}}, {}, {}},
        {"pass",
         Bar::ID_PASS,
         [] { CPlayerTimeControl::GetInstance()->SetElapsed(7); },
         0,
         {},
         {{MSG_MOVE, PointlessMove(MOVE_PASS, 0, 7, 4)}},
         {},
         {}},
        {"swap in a game of the variant",
         Bar::ID_SWAP,
         [] {
             CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
             CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
         },
         0,
         {},
         {{MSG_MOVE, PointlessMove(MOVE_SWAP, 0, 0, 4)}},
         {},
         {}},
        {"swap in a game without the variant",
         Bar::ID_SWAP,
         [] { CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING; },
         0,
         {},
         {},
         {},
         {}},
        {"swap before a game asks the opponent",
         Bar::ID_SWAP,
         [] { CSingletonGameParas::m_nSubType = SUBTYPE_SWAP; },
         0,
         {ID_DLG_AGREE},
         {{MSG_SWAP_REQUEST, {0, 1}}},
         {"您真的要交换棋子么？"},
         {}},
        {"resign, not meant", Bar::ID_RESIGN, [] {}, IDNO, {}, {}, {}, {}},
        // The save setting writes the record without asking.
        {"resign",
         Bar::ID_RESIGN,
         [] { CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING; },
         IDYES,
         {},
         {{MSG_GAME_RESULT, {0, 1, 1, 8}}},
         {},
         1},
        {"save",
         Bar::ID_SAVE,
         [this] {
             CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
             choosers.Answer(recordFolder.Windows("saved.wzr").c_str());
         },
         0,
         {},
         {},
         {},
         1},
        {"draw", Bar::ID_DRAW, [] {}, 0, {ID_DLG_AGREE}, {{MSG_DRAW_REQUEST, {0, 4, 0}}}, {}, {}},
        {"take-back at round 4", Bar::ID_TAKEBACK, [] {}, 0, {ID_DLG_AGREE}, {}, {"五步之内不能悔棋！"}, {}},
        {"take-back at round 5 with the count at the limit",
         Bar::ID_TAKEBACK,
         [] {
             CSingletonDiagramFactory::GetInstance()->SetRound(5);
             g_nTakeBackCount = 3;
         },
         0,
         {ID_DLG_AGREE},
         {{MSG_TAKEBACK_REQUEST, {0, 4, 1}}},
         {},
         {}},
        {"take-back above the limit",
         Bar::ID_TAKEBACK,
         [] {
             CSingletonDiagramFactory::GetInstance()->SetRound(5);
             g_nTakeBackCount = 4;
         },
         0,
         {ID_DLG_AGREE},
         {},
         {"您已经超过了允许悔棋的最大次数，不能再悔棋了！"},
         {}},
        {"time",
         Bar::ID_TIME,
         [] { CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 5, 30, 2); },
         0,
         {ID_DLG_AGREE},
         {{MSG_TIME_PROPOSAL, {0, 600, 5, 30, 2}}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBar();
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
        g_nTakeBackCount = 0;
        Diagram()->SetRound(4);
        c.setup();
        CMessageBoxQueue answers;
        if (c.box != 0) {
            answers.Answer(c.box);
        }
        for (int answer : c.answers) {
            dialogs.Answer(answer);
        }
        const std::size_t saved = SavedRecords().size();
        const std::size_t shown = dialogs.Dialogs().size();
        Sent();
        TheBar().EnableButton(c.nButton, TRUE);
        Press(c.nButton);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(SavedRecords().size() - saved, c.nSaved);
        ASSERT_EQ(dialogs.Dialogs().size() - shown, c.answers.size());
        if (!c.dialogTexts.empty()) {
            EXPECT_EQ(dialogs.Dialogs().back().text, c.dialogTexts[0]);
        }
        if (c.box != 0) {
            ASSERT_EQ(answers.Shown().size(), 1u);
            EXPECT_EQ(answers.Shown()[0].text, "您确定要认输么？");
            EXPECT_EQ(answers.Shown()[0].caption, CSkinManager::GetInstance()->m_strTitle);
            EXPECT_EQ(answers.Shown()[0].type, MB_YESNO | MB_ICONQUESTION);
        }
        TearDownBar();
    }
}

TEST_F(ButtonBar, PassAndTheSwapMoveTurnThemselvesOff) {
    MakeBar();
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    SetEnabled({Bar::ID_PASS, Bar::ID_SWAP, Bar::ID_SAVE});
    Press(Bar::ID_PASS);
    Press(Bar::ID_SWAP);
    EXPECT_EQ(Enabled(), Ids{Bar::ID_SAVE});
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ButtonBar, TheForbiddenMoveClaimNamesWhitesSeat) {
    struct Case {
        const char* name;
        short subType;
        bool bSwapped;
        bool bClaimable;
        short turnSeat;
        std::vector<Out> sent;
    } cases[] = {
        // I hold White (order 1) on seat 0.
        {"before a swap", SUBTYPE_SWAP, false, true, 0, {{MSG_GAME_RESULT, {0, 1, 0, 0}}}},
        // After the swap seat 1's player, order 0, holds White.
        {"after a swap", SUBTYPE_SWAP, true, true, 0, {{MSG_GAME_RESULT, {0, 1, 1, 0}}}},
        {"a swap outside the variant changes nothing", 0, true, true, 0, {{MSG_GAME_RESULT, {0, 1, 0, 0}}}},
        {"nothing to claim", SUBTYPE_SWAP, false, false, 0, {}},
        {"not my turn", SUBTYPE_SWAP, false, true, 1, {}},
        {"the free variant", SUBTYPE_FREE, false, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatOrder(1);
        CSingletonGameParas::m_nSubType = c.subType;
        CSingletonGameParas::m_bSwapped = c.bSwapped;
        g_bForbiddenClaimable = c.bClaimable;
        CPlayerManager::GetInstance()->SetTurnSeat(c.turnSeat);
        MakeBar();
        Sent();
        TheBar().EnableButton(Bar::ID_FORBIDDEN, TRUE);
        Press(Bar::ID_FORBIDDEN);
        EXPECT_EQ(Sent(), c.sent);
        TearDownBar();
    }
}

TEST_F(ButtonBar, AnErrorOfTheSendPathEndsAPressNotTheProgram) {
    MakeBar();
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    g_bForbiddenClaimable = true;
    Diagram()->SetRound(6);
    IGameSocketControl* pSocket = std::exchange(frame->m_pSocket, nullptr);
    boxes.Answer(IDYES);
    for (int nId : {Bar::ID_START, Bar::ID_PASS, Bar::ID_SWAP, Bar::ID_FORBIDDEN, Bar::ID_RESIGN}) {
        SCOPED_TRACE(nId);
        TheBar().EnableButton(nId, TRUE);
        Press(nId);
    }
    frame->m_pSocket = pSocket;
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_EQ(boxes.Shown().size(), 1u) << "the resignation was asked";
    EXPECT_TRUE(SavedRecords().empty()) << "a resignation that could not go out saves nothing";
}

TEST_F(ButtonBar, TheRecordButtonOpensTheStudyWindowOfTheBoard) {
    MakeBar();
    CBaseBoard* board = CSingletonBoardFactory::GetInstance();
    ASSERT_EQ(board->m_pManualDlg, nullptr);
    TheBar().EnableButton(Bar::ID_RECORD, TRUE);
    Press(Bar::ID_RECORD);
    ASSERT_NE(board->m_pManualDlg, nullptr);
    board->m_pManualDlg->DestroyWindow();
    Pump();
}

TEST_F(ButtonBar, StartInReviewStartsTheGameAtOnce) {
    MakeBar(1);
    LoopedBack();
    Press(Bar::ID_START);
    EXPECT_EQ(LoopedBack(), (std::vector<Out>{{MSG_START, {0, 1}}, {MSG_GAME_START, {0, 0}}}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_PASS, Bar::ID_SAVE, Bar::ID_RECORD}));
}

TEST_F(ButtonBar, WithoutMyRecordTheButtonsThatNeedMeSendNothing) {
    CPlayerManager::DestroyInstance();
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    MakeBar();
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nSubType = SUBTYPE_SWAP;
    g_bForbiddenClaimable = true;
    for (int nId : {Bar::ID_START, Bar::ID_PASS, Bar::ID_SWAP, Bar::ID_RESIGN, Bar::ID_FORBIDDEN}) {
        SCOPED_TRACE(nId);
        TheBar().EnableButton(nId, TRUE);
        Press(nId);
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_TRUE(boxes.Shown().empty()) << "no question without a player to resign";
}

// ---- loading a record in review ----

TEST_F(ButtonBar, LoadTakesARecordWithMovesForTheReplayAndKeepsTheCurrentFolder) {
    MakeBar(1);
    // A folder whose path is longer than 200 characters.
    const std::string deep = std::string(120, 'a') + "/" + std::string(120, 'b');
    std::filesystem::create_directories(recordFolder.Native(deep));
    const std::filesystem::path working = std::filesystem::current_path();
    auto writeRecord = [this](const std::string& name, int nMoves) {
        GameRecord record;
        record.m_nUserId[0] = kMe;
        record.m_nUserId[1] = kRival;
        record.m_nPlayOrder[1] = 1;
        for (int i = 0; i < nMoves; ++i) {
            record.m_vecMoves.push_back(
                Move(MOVE_PLACE, static_cast<short>(i % 2), static_cast<short>(i / 2 + 1)));
        }
        CFile file(recordFolder.Windows(name).c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CResumeManager::SerializeGame(ar, record);
    };
    writeRecord("three.wzr", 3);
    writeRecord("empty.wzr", 0);
    recordFolder.Put("broken.wzr", "no record");
    struct Case {
        const char* name;
        // Empty: cancelled.
        std::string file;
        std::vector<std::string> boxes;
        std::size_t nReplayed;
        std::vector<Out> loopedBack;
    } cases[] = {
        {"a record with moves", "three.wzr", {}, 3, {{MSG_RESUME_ANSWER, {-1, 1}}}},
        {"a record without moves", "empty.wzr", {"不存在走子纪录，不能续盘！"}, 0, {}},
        // Read as a record of another version.
        {"no record", "broken.wzr", {"文件版本太低,无法进行续盘!"}, 0, {}},
        {"cancelled", "", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetCurrentDirectory(PathMap::ToWindows(recordFolder.Native(deep)).c_str()));
        // A record not replayed yet: the new one takes its place.
        CSingletonGameParas::m_pResumeRecord = new GameRecord;
        CSingletonGameParas::m_nQuietMoves = -1;
        if (c.file.empty()) {
            choosers.Cancel();
        } else {
            choosers.Answer(recordFolder.Windows(c.file).c_str());
        }
        CMessageBoxQueue answers;
        LoopedBack();
        SetEnabled({Bar::ID_LOAD, Bar::ID_TIME, Bar::ID_START});
        Press(Bar::ID_LOAD);
        ASSERT_FALSE(choosers.Shown().empty());
        const ChooserRequest& request = choosers.Shown().back();
        EXPECT_EQ(request.kind, ChooserKind::Open);
        EXPECT_EQ(request.fileName, "*.wzr");
        EXPECT_EQ(request.defaultExt, "wzr");
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].second, "*.wzr");
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(recordFolder.Native(deep)));
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : answers.Shown()) {
            texts.emplace_back(box.text.GetString());
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(LoopedBack(), c.loopedBack);
        ASSERT_NE(CSingletonGameParas::m_pResumeRecord, nullptr);
        EXPECT_EQ(CSingletonGameParas::m_pResumeRecord->m_vecMoves.size(), c.nReplayed);
        EXPECT_EQ(CSingletonGameParas::m_nQuietMoves, c.nReplayed > 0 ? static_cast<short>(c.nReplayed) : -1);
        const Ids replaying = {Bar::ID_SAVE, Bar::ID_RECORD};
        const Ids waiting = {Bar::ID_LOAD, Bar::ID_TIME, Bar::ID_START};
        EXPECT_EQ(Enabled(), c.nReplayed > 0 ? replaying : waiting);
        delete CSingletonGameParas::m_pResumeRecord;
        CSingletonGameParas::m_pResumeRecord = nullptr;
    }
    std::filesystem::current_path(working);
}

// ---- how it looks ----

TEST_F(ButtonBar, LooksAsCheckedInReviewAndMidGame) {
    MakeBar(1, true);
    ExpectLooksAsChecked(Host(), "bar_review");
    TearDownBar();
    MakeBar(0, true);
    SetEnabled({Bar::ID_TAKEBACK, Bar::ID_RESIGN, Bar::ID_DRAW, Bar::ID_PASS, Bar::ID_SAVE, Bar::ID_RECORD});
    Pump();
    ExpectLooksAsChecked(Host(), "bar_in_game");
}

}  // namespace
