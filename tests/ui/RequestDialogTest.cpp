// The request and answer dialogs of the game and the result dialog, at a two-seat table in local
// replay, where what a dialog sends comes straight back to the table's windows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/ui/UiTest.h"
#include "ui/DialogBackPace.h"
#include "ui/DialogConsuleTime.h"
#include "ui/DialogExchange.h"
#include "ui/DialogPeace.h"
#include "ui/DialogResult.h"
#include "ui/DialogResumeExit.h"
#include "ui/MaskedBarPainter.h"

namespace {

using Queue = CSkinnedDialogQueue;

// A message as the table's windows got it: its type and its body's 16-bit fields.
struct Sent {
    short type;
    // Every body is read as a row of 16-bit values, in the order in which they are sent.
    std::vector<short> fields;

    // Compares type and fields together, so a whole list of messages can be checked with one
    // EXPECT_EQ.
    bool operator==(const Sent&) const = default;
};

// Lets the test framework print a readable message such as the type followed by { 0 90 5 30 3 }
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    out << sent.type << " {";
    for (short field : sent.fields) {
        out << " " << field;
    }
    return out << " }";
}

std::string ItemText(HWND dialog, int nId) {
    // Texts longer than 255 bytes are cut; the rest of the buffer is for the terminator.
    char text[256] = {};
    GetWindowText(GetDlgItem(dialog, nId), text, sizeof text);
    return text;
}

// Answers every box with its default; the first box shown runs the test's wait while it is up, as
// the loop of a box nobody has answered yet would.
class CWaitingBoxes : public IMessageBoxPresenter {
public:
    // Takes over as presenter for its lifetime and puts the previous one back at the end. It must
    // therefore be destroyed before any presenter that was installed earlier.
    CWaitingBoxes() : m_previous(SetMessageBoxPresenter(this)) {}
    ~CWaitingBoxes() { SetMessageBoxPresenter(m_previous); }
    // A copy would restore the previous presenter a second time, while the first object might
    // still be in use.
    CWaitingBoxes(const CWaitingBoxes&) = delete;
    CWaitingBoxes& operator=(const CWaitingBoxes&) = delete;

    int Show(HWND, const char* text, const char*, UINT type) override {
        // Logged before the wait runs, so the texts stay in the order in which the boxes came up
        // even if the wait causes another box.
        texts.emplace_back(text);
        if (wait) {
            // Taken out and cleared before it is called. The wait pumps messages, so another box
            // can enter Show again from inside it, and that box must be answered at once and not
            // start the wait anew.
            std::function<void()> running = std::move(wait);
            wait = nullptr;
            running();
        }
        // The answer is given only after the wait has returned, which is what keeps the calling
        // dialog inside its reply meanwhile.
        return DefaultMessageBoxAnswer(type);
    }

    // Runs at most once per assignment; set it before the action that brings up the box.
    std::function<void()> wait;
    std::vector<std::string> texts;

private:
    IMessageBoxPresenter* m_previous;
};

// A dialog's reply goes through the communication layer, comes back to the frame in replay mode
// and is passed to the frame's listeners, where a window of the test decodes it into sent. The
// tests drive the dialogs by mouse clicks and by a clock they move themselves. The game's static
// settings are saved before they are changed and restored at the end.
class RequestDialogTest : public UiTest {
protected:
    static constexpr std::uint32_t kMe = 7;
    static constexpr std::uint32_t kOpponent = 8;

    void SetUp() override {
        UiTest::SetUp();
        // The values are listed in the order of the fields of Saved, which this initialisation
        // depends on. They must be read before the assignments below.
        m_saved = {CSingletonGameParas::m_nReviewMode,
                   CSingletonGameParas::m_nMyRole,
                   CSingletonGameParas::m_nSeatNum,
                   CSingletonGameParas::m_nGameType,
                   g_nTakeBackCount,
                   g_nMaxTakeBackSteps};
        CSingletonGameParas::m_nReviewMode = 1;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        g_nTakeBackCount = 0;
        g_nMaxTakeBackSteps = 3;
        CFakeChatControl::Register();  // for the table view's chat panel
        // The test never deletes the frame; TearDown only destroys its window.
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "table", WS_POPUP));
        app.m_pMainWnd = frame;
        HWND listener = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        Handle(listener, WM_GAME_MESSAGE, [this](HWND, UINT, WPARAM wParam, LPARAM) {
            // The receiver takes over one reference to the message and gives it up below, after
            // the body has been read.
            auto* pRev = reinterpret_cast<CMessageRev*>(wParam);
            Sent message{pRev->m_header.m_nType, {}};
            const BYTE* pBody = pRev->m_pBody.get();
            // Stops before an odd last byte, and a message without a body yields no fields.
            for (int i = 0; pBody != nullptr && i + 1 < pRev->m_header.m_nLength; i += 2) {
                // The high byte comes first: 0x00 0x5A is 90 and 0x7F 0xFF is 32767.
                message.fields.push_back(static_cast<short>(pBody[i] << 8 | pBody[i + 1]));
            }
            sent.push_back(message);
            pRev->Release();
            return LRESULT{0};
        });
        // Only what the dialogs send is looked at here: the table's own windows would answer it.
        frame->m_listeners.clear();
        frame->AddMessageListener(listener);
        Seat(kMe, 0, "MyNick");
        Seat(kOpponent, 1, "对手");
        CPlayerManager::GetInstance()->SetMyId(kMe);
        // The reset comes before the round is set. Round 5 then appears in the bodies of the draw
        // and seal messages.
        Diagram()->Reset();
        Diagram()->SetRound(5);
    }

    void TearDown() override {
        // Whatever is still queued is handled while the frame, the manager and the replay settings
        // exist.
        Pump();
        frame->DestroyWindow();
        Pump();
        // The base fixture's own window becomes the main window again before the base is torn
        // down.
        app.m_pMainWnd = main.get();
        CFakeChatControl::Unregister();
        Diagram()->Reset();
        CPlayerManager::DestroyInstance();
        CCommunicationLayer::DestroyInstance();
        // The settings are static and would otherwise carry over into the next test.
        CSingletonGameParas::m_nReviewMode = m_saved.review;
        CSingletonGameParas::m_nMyRole = m_saved.role;
        CSingletonGameParas::m_nSeatNum = m_saved.seats;
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        g_nTakeBackCount = m_saved.takeBackCount;
        g_nMaxTakeBackSteps = m_saved.maxTakeBackSteps;
        UiTest::TearDown();
    }

    static void Seat(std::uint32_t id, short seat, const char* nickname) {
        auto player = std::make_unique<PlayerInfo>();
        player->id = id;
        player->seatno = seat;
        player->status = PERSONSTATUS_SEATED;
        std::strncpy(player->nickname, nickname, sizeof(player->nickname) - 1);
        // The manager takes ownership of the player here.
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), true);
    }
    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }

    // Shows the dialog modeless and answers the one that came up.
    static HWND Show(CSkinDialog* pDialog) {
        // The dialogs already open are counted first, so the result is null unless exactly one
        // more came up. Callers check for null, as a dialog may fail to open. The tests do not
        // delete what they pass in: a modeless dialog is released when it closes.
        const std::vector<HWND> before = Queue::OpenDialogs();
        pDialog->ShowModeless();
        std::vector<HWND> open = Queue::OpenDialogs();
        return open.size() == before.size() + 1 ? open.back() : nullptr;
    }
    // The close box, then the text buttons, as made.
    static void Press(HWND dialog, std::size_t nButton) {
        // In a request dialog 0 is the close box, 1 agrees and 2 refuses. The result dialog has a
        // single button, number 0.
        std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
        ASSERT_LT(nButton, buttons.size());
        CRect rect;
        buttons[nButton]->GetWindowRect(&rect);
        // A real click at the button's centre in screen coordinates, so position and visibility
        // count as well as the command.
        CHeadlessScreen::Instance().Click(rect.CenterPoint());
    }
    void Tick(int nSeconds = 1) {
        // The clock moves one second at a time with a pump after each, so every timer tick is
        // handled by itself. One jump over the whole span would not show the steps in between.
        for (int i = 0; i < nSeconds; ++i) {
            CClock::Advance(1000);
            Pump();
        }
    }
    static CRect ChildRect(HWND dialog, HWND child) {
        CRect rect;
        // Converts the rectangle as two points: left and top lie next to each other in memory, and
        // so do right and bottom.
        GetWindowRect(child, &rect);
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.left));
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.right));
        return rect;
    }

    // The time-limit dialog as the bar opens it: 90 s total, 30 s countdown, extra 5, 3 moves.
    static CDialogConsuleTime* TimeDialog(BOOL bRequest) {
        auto* pDialog = new CDialogConsuleTime(0, nullptr);
        pDialog->SetRequestMode(bRequest);
        // 90 seconds are kept in two fields, 1 minute and 30 seconds, while the messages carry the
        // sum again.
        pDialog->SetTotalTime(90);
        pDialog->SetCountdown(30);
        pDialog->m_nExtra = 5;
        pDialog->m_nMinMoves = 3;
        return pDialog;
    }

    CMainFrame* frame = nullptr;
    // Filled by the listener and never emptied by the fixture, so a test that loops over cases
    // clears it itself.
    std::vector<Sent> sent;

