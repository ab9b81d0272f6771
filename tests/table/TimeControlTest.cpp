// The local player's time-out test, with the claim looped back to the table's windows as the local
// replay sends it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "tests/support/WindowTest.h"

namespace {

// One time-out message as the listener received it. The body stays zeroed unless the header's
// length equals the body's size, so a test checks the length before it relies on the seat or the
// flag.
struct Claim {
    short type;
    int length;
    TimeOverBody body;
};

class TimeControl : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The values are listed in the order Saved declares its members; swapping two of these
        // shorts would still compile, and TearDown would then write them back to the wrong
        // globals.
        m_saved = {CSingletonGameParas::m_nGameState, CSingletonGameParas::m_nMyRole,
                   CSingletonGameParas::m_nReviewMode, CSingletonGameParas::m_nSeatNum,
                   CSingletonGameParas::m_nGameType};
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSeatNum = 2;
        // No connection is opened in this fixture. With review mode set, the claim is expected
        // back at the frame's own listeners.
        CSingletonGameParas::m_nReviewMode = 1;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "table", WS_POPUP));
        app.m_pMainWnd = frame;
        HWND listener = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        // Runs while Pump dispatches. The message object travels as a pointer in wParam, so what
        // the tests need is copied out before Release gives it up.
        Handle(listener, WM_GAME_MESSAGE, [this](HWND, UINT, WPARAM wParam, LPARAM) {
            auto* pRev = reinterpret_cast<CMessageRev*>(wParam);
            Claim claim{pRev->m_header.m_nType, pRev->m_header.m_nLength, {}};
            if (pRev->m_pBody != nullptr && pRev->m_header.m_nLength == TimeOverBody::GetSize()) {
                std::memcpy(&claim.body, pRev->m_pBody.get(), sizeof(claim.body));
                // The body arrives in network byte order, and the tests compare plain host values
                // such as seat 0 and flag 1.
                claim.body.ToHostOrder();
            }
            claims.push_back(claim);
            pRev->Release();
            return LRESULT{0};
        });
        // Only the claims are looked at here: the table's own windows would answer them.
        frame->m_listeners.clear();
        frame->AddMessageListener(listener);
        // Player 7 becomes the local player at seat 0 with order 0, and player 8 is the opponent
        // at seat 1. Turn 0 in the tests therefore means my move, and turn 1 the opponent's.
        Seat(7, 0, 0, PERSONSTATUS_SEATED);
        Seat(8, 1, 1, PERSONSTATUS_SEATED);
        CPlayerManager::GetInstance()->SetMyId(7);
        Diagram()->Reset();
    }

    void TearDown() override {
        // Claims still queued are delivered while the listener exists, so its handler can release
        // them; after the frame is destroyed nobody would receive them.
        Pump();
        frame->DestroyWindow();
        Pump();
        app.m_pMainWnd = nullptr;
        Diagram()->Reset();
        // The singletons outlive a fixture, so they are dropped here. The settings test depends on
        // this, since it expects zeros from an instance nobody has written to.
        CPlayerTimeControl::DestroyInstance();
        CPlayerManager::DestroyInstance();
        CCommunicationLayer::DestroyInstance();
        CSingletonGameParas::m_nGameState = m_saved.state;
        CSingletonGameParas::m_nMyRole = m_saved.role;
        CSingletonGameParas::m_nReviewMode = m_saved.review;
        CSingletonGameParas::m_nSeatNum = m_saved.seats;
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        WindowTest::TearDown();
    }

    static void Seat(std::uint32_t id, short seat, short order, short status) {
        auto player = std::make_unique<PlayerInfo>();
        player->id = id;
        player->seatno = seat;
        player->status = status;
        // Ownership of the record moves into the manager, so the order is set afterwards through
        // the id and not through the local pointer.
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), true);
        CPlayerManager::GetInstance()->SetPlayerOrder(id, order);
    }

    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }

    // The side's moves of the game as the diagram records them, each with its used seconds.
    static void Moves(short side, std::vector<short> seconds) {
        short round = 1;
        for (short used : seconds) {
            DiagramMove move;
            move.m_nType = 2;
            move.m_nSide = side;
            move.m_nKind = 1;
            move.m_nRound = round;
            move.m_nUsedTime = used;
            // Rounds start at 1 on each call and the key is round plus side, so a second call for
            // the same side replaces its earlier moves instead of adding to them. A shorter second
            // list would leave the later rounds of the first in place.
            Diagram()->m_mapMove[StepKey(round, side)] = move;
            ++round;
        }
    }

    CWinApp app{"Tarvik"};
    CMainFrame* frame = nullptr;
    std::vector<Claim> claims;

