// The leave-table dialog at an online table whose frame records what goes to the server. The test
// presses the dialogs' buttons itself, so the loop's idle turn answers nothing here.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/wm/MessageLoop.h"
#include "tests/net/NetTest.h"
#include "tests/support/ReferencePicture.h"
#include "ui/GameCloseDialog.h"

namespace {

using Queue = CSkinnedDialogQueue;

// Both ids fit in 16 bits, so in the expected bodies the high half is 0 and the low half is the
// id: 100 travels as {0, 100} and 200 as {0, 200}.
constexpr std::uint32_t kMe = 100;
constexpr std::uint32_t kRival = 200;

// Button indexes as made: the close box first, then the text buttons left to right.
constexpr int kCloseBox = 0;
// What an index means depends on the form. A request in play has forced exit, request to end,
// cancel; a request otherwise has plain exit, cancel; an answer has agree, refuse.
constexpr int kFirst = 1;
constexpr int kSecond = 2;
constexpr int kThird = 3;
// Not a button: the countdown runs out.
constexpr int kCountdownEnd = -1;

using Out = ShortsMessage;

// Seats the local user at 0 and a rival at 1 in a running game. A test sets the global state,
// calls Open(), then Press(), and reads the outcome from Sent(), TableClosed() and whether the
// window still exists. The dialog reads the globals when it opens and again when a button is
// pressed, so both moments matter.
class LeaveDialog : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        CMessageLoop::Instance().SetIdleHandler({});
        AddMe(kMe, 0);
        AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
        // Differs from seat 0 so that it can be told apart in the message of a leaving watcher,
        // {0, 100, 0, 3, 0, 0}.
        CPlayerManager::GetInstance()->GetMe()->watchno = 3;
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        // Connect() also clears what the login sent, so the first Sent() of a test holds only what
        // came afterwards.
        Connect();
        g_bSequenceSynced = true;
    }

    // Opened modeless as the table view and the frame open it.
    static HWND Open(BOOL bRequest, const char* text = nullptr) {
        // Exactly one more open dialog than before counts as success; otherwise the result is
        // null, which the tests assert against before they use the handle.
        const std::size_t before = Queue::OpenDialogs().size();
        auto* pDialog = new CGameCloseDialog(nullptr);
        pDialog->SetRequestMode(bRequest);
        if (!bRequest) {
            // The rival's seat. It links the answer to id 200, which is why the expected answers
            // carry 0, 200, 1 before their last field.
            pDialog->m_nRequesterSeat = 1;
        }
        if (text != nullptr) {
            pDialog->SetMessageText(text);
        }
        pDialog->ShowModeless();
        const std::vector<HWND> open = Queue::OpenDialogs();
        return open.size() == before + 1 ? open.back() : nullptr;
    }
    void Press(HWND dialog, int nButton) {
        if (nButton == kCountdownEnd) {
            // The countdown lasts 30 seconds: after 29 ticks the dialog must still be there, and
            // the 30th ends it. The caller checks that it is gone.
            for (int i = 0; i < 29; ++i) {
                Tick();
            }
            EXPECT_TRUE(IsWindow(dialog)) << "a second before its end";
            Tick();
            return;
        }
        const std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
        // A failed ASSERT leaves only Press(), not the calling test, which then goes on to its own
        // checks.
        ASSERT_LT(static_cast<std::size_t>(nButton), buttons.size());
        CRect rect;
        buttons[nButton]->GetWindowRect(&rect);
        // Clicks the centre of the button on the headless screen instead of calling a handler; the
        // dialog reacts during the Pump() that follows.
        CHeadlessScreen::Instance().Click(rect.CenterPoint());
        Pump();
    }
    // Advancing the clock alone handles nothing; the pump delivers what became due. Single seconds
    // let each step of a countdown be handled before the next.
    void Tick() {
        CClock::Advance(1000);
        Pump();
    }
    // Reading empties the record, so a call whose result is ignored serves to discard earlier
    // messages.
    std::vector<Out> Sent() { return TakeSentShorts(); }
    static CRect ClientRectOf(HWND dialog, HWND child) {
        CRect rect;
        GetWindowRect(child, &rect);
        // A RECT holds left, top, right, bottom in a row, so each corner can be converted in place
        // as a POINT.
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.left));
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.right));
        return rect;
    }
    static std::string WindowText(HWND hwnd) {
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    // The flag stays set once raised, so a test with several cases must clear it or order them
    // accordingly. The frame outlives the close because CTestFrame only counts closes unless
    // bOwnHandling is set.
    bool TableClosed() const { return frame->m_bClosing; }
};