private:
    struct Saved {
        short review, role, seats, gameType, takeBackCount, maxTakeBackSteps;
    };
    Saved m_saved{};
};

// ---- what each member sends ----

TEST_F(RequestDialogTest, EachMemberSendsItsBodyForAgreeAndItsRefusalOrNothingOtherwise) {
    // Ten dialogs are each ended in four ways. Agreeing sends the agreed body. The refuse button,
    // the close box and the end of the countdown must have one and the same effect: a request
    // sends nothing, an answer sends its refusal.
    enum Action { kAgree, kRefuse, kCloseBox, kCountdownEnd };
    struct Case {
        const char* name;
        // A factory and not a dialog, because each of the four actions ends its dialog and the
        // next needs a new one.
        std::function<CSkinDialog*()> make;
        // Seconds from opening to the automatic end.
        int nCountdown;
        std::vector<Sent> agreed;
        // For the refuse button, the close box and the countdown's end alike.
        std::vector<Sent> refused;
    };
    auto answer = [](CSkinDialog* pDialog) {
        pDialog->SetRequestMode(FALSE);
        return pDialog;
    };
    // Bodies start with a seat. A take-back answer repeats the requester's seat 1, counter 3 and
    // steps 2 before the verdict, 1 for yes and 0 for no. Draw messages carry the round and then
    // the last field, a time proposal total, extra, countdown and moves; a time answer puts the
    // verdict in front of these four.
    const Case cases[] = {
        {"take-back request",
         [] { return new CDialogBackPace; },
         30,
         {{MSG_TAKEBACK_REQUEST, {0, 1, 1}}},
         {}},
        {"take-back answer",
         [&] {
             auto* pDialog = new CDialogBackPace;
             pDialog->m_nSteps = 2;
             pDialog->m_nRequesterCounter = 3;
             pDialog->m_nRequesterSeat = 1;
             return answer(pDialog);
         },
         30,
         {{MSG_TAKEBACK_ANSWER, {1, 3, 2, 1}}},
         {{MSG_TAKEBACK_ANSWER, {1, 3, 2, 0}}}},
        {"swap request", [] { return new CDialogExchange; }, 30, {{MSG_SWAP_REQUEST, {0, 1}}}, {}},
        // Seat 1 is to move; the seat after it is 0.
        {"swap answer",
         [&] { return answer(new CDialogExchange); },
         30,
         {{MSG_SWAP_ANSWER, {0, 1, 0}}},
         {{MSG_SWAP_ANSWER, {0, 0, 0}}}},
        {"draw request", [] { return new CDialogPeace; }, 30, {{MSG_DRAW_REQUEST, {0, 5, 0}}}, {}},
        {"draw answer",
         [&] { return answer(new CDialogPeace); },
         30,
         {{MSG_DRAW_ANSWER, {0, 5, 1}}},
         {{MSG_DRAW_ANSWER, {0, 5, 0}}}},
        {"seal answer",
         [&] { return answer(new CDialogResumeExit); },
         30,
         {{MSG_SEAL_ANSWER, {0, 5, 1, 0}}},
         {{MSG_SEAL_ANSWER, {0, 5, 0, 0}}}},
        {"seal dialog in request mode", [] { return new CDialogResumeExit; }, 30, {}, {}},
        {"time proposal", [] { return TimeDialog(TRUE); }, 60, {{MSG_TIME_PROPOSAL, {0, 90, 5, 30, 3}}}, {}},
        {"time answer",
         [] { return TimeDialog(FALSE); },
         60,
         {{MSG_TIME_ANSWER, {0, 1, 90, 5, 30, 3}}},
         {{MSG_TIME_ANSWER, {0, 0, 90, 5, 30, 3}}}},
    };
    const char* actions[] = {"agree", "refuse", "close box", "countdown end"};
    // Only the swap answer depends on whose turn it is; the setting holds for the whole loop.
    CPlayerManager::GetInstance()->SetTurnSeat(1);
    for (const Case& c : cases) {
        for (Action action : {kAgree, kRefuse, kCloseBox, kCountdownEnd}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << actions[action]);
            sent.clear();
            // An accepted take-back request raises this counter and sends it, so without the reset
            // later runs would not start from 0.
            g_nTakeBackCount = 0;
            CMessageBoxQueue boxes;
            HWND dialog = Show(c.make());
            ASSERT_NE(dialog, nullptr);
            switch (action) {
                case kAgree:
                    Press(dialog, 1);
                    break;
                case kRefuse:
                    Press(dialog, 2);
                    break;
                case kCloseBox:
                    Press(dialog, 0);
                    break;
                case kCountdownEnd:
                    // Stops one second early, after 29 or 59 ticks, to show that the dialog does
                    // not end too soon; the next tick ends it.
                    Tick(c.nCountdown - 1);
                    EXPECT_TRUE(IsWindow(dialog)) << "a second before its end";
                    Tick();
                    break;
            }
            // Lets the posted message reach the listener and the dialog finish closing before
            // either is looked at.
            Pump();
            EXPECT_EQ(sent, action == kAgree ? c.agreed : c.refused);
            EXPECT_FALSE(IsWindow(dialog));
            // An ordinary reply brings up no message box in any of the forty runs.
            EXPECT_TRUE(boxes.Shown().empty());
        }
    }
}