private:
    struct Saved {
        short state, role, review, seats, gameType;
    };
    Saved m_saved{};
};

// The table pins down one rule: time is over when the elapsed seconds exceed what is left of the
// total, never less than zero, plus the countdown. Moves of 290 and 300 leave 10 of 600, so the
// limit is 10 + 30 = 40: 40 seconds pass and 41 do not. With 610 used the overrun is not charged
// to the countdown, otherwise the limit would be 20 and the case with 30 elapsed would fail.
TEST_F(TimeControl, OnlyThePlayerToMoveRunsOutOfTimeAndClaimsIt) {
    struct Case {
        const char* name;
        short state, role, turn;
        std::vector<short> used;  // my moves
        int total, countdown;
        short elapsed;
        bool over;
    };
    const Case cases[] = {
        {"within the total and the countdown",
         GAMESTATE_PLAYING,
         PERSONSTATUS_SEATED,
         0,
         {290, 300},
         600,
         30,
         40,
         false},
        {"past total and countdown",
         GAMESTATE_PLAYING,
         PERSONSTATUS_SEATED,
         0,
         {290, 300},
         600,
         30,
         41,
         true},
        {"total used: the countdown alone",
         GAMESTATE_PLAYING,
         PERSONSTATUS_SEATED,
         0,
         {610},
         600,
         30,
         30,
         false},
        {"total used, countdown past", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 0, {610}, 600, 30, 31, true},
        {"total used exactly", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 0, {600}, 600, 30, 30, false},
        {"total used exactly, countdown past",
         GAMESTATE_PLAYING,
         PERSONSTATUS_SEATED,
         0,
         {600},
         600,
         30,
         31,
         true},
        {"no time at all, nothing counted", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 0, {}, 0, 0, 0, false},
        {"no time at all, one second", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 0, {}, 0, 0, 1, true},
        {"a watcher never", GAMESTATE_PLAYING, PERSONSTATUS_WATCHING, 0, {610}, 600, 30, 3000, false},
        {"not my turn", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 1, {610}, 600, 30, 3000, false},
        {"no game running", GAMESTATE_READY, PERSONSTATUS_SEATED, 0, {610}, 600, 30, 3000, false},
        {"game over", GAMESTATE_OVER, PERSONSTATUS_SEATED, 0, {610}, 600, 30, 3000, false},
        // 40000 seconds wrapped negative in 16 bits and never ran out.
        {"past 32767 used", GAMESTATE_PLAYING, PERSONSTATUS_SEATED, 0, {20000, 20000}, 39990, 30, 31, true},
        {"past 32767 used, within",
         GAMESTATE_PLAYING,
         PERSONSTATUS_SEATED,
         0,
         {20000, 20000},
         39990,
         30,
         30,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, moves of the previous case would remain in the map whenever this case
        // has fewer of them, as the ones with an empty list do.
        Diagram()->Reset();
        Moves(0, c.used);
        // Counting these 10000 seconds would exhaust the total in the first case, cut its limit
        // from 40 to 30 and turn its 40 elapsed seconds into a time-out.
        Moves(1, {5000, 5000});  // the opponent's time is not mine
        CSingletonGameParas::m_nGameState = c.state;
        CSingletonGameParas::m_nMyRole = c.role;
        CPlayerManager::GetInstance()->SetTurnSeat(c.turn);
        CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
        time->SetTimeSettings(c.total, 0, c.countdown, 1);
        time->SetElapsed(c.elapsed);
        // All cases share one fixture, so claims gathered by an earlier case would spoil the count
        // of exactly one.
        claims.clear();

        EXPECT_EQ(time->CheckTimeout(), c.over);
        // The claim reaches the listener through the message loop. Unless it is pumped first, the
        // check for no claims would pass even if one had been sent.
        Pump();
        if (c.over) {
            // A fatal check, because the lines below index the first claim and must not run on an
            // empty vector.
            ASSERT_EQ(claims.size(), 1u);
            EXPECT_EQ(claims[0].type, MSG_TIME_OVER);
            EXPECT_EQ(claims[0].length, TimeOverBody::GetSize());
            EXPECT_EQ(claims[0].body.m_nSeat, 0);
            EXPECT_EQ(claims[0].body.m_nTimeOver, 1);
        } else {
            EXPECT_TRUE(claims.empty());
        }
    }
}

// A time-out is not latched: each check that finds the time over sends another claim, even when
// the elapsed seconds have not changed in between. Total and countdown are zero, so the limit is 0
// and one second is already too much. The fourth check sees the game over and sends nothing, which
// leaves three claims.
TEST_F(TimeControl, TheClaimRepeatsUntilTheGameStops) {
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
    CPlayerManager::GetInstance()->SetTurnSeat(0);
    CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    time->SetTimeSettings(0, 0, 0, 0);
    time->SetElapsed(1);
    EXPECT_TRUE(time->CheckTimeout());
    time->SetElapsed(2);
    EXPECT_TRUE(time->CheckTimeout());
    EXPECT_TRUE(time->CheckTimeout());
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    EXPECT_FALSE(time->CheckTimeout());
    Pump();
    EXPECT_EQ(claims.size(), 3u);
}

TEST_F(TimeControl, UsedTimeSumsOneSidesRecordedMovesAndStopsAtTheShortsLimit) {
    CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    EXPECT_EQ(time->GetUsedTime(0), 0);
    Moves(0, {10, 20, 30});
    Moves(1, {7, 8});
    EXPECT_EQ(time->GetUsedTime(0), 60);
    EXPECT_EQ(time->GetUsedTime(1), 15);
    EXPECT_EQ(time->GetUsedTime(2), 0);
    Moves(1, {30000, 30000});
    // These two moves replace the 7 and 8 above, and their sum of 60000 is held at the largest
    // short. CheckTimeout cannot work from this capped figure: in the case with 40000 used of
    // 39990 it would find 39990 - 32767 = 7223 seconds left and report no time-out.
    EXPECT_EQ(time->GetUsedTime(1), 32767);
}

TEST_F(TimeControl, SettingsAndElapsedSecondsAreKeptAsWritten) {
    CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    EXPECT_EQ(time->GetTotalTime(), 0);
    EXPECT_EQ(time->GetCountdown(), 0);
    EXPECT_EQ(time->GetExtra(), 0);
    EXPECT_EQ(time->GetMinMoves(), 0);
    EXPECT_EQ(time->GetElapsed(), 0);
    // The arguments are total, extra, countdown and minimum moves. Four different numbers make a
    // swapped pair show up in the getters.
    time->SetTimeSettings(300, 4, 30, 1);
    time->SetElapsed(17);
    EXPECT_EQ(time->GetTotalTime(), 300);
    EXPECT_EQ(time->GetExtra(), 4);
    EXPECT_EQ(time->GetCountdown(), 30);
    EXPECT_EQ(time->GetMinMoves(), 1);
    EXPECT_EQ(time->GetElapsed(), 17);
    // Only the elapsed seconds are expected to return to zero; the total of 300 must survive the
    // reset.
    time->ResetTime();
    EXPECT_EQ(time->GetElapsed(), 0);
    EXPECT_EQ(time->GetTotalTime(), 300);

    // The next GetInstance has to build a new object with zeroed settings, not hand back the old
    // one.
    CPlayerTimeControl::DestroyInstance();
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetTotalTime(), 0);
}

}  // namespace