TEST_F(LeaveDialog, ARequestOffersThreeChoicesInPlayAndTwoOtherwise) {
    struct Case {
        const char* name;
        BOOL bRequest;
        std::function<void()> state;
        int nWidth;
        std::vector<std::string> captions;
        // The text buttons' left edges; all 58 x 30 at the same height.
        std::vector<int> lefts;
        int nTop;
        const char* windowText;
    } cases[] = {
        {"in play", TRUE, [] {}, 270, {"强退", "请求退出", "取消"}, {35, 105, 175}, 65, "退出"},
        {"no game running",
         TRUE,
         [] { CSingletonGameParas::m_nGameState = GAMESTATE_OVER; },
         200,
         {"退出", "取消"},
         {35, 105},
         65,
         "退出"},
        {"a watcher",
         TRUE,
         [] { CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING; },
         200,
         {"退出", "取消"},
         {35, 105},
         65,
         "退出"},
        {"the connection lost",
         TRUE,
         [] { CSingletonGameParas::m_bConnectionLost = 1; },
         200,
         {"退出", "取消"},
         {35, 105},
         65,
         "退出"},
        {"in review",
         TRUE,
         [] { CSingletonGameParas::m_nReviewMode = 1; },
         200,
         {"退出", "取消"},
         {35, 105},
         65,
         "退出"},
        // A 268 x 113 client: the answer's buttons sit 40 pixels above its bottom.
        {"an answer in play", FALSE, [] {}, 270, {"同意", "不同意"}, {65, 135}, 73, "退出应答"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes at most one of these four, so all are put back first; otherwise the
        // game over of one case would still hold in the next.
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        CSingletonGameParas::m_bConnectionLost = 0;
        CSingletonGameParas::m_nReviewMode = 0;
        c.state();
        HWND dialog = Open(c.bRequest);
        ASSERT_NE(dialog, nullptr);
        CRect window;
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.Size(), CSize(c.nWidth, 115));
        // On a screen 1024 wide, a 270 wide dialog starts at 377 and a 200 wide one at 412.
        EXPECT_EQ(window.left, (1024 - c.nWidth) / 2) << "centred";
        EXPECT_EQ(Queue::Captions(dialog), c.captions);
        EXPECT_EQ(WindowText(dialog), c.windowText);
        EXPECT_EQ(Queue::Text(dialog), "您真的要结束本局游戏么？") << "without a text of the opener";
        const std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
        // One more than the captions' buttons, for the close box at index 0; the loop below skips
        // it with i + 1.
        ASSERT_EQ(buttons.size(), c.lefts.size() + 1);
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            EXPECT_EQ(ClientRectOf(dialog, buttons[i + 1]->GetSafeHwnd()),
                      CRect(CPoint(c.lefts[i], c.nTop), CSize(58, 30)))
                << i;
        }
        // The text control is as large as the whole window but starts 40 down, so its rectangle
        // ends at 155, past the bottom of the client area.
        EXPECT_EQ(ClientRectOf(dialog, GetDlgItem(dialog, IDC_DLG_TEXT)),
                  CRect(CPoint(0, 40), CSize(c.nWidth, 115)));
        Press(dialog, kCloseBox);
        EXPECT_FALSE(IsWindow(dialog));
        // A request must send nothing (true == true), an answer must send something (false ==
        // false). The call also empties the record for the next case.
        EXPECT_TRUE(Sent().empty() == static_cast<bool>(c.bRequest)) << "the close box refuses an answer";
    }
}