// In these cases a request passes when the round is at least three more than the steps: 5 and 1, 6
// and 3, 4 and 1 go out, while 5 and 3, 3 and 1 are refused. Steps 0 and 4 fall outside 1 to 3 and
// bring two boxes, one from the number field and one from the dialog.
TEST_F(RequestDialogTest, ATakeBackRequestGoesOutOnlyForOneToThreeMovesThatTheGameAllows) {
    struct Case {
        short nRound;
        const char* steps;
        std::vector<std::string> boxes;
        std::vector<Sent> sent;
    } cases[] = {
        {5, "1", {}, {{MSG_TAKEBACK_REQUEST, {0, 3, 1}}}},
        {5, "0", {"请输入一个介于 1 和 3 之间的整数。", "悔棋步数必须大于1小于3！"}, {}},
        {5, "4", {"请输入一个介于 1 和 3 之间的整数。", "悔棋步数必须大于1小于3！"}, {}},
        {5, "3", {"悔棋步数太大，不能悔棋！"}, {}},
        {6, "3", {}, {{MSG_TAKEBACK_REQUEST, {0, 3, 3}}}},
        {4, "1", {}, {{MSG_TAKEBACK_REQUEST, {0, 3, 1}}}},
        {3, "1", {"悔棋步数太大，不能悔棋！"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.nRound << ", steps " << c.steps);
        sent.clear();
        // Starts at 2 so that the raised value is easy to tell: a request that goes out carries 3
        // as its second field.
        g_nTakeBackCount = 2;
        Diagram()->SetRound(c.nRound);
        CMessageBoxQueue boxes;
        HWND dialog = Show(new CDialogBackPace);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ItemText(dialog, IDC_TAKEBACK_STEPS), "1") << "a request asks for one move";
        // The edit is disabled for the user, so the text is set directly.
        SetDlgItemText(dialog, IDC_TAKEBACK_STEPS, c.steps);
        // Agreeing reads the edit, checks the range and then the round. A failed check ends the
        // dialog without a message.
        Press(dialog, 1);
        Pump();
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : boxes.Shown()) {
            texts.emplace_back(box.text.GetString());
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(g_nTakeBackCount, c.sent.empty() ? 2 : 3) << "raised only for a request that goes out";
        EXPECT_FALSE(IsWindow(dialog)) << "closed after the box";
    }
}

TEST_F(RequestDialogTest, ASwapRequestNamesTheOtherSeatOccupiedOrNot) {
    struct Case {
        short nMySeat;
        bool bOpponentSeated;
        std::vector<short> fields;
    } cases[] = {{0, true, {0, 1}}, {1, true, {1, 0}}, {1, false, {1, 0}}, {0, false, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.nMySeat << (c.bOpponentSeated ? "" : " alone"));
        // Each case needs its own seating, so the people placed by SetUp or by the previous case
        // are removed first.
        CPlayerManager::DestroyInstance();
        Seat(kMe, c.nMySeat, "MyNick");
        if (c.bOpponentSeated) {
            Seat(kOpponent, static_cast<short>(1 - c.nMySeat), "对手");
        }
        CPlayerManager::GetInstance()->SetMyId(kMe);
        sent.clear();
        HWND dialog = Show(new CDialogExchange);
        ASSERT_NE(dialog, nullptr);
        Press(dialog, 1);
        Pump();
        EXPECT_EQ(sent, (std::vector<Sent>{{MSG_SWAP_REQUEST, c.fields}}));
    }
}

// ---- the time limits ----