TEST_F(LeaveDialog, EachChoiceSendsItsMessageAndAForcedOrPlainExitClosesTheTable) {
    struct Case {
        const char* name;
        BOOL bRequest;
        // The state when opened, and what changes while it is open.
        std::function<void()> opened;
        // Runs between opening and pressing, to show that the state at the press decides: a
        // request opened in play but pressed after the game ended sends MSG_PLAYER_QUIT with 0
        // instead of MSG_QUIT_REQUEST.
        std::function<void()> meanwhile;
        int nButton;
        std::vector<Out> sent;
        bool bCloses;
    };
    auto none = [] {};
    auto idle = [] { CSingletonGameParas::m_nGameState = GAMESTATE_IDLE; };
    auto watching = [] { CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING; };
    // My id as two 16-bit halves, my seat, then the rest of the body.
    const Out agree{MSG_QUIT_ANSWER, {0, 100, 0, 0, 0, 200, 1, 0}};
    // Differs from agreeing only in the last field: 0 agrees, 1 refuses.
    const Out refuse{MSG_QUIT_ANSWER, {0, 100, 0, 0, 0, 200, 1, 1}};
    const Out leave{MSG_USER_LEAVE, {0, 100, 0, 3, 0, 0}};
    // The last field of MSG_PLAYER_QUIT is 1 when the player leaves a running game and 0 when none
    // is running. A leaving watcher sends MSG_USER_LEAVE instead, and the dialog does not close
    // the table then.
    const Case cases[] = {
        {"agree", FALSE, none, none, kFirst, {agree}, false},
        {"refuse", FALSE, none, none, kSecond, {refuse}, false},
        {"the answer's close box", FALSE, none, none, kCloseBox, {refuse}, false},
        {"the answer's countdown", FALSE, none, none, kCountdownEnd, {refuse}, false},
        {"a forced exit", TRUE, none, none, kFirst, {{MSG_PLAYER_QUIT, {0, 100, 0, 1}}}, true},
        {"a request to end", TRUE, none, none, kSecond, {{MSG_QUIT_REQUEST, {0, 100, 0, 1}}}, false},
        {"cancel", TRUE, none, none, kThird, {}, false},
        {"the request's close box", TRUE, none, none, kCloseBox, {}, false},
        {"the request's countdown", TRUE, none, none, kCountdownEnd, {}, false},
        {"a plain exit", TRUE, idle, none, kFirst, {{MSG_PLAYER_QUIT, {0, 100, 0, 0}}}, true},
        {"a watcher leaves", TRUE, watching, none, kFirst, {leave}, false},
        // Nobody is left to answer the request: the player leaves.
        {"a request after the game ended",
         TRUE,
         none,
         [] { CSingletonGameParas::m_nGameState = GAMESTATE_OVER; },
         kSecond,
         {{MSG_PLAYER_QUIT, {0, 100, 0, 0}}},
         true},
        {"a request after becoming a watcher", TRUE, none, watching, kSecond, {leave}, false},
        {"a forced exit after the game ended",
         TRUE,
         none,
         [] { CSingletonGameParas::m_nGameState = GAMESTATE_OVER; },
         kFirst,
         {{MSG_PLAYER_QUIT, {0, 100, 0, 0}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        // An earlier case may have closed the table, and the flag would otherwise carry over into
        // this one.
        frame->m_bClosing = false;
        c.opened();
        HWND dialog = Open(c.bRequest);
        ASSERT_NE(dialog, nullptr);
        c.meanwhile();
        Sent();
        Press(dialog, c.nButton);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(TableClosed(), c.bCloses);
    }
}

TEST_F(LeaveDialog, WithoutMyRecordNothingIsSentButAnExitStillCloses) {
    // Removes everybody, so the rival is added again: only the local user's record is missing,
    // while the requester at seat 1 can still be found.
    CPlayerManager::DestroyInstance();
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    // The answer comes first because the closing flag is not cleared between rounds; after the
    // forced exit it would already be true.
    for (BOOL bRequest : {FALSE, TRUE}) {
        SCOPED_TRACE(bRequest ? "forced exit" : "agreed answer");
        HWND dialog = Open(bRequest);
        ASSERT_NE(dialog, nullptr);
        Press(dialog, kFirst);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(TableClosed(), static_cast<bool>(bRequest));
    }
}

TEST_F(LeaveDialog, AForcedExitClosesTheTableEvenWhenItsMessageCannotGoOut) {
    // Without its socket the frame has nothing to send through. The recorder stays reachable
    // through the fixture's own pointer, so Sent() can still be read, and the frame gets its
    // control back before TearDown() destroys it.
    IGameSocketControl* pSocket = std::exchange(frame->m_pSocket, nullptr);
    HWND dialog = Open(TRUE);
    ASSERT_NE(dialog, nullptr);
    Press(dialog, kFirst);
    frame->m_pSocket = pSocket;
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(TableClosed());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LeaveDialog, ShownModallyItWaitsWithoutACountdown) {
    int nTurns = 0;
    bool bOpenAfterAMinute = false;
    // DoModal() does not return until the dialog ends, so the clock and the click have to be
    // driven from the idle handler, set beforehand.
    CMessageLoop::Instance().SetIdleHandler([&] {
        const std::vector<HWND> open = Queue::OpenDialogs();
        if (open.empty()) {
            return -1;
        }
        // A second per idle turn, each turn delivering what became due.
        if (nTurns++ < 60) {
            // Sixty turns make a minute, twice the 30 seconds after which a modeless dialog would
            // have closed itself.
            CClock::Advance(1000);
            return 0;
        }
        bOpenAfterAMinute = true;
        // Replacing the handler from within itself makes this the last turn that clicks. The
        // captured flag is written before that; open is a local of the call, not a capture, and is
        // still there for the click.
        CMessageLoop::Instance().SetIdleHandler({});
        Queue::Click(open.back(), ID_DLG_OPTION2);
        return 0;
    });
    CGameCloseDialog dialog(frame);
    dialog.SetRequestMode(TRUE);
    dialog.DoModal();
    EXPECT_TRUE(bOpenAfterAMinute);
    EXPECT_EQ(Sent(), (std::vector<Out>{{MSG_QUIT_REQUEST, {0, 100, 0, 1}}}));
    EXPECT_TRUE(Queue::OpenDialogs().empty());
}

TEST_F(LeaveDialog, BothFormsLookAsChecked) {
    HWND request = Open(TRUE);
    ASSERT_NE(request, nullptr);
    ExpectLooksAsChecked(request, "leave_request");
    // Cancel closes the first form without sending anything, so that only the answer is open for
    // the second picture.
    Press(request, kThird);
    HWND answer = Open(FALSE, "对方请求退出，你同意么？");
    ASSERT_NE(answer, nullptr);
    ExpectLooksAsChecked(answer, "leave_answer");
    Press(answer, kSecond);
}

}  // namespace