TEST_F(RequestDialogTest, TheTimeDialogShowsMinutesAndSecondsAndSendsSecondsWithinTheMessageFields) {
    // The time is shown as minutes and seconds, read back from the edits and summed, then held to
    // the 16-bit field: 10000 minutes and 30 seconds are 600030 seconds and go out as 32767. An
    // edit that cannot be read brings a box but does not stop the message, which is then sent with
    // the values the dialog has.
    struct Case {
        const char* name;
        BOOL bRequest;
        // Typed into the edits before the press: (id, text).
        std::vector<std::pair<int, const char*>> typed;
        // The boxes expected for what was typed; empty when each edit can be read.
        std::vector<std::string> boxes;
        // The body as sent. An answer has the verdict 1 as its second field, a proposal does not.
        std::vector<short> fields;
    } cases[] = {
        {"the answer as opened", FALSE, {}, {}, {0, 1, 90, 5, 30, 3}},
        {"the proposal as opened", TRUE, {}, {}, {0, 90, 5, 30, 3}},
        {"a total past the field", TRUE, {{IDC_TOTAL_MINUTES, "10000"}}, {}, {0, 32767, 5, 30, 3}},
        {"a countdown past the field", TRUE, {{IDC_COUNTDOWN_SECONDS, "600000"}}, {}, {0, 90, 5, 32767, 3}},
        {"the largest values",
         TRUE,
         {{IDC_TOTAL_MINUTES, "10000"},
          {IDC_TOTAL_SECONDS, "600000"},
          {IDC_EXTRA_TIME, "10000"},
          {IDC_COUNTDOWN_MINUTES, "10000"},
          {IDC_COUNTDOWN_SECONDS, "600000"},
          {IDC_MIN_MOVES, "10000"}},
         {},
         {0, 32767, 10000, 32767, 10000}},
        // Refused for its range, the value stays in its field and counts as 0; the exchange stops
        // there, so the total's seconds and the extra keep their values.
        {"negative minutes",
         TRUE,
         {{IDC_TOTAL_MINUTES, "-2"}, {IDC_TOTAL_SECONDS, "7"}, {IDC_EXTRA_TIME, "9"}},
         {"请输入一个介于 0 和 10000 之间的整数。"},
         {0, 30, 5, 30, 3}},
        {"a countdown that is no number",
         TRUE,
         {{IDC_COUNTDOWN_MINUTES, "abc"}, {IDC_TOTAL_MINUTES, "2"}},
         {"请输入一个整数。"},
         {0, 90, 5, 30, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        CMessageBoxQueue boxes;
        HWND dialog = Show(TimeDialog(c.bRequest));
        ASSERT_NE(dialog, nullptr);
        // What the values from TimeDialog look like on opening, the same in both modes.
        const std::pair<int, const char*> shown[] = {
            {IDC_TOTAL_MINUTES, "1"},      {IDC_TOTAL_SECONDS, "30"}, {IDC_COUNTDOWN_MINUTES, "0"},
            {IDC_COUNTDOWN_SECONDS, "30"}, {IDC_EXTRA_TIME, "5"},     {IDC_MIN_MOVES, "3"}};
        for (const auto& [nId, text] : shown) {
            EXPECT_EQ(ItemText(dialog, nId), text) << nId;
            const bool bReadOnly = (GetWindowLong(GetDlgItem(dialog, nId), GWL_STYLE) & ES_READONLY) != 0;
            // Only the proposer may edit the limits; in an answer the edits just show them.
            EXPECT_EQ(bReadOnly, !c.bRequest) << nId;
        }
        for (const auto& [nId, text] : c.typed) {
            // Typed after the opening texts were checked and before the press, which is when the
            // dialog reads its edits.
            SetDlgItemText(dialog, nId, text);
        }
        // Button 1 agrees, so a failed field is seen in the agreed body and not in a refusal.
        Press(dialog, 1);
        Pump();
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : boxes.Shown()) {
            texts.emplace_back(box.text.GetString());
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(sent, (std::vector<Sent>{{c.bRequest ? MSG_TIME_PROPOSAL : MSG_TIME_ANSWER, c.fields}}));
        EXPECT_FALSE(IsWindow(dialog));
    }
}

// Splitting divides by 60 and truncates toward zero, so -90 becomes -1 and -30 and 32767 becomes
// 546 and 7. Summing counts a negative part as zero, so the sum is not always the value that was
// set.
TEST_F(RequestDialogTest, TimeFieldsSplitSignedSecondsAndSumNegativePartsAsZero) {
    // The dialog is never shown; its fields are used directly, without any edits.
    CDialogConsuleTime time(1, nullptr);
    struct Case {
        short nSeconds;
        int nMinutes;
        int nRest;
        int nSum;
    } cases[] = {{90, 1, 30, 90},   {30, 0, 30, 30},  {0, 0, 0, 0},
                 {-90, -1, -30, 0}, {-30, 0, -30, 0}, {32767, 546, 7, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSeconds);
        time.SetTotalTime(c.nSeconds);
        time.SetCountdown(c.nSeconds);
        EXPECT_EQ(time.m_nTotalMinutes, c.nMinutes);
        EXPECT_EQ(time.m_nTotalSeconds, c.nRest);
        EXPECT_EQ(time.m_nCountdownMinutes, c.nMinutes);
        EXPECT_EQ(time.m_nCountdownSeconds, c.nRest);
        EXPECT_EQ(time.GetTotalSeconds(), c.nSum);
        EXPECT_EQ(time.GetCountdownSeconds(), c.nSum);
    }
    time.m_nTotalMinutes = -3;
    time.m_nTotalSeconds = 20;
    // Each part is treated by itself: -3 minutes and 20 seconds give 20, not -160. The sum also
    // changes the member, so calling it is not a pure read.
    EXPECT_EQ(time.GetTotalSeconds(), 20);
    EXPECT_EQ(time.m_nTotalMinutes, 0) << "set to 0 by the sum";
}

// ---- layout and countdowns ----

TEST_F(RequestDialogTest, LayoutWindowTextsAndCaptionsFollowTheMemberAndTheMode) {
    // Sizes and positions are fixed per dialog, while window text and captions depend on the mode.
    // The window is two pixels larger than its client area in each direction, so a client of 218 x
    // 111 gives 220 x 113. The test also ties each button to its command, which Press depends on.
    struct Case {
        const char* name;
        std::function<CSkinDialog*()> make;
        CSize window;
        const char* windowText;
        std::vector<std::string> captions;
        // The text buttons, in client coordinates.
        CRect left;
        // Carries the refusal. In each case it has the size of the left button and starts 80
        // pixels after it.
        CRect right;
    };
    auto answer = [](CSkinDialog* pDialog) {
        pDialog->SetRequestMode(FALSE);
        return pDialog;
    };
    // A 218 x 111 client, or 218 x 113.
    const Case cases[] = {
        {"take-back request",
         [] { return new CDialogBackPace; },
         {220, 113},
         "",
         {"确定", "取消"},
         CRect(40, 66, 98, 96),
         CRect(120, 66, 178, 96)},
        {"take-back answer",
         [&] { return answer(new CDialogBackPace); },
         {220, 113},
         "悔棋应答",
         {"同意", "不同意"},
         CRect(40, 66, 98, 96),
         CRect(120, 66, 178, 96)},
        {"swap request",
         [] { return new CDialogExchange; },
         {220, 115},
         "交换",
         {"确定", "取消"},
         CRect(40, 68, 98, 98),
         CRect(120, 68, 178, 98)},
        {"swap answer",
         [&] { return answer(new CDialogExchange); },
         {220, 115},
         "交换应答",
         {"同意", "不同意"},
         CRect(40, 68, 98, 98),
         CRect(120, 68, 178, 98)},
        {"draw request",
         [] { return new CDialogPeace; },
         {220, 115},
         "",
         {"确定", "取消"},
         CRect(40, 67, 98, 97),
         CRect(120, 67, 178, 97)},
        {"draw answer",
         [&] { return answer(new CDialogPeace); },
         {220, 115},
         "和棋应答",
         {"同意", "不同意"},
         CRect(40, 67, 98, 97),
         CRect(120, 67, 178, 97)},
        {"seal answer",
         [&] { return answer(new CDialogResumeExit); },
         {220, 115},
         "封盘应答",
         {"同意", "不同意"},
         CRect(41, 63, 109, 111),
         CRect(121, 63, 189, 111)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = Show(c.make());
        ASSERT_NE(dialog, nullptr);
        CRect window;
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.Size(), c.window);
        // Centred on a screen of 1024 x 768 with whole-number division: a window of 220 x 113
        // stands at 402, 327.
        EXPECT_EQ(window.TopLeft(), CPoint((1024 - c.window.cx) / 2, (768 - c.window.cy) / 2));
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        EXPECT_STREQ(text, c.windowText);
        EXPECT_EQ(Queue::Captions(dialog), c.captions);
        std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
        ASSERT_EQ(buttons.size(), 3u);
        CRect client;
        GetClientRect(dialog, &client);
        // The close box keeps to the right edge, so in a client 218 wide it runs from 178 to 210.
        EXPECT_EQ(ChildRect(dialog, *buttons[0]), CRect(client.right - 40, 3, client.right - 8, 35));
        EXPECT_EQ(buttons[0]->GetCommandId(), ID_DLG_REFUSE);
        EXPECT_EQ(ChildRect(dialog, *buttons[1]), c.left);
        EXPECT_EQ(buttons[1]->GetCommandId(), ID_DLG_AGREE);
        EXPECT_EQ(ChildRect(dialog, *buttons[2]), c.right);
        EXPECT_EQ(buttons[2]->GetCommandId(), ID_DLG_REFUSE);
        // Destroyed without a reply, as only the layout matters here, and before the next dialog
        // opens at the same place.
        DestroyWindow(dialog);
    }

    // The take-back label and the steps beside it; the answer's steps cannot be edited.
    for (BOOL bRequest : {TRUE, FALSE}) {
        auto* pBackPace = new CDialogBackPace;
        pBackPace->SetRequestMode(bRequest);
        // An answer shows the steps the other player asked for; 2 tells them from the default of
        // 1.
        pBackPace->m_nSteps = bRequest ? 1 : 2;
        pBackPace->SetMessageText("对方要悔棋，您同意么？");
        HWND dialog = Show(pBackPace);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ChildRect(dialog, GetDlgItem(dialog, IDC_DLG_TEXT)), CRect(12, 40, 143, 56));
        HWND steps = GetDlgItem(dialog, IDC_TAKEBACK_STEPS);
        EXPECT_EQ(ChildRect(dialog, steps), CRect(146, 40, 182, 56));
        EXPECT_EQ(ItemText(dialog, IDC_TAKEBACK_STEPS), bRequest ? "1" : "2");
        EXPECT_EQ((GetWindowLong(steps, GWL_STYLE) & ES_READONLY) != 0, !bRequest);
        // Disabled in both modes, while the read-only style is set only for an answer.
        EXPECT_FALSE(IsWindowEnabled(steps));
        EXPECT_EQ(Queue::Text(dialog), "[30]悔棋的步数：") << "never the opener's text";
        DestroyWindow(dialog);
    }

    // The time dialog keeps its template's size, with the seconds left beside its buttons.
    CDialog plain(CDialogConsuleTime::IDD, nullptr);
    // A bare dialog from the same template gives the size to compare with, so the test holds no
    // numbers of its own for it.
    ASSERT_TRUE(plain.Create(CDialogConsuleTime::IDD, main.get()));
    CRect templateSize;
    plain.GetWindowRect(&templateSize);
    plain.DestroyWindow();
    HWND time = Show(TimeDialog(TRUE));
    ASSERT_NE(time, nullptr);
    CRect window;
    GetWindowRect(time, &window);
    EXPECT_EQ(window.Size(), templateSize.Size());
    EXPECT_EQ(window.TopLeft(), CPoint((1024 - window.Width()) / 2, (768 - window.Height()) / 2));
    char text[64] = {};
    GetWindowText(time, text, sizeof text);
    EXPECT_STREQ(text, "请设置时限");
    std::vector<CBitmapViewer*> buttons = Queue::Buttons(time);
    ASSERT_EQ(buttons.size(), 3u);
    const int W = window.Width();
    const int H = window.Height();
    // Two buttons 58 wide with a gap of 22 make 138, centred in the window; they end 17 above its
    // lower edge.
    const CRect left((W - 138) / 2, H - 47, (W - 138) / 2 + 58, H - 17);
    EXPECT_EQ(ChildRect(time, *buttons[1]), left);
    EXPECT_EQ(ChildRect(time, *buttons[2]), CRect(left.left + 80, left.top, left.right + 80, left.bottom));
    // The counter is 20 x 20 and starts 100 right of the agree button, which is 20 past the end of
    // the refuse button. Their lower edges line up.
    EXPECT_EQ(ChildRect(time, GetDlgItem(time, IDC_TIME_LEFT)),
              CRect(CPoint(left.right + 100, left.bottom - 20), CSize(20, 20)));
    EXPECT_EQ(Queue::Captions(time), (std::vector<std::string>{"确定", "取消"}));
    DestroyWindow(time);
    HWND timeAnswer = Show(TimeDialog(FALSE));
    ASSERT_NE(timeAnswer, nullptr);
    GetWindowText(timeAnswer, text, sizeof text);
    EXPECT_STREQ(text, "对家时限设定");
    EXPECT_EQ(Queue::Captions(timeAnswer), (std::vector<std::string>{"同意", "不同意"}));
    DestroyWindow(timeAnswer);
}

// The dialogs show the remaining time differently. Take-back and draw start with [30], swap gets
// its number only with the first tick, seal never shows one, and the time dialog has a field of
// its own. The end comes on time in each case, shown or not.
TEST_F(RequestDialogTest, TheCountdownShowsInTheMessageOrBesideTheButtonsAndEndsTheDialogOnTime) {
    struct Case {
        const char* name;
        std::function<CSkinDialog*()> make;
        // The control whose text is read: the message itself, or the separate counter of the time
        // dialog.
        int nItem;
        int nCountdown;
        // Before the first tick, after it and a second before the end.
        std::string first;
        std::string afterOne;
        std::string last;
    };
    auto answer = [](CSkinDialog* pDialog, const char* text) {
        pDialog->SetRequestMode(FALSE);
        pDialog->SetMessageText(text);
        return pDialog;
    };
    const Case cases[] = {
        {"take-back", [] { return new CDialogBackPace; }, IDC_DLG_TEXT, 30, "[30]悔棋的步数：",
         "[29]悔棋的步数：", "[1]悔棋的步数："},
        {"swap", [] { return new CDialogExchange; }, IDC_DLG_TEXT, 30, "您真的要交换棋子么？",
         "[29]您真的要交换棋子么？", "[1]您真的要交换棋子么？"},
        {"draw", [&] { return answer(new CDialogPeace, "“对手”要和棋，您同意么？"); }, IDC_DLG_TEXT, 30,
         "[30]“对手”要和棋，您同意么？", "[29]“对手”要和棋，您同意么？", "[1]“对手”要和棋，您同意么？"},
        {"seal", [&] { return answer(new CDialogResumeExit, "对方请求封盘并退出游戏，你同意么？"); },
         IDC_DLG_TEXT, 30, "对方请求封盘并退出游戏，你同意么？", "对方请求封盘并退出游戏，你同意么？",
         "对方请求封盘并退出游戏，你同意么？"},
        {"time", [] { return TimeDialog(TRUE); }, IDC_TIME_LEFT, 60, "60", "59", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = Show(c.make());
        ASSERT_NE(dialog, nullptr);
        // Handles what opening the dialog has queued, without moving the clock, so the first text
        // is read at full time.
        Pump();
        EXPECT_EQ(ItemText(dialog, c.nItem), c.first);
        Tick();
        EXPECT_EQ(ItemText(dialog, c.nItem), c.afterOne);
        // One second has passed, so n - 2 more leave exactly one: 1 + 28 = 29 of 30.
        Tick(c.nCountdown - 2);
        ASSERT_TRUE(IsWindow(dialog));
        EXPECT_EQ(ItemText(dialog, c.nItem), c.last);
        Tick();
        EXPECT_FALSE(IsWindow(dialog)) << "ended " << c.nCountdown << " seconds after it appeared";
    }
}

// ---- replies that wait for a box ----

TEST_F(RequestDialogTest, APressOrTheCountdownWhileAReplysBoxWaitsNeverSendsASecondTime) {
    // A box runs its own message loop, so clicks and timer ticks reach the dialog while its reply
    // is still under way. The reply must be taken once only: further presses and the end of the
    // countdown are ignored until the box returns, and then the dialog closes.
    struct Case {
        const char* name;
        std::function<CSkinDialog*()> make;
        // Before the reply: the edit and its text that make the reply show a box.
        int nItem;
        // Each text fails its field's check. 9 is above the limit of 3, while x and the empty text
        // are no numbers and leave the old value in place, hence 90 seconds and 3 moves in the
        // bodies.
        const char* text;
        // The reply starts with a press of this button, or with the countdown's end (-1).
        int nButton;
        // At most one message per case. The refused take-back sends none, and the countdown's end
        // sends a refusal.
        std::vector<Sent> sent;
    } cases[] = {
        {"a refused take-back", [] { return new CDialogBackPace; }, IDC_TAKEBACK_STEPS, "9", 1, {}},
        {"a time answer at its end",
         [] { return TimeDialog(FALSE); },
         IDC_TOTAL_MINUTES,
         "x",
         -1,
         {{MSG_TIME_ANSWER, {0, 0, 90, 5, 30, 3}}}},
        {"a time proposal pressed",
         [] { return TimeDialog(TRUE); },
         IDC_MIN_MOVES,
         "",
         1,
         {{MSG_TIME_PROPOSAL, {0, 90, 5, 30, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        g_nTakeBackCount = 0;
        CWaitingBoxes boxes;
        HWND dialog = Show(c.make());
        ASSERT_NE(dialog, nullptr);
        SetDlgItemText(dialog, c.nItem, c.text);
        // Shows that the wait really ran; without a box the case would pass without testing
        // anything.
        bool bWaited = false;
        boxes.wait = [&] {
            bWaited = true;
            // Long past the countdown, with presses on every button meanwhile.
            Tick(70);
            // Agree, refuse and close box in turn, so each way of replying is tried during the
            // first reply.
            for (std::size_t button : {1u, 2u, 0u}) {
                if (IsWindow(dialog)) {
                    Press(dialog, button);
                    Pump();
                }
            }
            EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays while its box is up";
        };
        if (c.nButton >= 0) {
            // Does not return until the box has been answered, so the whole wait above runs inside
            // this click or the pump after it.
            Press(dialog, static_cast<std::size_t>(c.nButton));
            Pump();
        } else {
            // The case without a button uses the time dialog, whose countdown is 60 seconds; its
            // last tick starts the reply and with it the wait.
            Tick(60);
        }
        EXPECT_TRUE(bWaited);
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(IsWindow(dialog)) << "closed once the box returned";
        // A take-back that was refused must not use up one of the player's requests.
        EXPECT_EQ(g_nTakeBackCount, 0);
    }
}

// The window goes away while the reply is still inside the box, but the object has to live until
// the reply is done: after the box returns, the reply still reads the time fields, as the complete
// body shows.
TEST_F(RequestDialogTest, ADialogDestroyedWhileItsBoxWaitsIsReleasedWhenTheReplyEnds) {
    CWaitingBoxes boxes;
    HWND dialog = Show(TimeDialog(FALSE));
    ASSERT_NE(dialog, nullptr);
    // A lone minus sign is no number, so reading the edits during the reply brings up the box. The
    // countdown's minutes keep their 0, hence 30 in the body.
    SetDlgItemText(dialog, IDC_COUNTDOWN_MINUTES, "-");
    boxes.wait = [&] {
        // The table closes under the box.
        DestroyWindow(dialog);
        Pump();
    };
    // Button 2 refuses, so the verdict is 0; a refusal reads the edits just as agreement does.
    Press(dialog, 2);
    Pump();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"请输入一个整数。"});
    EXPECT_EQ(sent, (std::vector<Sent>{{MSG_TIME_ANSWER, {0, 0, 90, 5, 30, 3}}}));
}

// Replay is switched off, so a reply takes the path through the socket and fails there. The error
// must not leave the dialog open. TearDown restores the mode and destroys the communication layer,
// so the connected state does not outlast the test.
TEST_F(RequestDialogTest, AComErrorOfTheSendPathClosesTheDialogAsUsual) {
    // Online, without a socket control to send through.
    CSingletonGameParas::m_nReviewMode = 0;
    CCommunicationLayer::GetInstance()->SetConnected(true);
    std::function<CSkinDialog*()> makers[] = {[] { return new CDialogPeace; },
                                              [] { return TimeDialog(TRUE); }};
    for (const auto& make : makers) {
        HWND dialog = Show(make());
        ASSERT_NE(dialog, nullptr);
        Press(dialog, 1);
        Pump();
        EXPECT_FALSE(IsWindow(dialog));
    }
    // Nothing comes back to the table either, since only replay returns a message directly.
    EXPECT_TRUE(sent.empty());
}

// ---- the result dialog ----

class CProbeResult : public CDialogResult {
public:
    using CDialogResult::CDialogResult;
    using CDialogResult::m_barPainter;
    using CDialogResult::m_rows;
    // The countdown's texts, one for each tick that leaves the dialog on the screen.
    std::vector<std::string> texts;

protected:
    void OnTimer(UINT_PTR nId) override {
        // The base class goes first, so the text read afterwards is the one of this tick. On the
        // last tick it closes the dialog, and the check of the window keeps that tick out of the
        // list.
        CDialogResult::OnTimer(nId);
        if (m_hWnd != nullptr && IsWindowVisible()) {
            texts.push_back(ItemText(m_hWnd, IDC_DLG_TEXT));
        }
    }
};

// Ten different values, two for each of five columns, so a swapped seat or column shows at once.
constexpr std::array<std::int32_t, 10> kValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A row holds at most 31 bytes of the name, and a two-byte character is never split: one letter
// and fifteen characters fill 31 bytes, while a name of two-byte characters stops at 30. The
// values alternate between the seats, so seat 0 gets the odd ones and seat 1 the even ones.
TEST_F(RequestDialogTest, TheResultHasARowPerSeatWithTheNicknameCutOnACharacterAndTheValuesInOrder) {
    struct Case {
        const char* name;
        const char* nickname;  // of seat 1; null leaves the seat empty
        std::string shown;
    } cases[] = {
        {"a short name", "对手", "对手"},
        {"an empty seat", nullptr, ""},
        // 33 bytes: one letter and sixteen characters.
        {"a long name", "a一二三四五六七八九十甲乙丙丁戊己", "a一二三四五六七八九十甲乙丙丁戊"},
        // 32 bytes of characters: the sixteenth would end past byte 31.
        {"a long name of characters", "一二三四五六七八九十甲乙丙丁戊己", "一二三四五六七八九十甲乙丙丁戊"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerManager::DestroyInstance();
        // Seated anew for each case, as the dialog takes its names from the manager when it is
        // created.
        Seat(kMe, 0, "MyNick");
        if (c.nickname != nullptr) {
            Seat(kOpponent, 1, c.nickname);
        }
        CProbeResult result(kValues);
        ASSERT_TRUE(result.Create(CDialogResult::IDD, main.get()));
        // One row per seat of the table, which has two, even when one of them is empty. Fatal on a
        // mismatch, because the rows are indexed below.
        ASSERT_EQ(result.m_rows.size(), 2u);
        EXPECT_STREQ(result.m_rows[0].name, "MyNick");
        EXPECT_EQ(std::string(result.m_rows[1].name), c.shown);
        EXPECT_EQ(
            std::vector<std::int32_t>(std::begin(result.m_rows[0].values), std::end(result.m_rows[0].values)),
            (std::vector<std::int32_t>{1, 3, 5, 7, 9}));
        EXPECT_EQ(
            std::vector<std::int32_t>(std::begin(result.m_rows[1].values), std::end(result.m_rows[1].values)),
            (std::vector<std::int32_t>{2, 4, 6, 8, 10}));
        result.DestroyWindow();
    }
}

// The window is 290 x 144 and centred. The button is 60 wide and centred in it, at (290 - 60) / 2
// = 115, and the counter starts 20 to the right of the button.
TEST_F(RequestDialogTest, TheResultIsLaidOutFromItsColumnsAndRows) {
    auto* pResult = new CDialogResult(kValues);
    HWND dialog = Show(pResult);
    ASSERT_NE(dialog, nullptr);
    CRect window;
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window, CRect(CPoint((1024 - 290) / 2, (768 - 144) / 2), CSize(290, 144)));
    std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
    // There is no close box, so the close button is number 0.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(ChildRect(dialog, *buttons[0]), CRect(115, 109, 175, 139));
    EXPECT_EQ(buttons[0]->GetCommandId(), ID_DLG_CLOSE);
    EXPECT_EQ(Queue::Captions(dialog), std::vector<std::string>{"关闭"});
    EXPECT_EQ(ChildRect(dialog, GetDlgItem(dialog, IDC_DLG_TEXT)), CRect(195, 119, 225, 134));
    EXPECT_EQ(ItemText(dialog, IDC_DLG_TEXT), "30");
    Press(dialog, 0);
    Pump();
    EXPECT_FALSE(IsWindow(dialog)) << "closed and released by its button";
}

// The thirty ticks are counted in both ways of showing the dialog. The opening text 30 is not in
// the list, as texts are recorded on ticks only, and the thirtieth tick closes the dialog without
// a text, which leaves 29 entries.
TEST_F(RequestDialogTest, TheResultCountsTwentyNineToOneAndClosesAtTheThirtiethTickModalOrNot) {
    std::vector<std::string> expected;
    for (int n = 29; n >= 1; --n) {
        expected.push_back(std::to_string(n));
    }
    CProbeResult modal(kValues);
    const auto start = CClock::Now();
    // The test does not move the clock here; the thirty seconds pass inside the modal loop.
    // Running out of time counts as a cancel.
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_EQ(CClock::Now() - start, 30000u);
    EXPECT_EQ(modal.texts, expected);

    auto* pModeless = new CProbeResult(kValues);
    HWND dialog = Show(pModeless);
    ASSERT_NE(dialog, nullptr);
    Tick(29);
    ASSERT_TRUE(IsWindow(dialog));
    // Read before the last tick, because the dialog is released once it closes.
    EXPECT_EQ(pModeless->texts, expected);
    Tick();
    EXPECT_FALSE(IsWindow(dialog));

    // Its close button ends a modal run with IDOK.
    CDialogResult closed(kValues);
    // Made only now, as the modal run above had to go unanswered to reach its end.
    Queue queue;
    queue.Answer(ID_DLG_CLOSE);
    EXPECT_EQ(closed.DoModal(), IDOK);
}

// The band at the top is filled with a plain colour and its three bitmaps are drawn over it. If
// one cannot be loaded, none is drawn, so the band is never shown in part.
TEST_F(RequestDialogTest, TheBandIsPlainWithoutItsBitmapsAndShowsThemWhenLoaded) {
    CProbeResult result(kValues);
    ASSERT_TRUE(result.Create(CDialogResult::IDD, main.get()));
    CRect client;
    result.GetClientRect(&client);
    CClientDC screen(&result);
    // Has the dialog paint its background into a memory bitmap and counts the pixels in the band's
    // 38 rows that differ from the plain colour. Zero therefore means that no bitmap was drawn.
    auto bandPixels = [&] {
        CDC dc;
        CBitmap bitmap;
        dc.CreateCompatibleDC(&screen);
        // Made to match the screen and not dc, because a new memory DC holds a monochrome bitmap
        // and would give a bitmap without colours.
        bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        result.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
        int nOther = 0;
        for (int y = 0; y < 38; ++y) {
            for (int x = 0; x < client.Width(); ++x) {
                nOther += dc.GetPixel(x, y) != RGB(6, 121, 212) ? 1 : 0;
            }
        }
        // The header row below the band.
        EXPECT_EQ(dc.GetPixel(20, 45), RGB(190, 227, 253));
        // Deselected before the function ends, since the bitmap is destroyed before the DC, being
        // declared after it.
        dc.SelectObject(pOld);
        return nOther;
    };
    EXPECT_GT(bandPixels(), 0) << "the band's bitmaps";
    result.m_barPainter.Load(AfxGetInstanceHandle(), 9040, 9041, 9042);
    EXPECT_EQ(bandPixels(), 0) << "plain without them";
    // Both ends load this time; the missing middle alone is enough to leave the band plain.
    result.m_barPainter.Load(AfxGetInstanceHandle(), CDialogResult::IDB_BAND_LEFT, 9041,
                             CDialogResult::IDB_BAND_RIGHT);
    EXPECT_EQ(bandPixels(), 0) << "nothing without the middle";
    result.DestroyWindow();
}

// The painter is given a target wider and higher than its bitmaps. The ends keep their size and
// stand at the upper corners with their black pixels left out; the middle fills the space between
// them along the lower edge.
TEST_F(RequestDialogTest, TheBarPainterCutsBlackFromTheEndsAndStretchesTheMiddleOnTheBottomLine) {
    constexpr int cx = 300;
    constexpr int cy = 50;
    // The background shows through wherever the painter leaves a pixel alone, so both transparent
    // and untouched places can be checked.
    constexpr COLORREF kGround = RGB(255, 0, 255);
    CClientDC screen(main.get());
    CBitmap ends[3];
    CDC source;
    source.CreateCompatibleDC(&screen);
    const UINT ids[] = {CDialogResult::IDB_BAND_LEFT, CDialogResult::IDB_BAND_MIDDLE,
                        CDialogResult::IDB_BAND_RIGHT};
    CSize sizes[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ends[i].LoadBitmap(ids[i]));
        BITMAP bm{};
        ends[i].GetBitmap(&bm);
        // The sizes are read from the bitmaps, and the positions expected below follow from them.
        sizes[i] = CSize(bm.bmWidth, bm.bmHeight);
    }
    EXPECT_EQ(sizes[0].cy, 38);
    EXPECT_EQ(sizes[2].cy, 38);
    MaskedBarPainter painter;
    painter.Load(AfxGetInstanceHandle(), ids[0], ids[1], ids[2]);
    CDC dc;
    CBitmap canvas;
    dc.CreateCompatibleDC(&screen);
    // Larger than the drawn area on every side, so drawing outside it can be seen.
    canvas.CreateCompatibleBitmap(&screen, cx + 20, cy + 20);
    CBitmap* pOld = dc.SelectObject(&canvas);
    // Drawn twice with the same painter, since the second draw works with masks the first one
    // made. The canvas is filled again, or the first picture would hide a second draw that did
    // nothing.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first draw" : "masks made before");
        dc.FillSolidRect(0, 0, cx + 20, cy + 20, kGround);
        painter.Draw(&dc, 10, 5, cx, cy);
        int nWrong = 0;
        auto expectEnd = [&](int i, int left) {
            // A bitmap can be selected into one DC at a time, so each is taken out of source again
            // before the next use.
            CBitmap* pPrevious = source.SelectObject(&ends[i]);
            for (int y = 0; y < sizes[i].cy; ++y) {
                for (int x = 0; x < sizes[i].cx; ++x) {
                    const COLORREF own = source.GetPixel(x, y);
                    // Black in the bitmap must show the ground; any other colour must arrive
                    // unchanged.
                    nWrong += dc.GetPixel(left + x, 5 + y) != (own == RGB(0, 0, 0) ? kGround : own) ? 1 : 0;
                }
            }
            source.SelectObject(pPrevious);
        };
        expectEnd(0, 10);
        // The right end is placed from the right edge: 10 + 300 less its own width.
        expectEnd(2, 10 + cx - sizes[2].cx);
        EXPECT_EQ(nWrong, 0);
        // The middle: the ribbon's rows on the band's bottom line, nothing above it.
        CBitmap* pPrevious = source.SelectObject(&ends[1]);
        const int middleLeft = 10 + sizes[0].cx;
        const int middleRight = 10 + cx - sizes[2].cx;
        // The lower edge of the area is 5 + 50 = 55, and the middle's height is counted upward
        // from there.
        const int middleTop = 5 + cy - sizes[1].cy;
        // The first, the central and the last column between the ends, so a gap or an overlap at
        // either joint is noticed.
        for (int x : {middleLeft, (middleLeft + middleRight) / 2, middleRight - 1}) {
            EXPECT_EQ(dc.GetPixel(x, middleTop - 1), kGround) << x;
            for (int y = 0; y < sizes[1].cy; ++y) {
                // Compared with column 0 of the bitmap, as stretching sideways repeats it across
                // the width.
                EXPECT_EQ(dc.GetPixel(x, middleTop + y), source.GetPixel(0, y)) << x << ", " << y;
            }
        }
        // The row just below the area must stay untouched.
        EXPECT_EQ(dc.GetPixel(middleLeft, 5 + cy), kGround);
        source.SelectObject(pPrevious);
    }
    dc.SelectObject(pOld);
}

}  // namespace
