// The answer to a resume request: one MSG_RESUME_ANSWER for each way the dialog ends, looped back
// to the table's windows as the local replay sends it, and the countdown in its message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/support/WindowTest.h"
#include "ui/DialogResumeAnswer.h"

namespace {

using Queue = CSkinnedDialogQueue;

const char* const kMessage = "对手[0][me:1]请求续盘，你同意么？";

// One answer as the listener received it, already in host byte order. The defaulted equality lets
// a test compare the whole list at once, so a missing, extra or misordered answer fails.
struct Answer {
    short seat;
    short agree;
    bool operator==(const Answer&) const = default;
};

// Stands in for a seated player at a two-seat table. A listener window registered with the frame
// records each answer it is sent, and the tests read the result from the answers list.
class ResumeAnswer : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The order follows the fields of Saved: review, seats, role.
        m_saved = {CSingletonGameParas::m_nReviewMode, CSingletonGameParas::m_nSeatNum,
                   CSingletonGameParas::m_nMyRole};
        // With review mode on, the answer comes back to the frame's listeners.
        // SendFailureStillClosesTheDialog turns it off again to take the online way.
        CSingletonGameParas::m_nReviewMode = 1;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "table", WS_POPUP));
        app.m_pMainWnd = frame;
        HWND listener = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        Handle(listener, WM_GAME_MESSAGE, [this](HWND, UINT, WPARAM wParam, LPARAM) {
            // The message travels as a pointer in wParam, and the listener gives up its hold with
            // Release once it has read it.
            auto* pRev = reinterpret_cast<CMessageRev*>(wParam);
            EXPECT_EQ(pRev->m_header.m_nType, MSG_RESUME_ANSWER);
            ResumeAnswerBody body;
            // The body is copied only when it is present and exactly as long as the structure.
            // Otherwise nothing is recorded, and a test that expects an answer fails on the list.
            if (pRev->m_pBody != nullptr && pRev->m_header.m_nLength == ResumeAnswerBody::GetSize()) {
                std::memcpy(&body, pRev->m_pBody.get(), sizeof body);
                // The fields arrive in wire byte order and have to be converted before they are
                // compared.
                body.ToHostOrder();
                answers.push_back(Answer{body.m_nSeat, body.m_nAgree});
            }
            pRev->Release();
            return LRESULT{0};
        });
        frame->AddMessageListener(listener);
        auto me = std::make_unique<PlayerInfo>();
        me->id = 7;
        // Seat 1 is the first number in every expected answer below, so {1, 0} is a refusal from
        // this seat.
        me->seatno = 1;
        me->status = PERSONSTATUS_SEATED;
        CPlayerManager::GetInstance()->InsertPlayer(std::move(me), true);
        CPlayerManager::GetInstance()->SetMyId(7);
    }

    void TearDown() override {
        // Messages still waiting are delivered while the frame and its listener exist; the second
        // pump clears what destroying the frame leaves behind.
        Pump();
        frame->DestroyWindow();
        Pump();
        // The application must not keep pointing at the destroyed frame.
        app.m_pMainWnd = nullptr;
        CPlayerManager::DestroyInstance();
        CCommunicationLayer::DestroyInstance();
        CSingletonGameParas::m_nReviewMode = m_saved.review;
        CSingletonGameParas::m_nSeatNum = m_saved.seats;
        CSingletonGameParas::m_nMyRole = m_saved.role;
        WindowTest::TearDown();
    }

public:
    // Opened as the board opens it; the dialog on the screen.
    HWND Open(BOOL bRequest = FALSE) {
        auto* dialog = new CDialogResumeAnswer(nullptr);
        dialog->SetRequestMode(bRequest);
        dialog->SetMessageText(kMessage);
        dialog->ShowModeless();
        Pump();
        // Gives null when no dialog is open, which the callers check with an assertion where they
        // depend on it.
        const std::vector<HWND> open = Queue::OpenDialogs();
        return open.empty() ? nullptr : open.back();
    }

    // The image button with that caption; the close box has none.
    static void ClickButton(HWND dialog, const std::string& caption) {
        for (CBitmapViewer* button : Queue::Buttons(dialog)) {
            // The whole caption has to match: a search for part of it would let "同意" also hit
            // "不同意".
            if (std::string(button->GetCaption().GetString()) == caption) {
                CRect rect;
                button->GetWindowRect(&rect);
                // The click goes through the screen at the button's centre, so it takes the same
                // way as a real mouse press, hit testing included.
                CHeadlessScreen::Instance().Click(rect.CenterPoint());
                return;
            }
        }
        // This failure does not stop the test; the checks that follow still run and show that the
        // dialog stayed open.
        ADD_FAILURE() << "no button \"" << caption << "\"";
    }

    // Advances the clock one second at a time and pumps after each step, so that a countdown
    // handles its ticks one by one instead of meeting a single jump of n seconds.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            CClock::Advance(1000);
            Pump();
        }
    }

    CWinApp app{"Tarvik"};
    CMainFrame* frame = nullptr;
    std::vector<Answer> answers;

private:
    struct Saved {
        short review, seats, role;
    };
    Saved m_saved{};
};

TEST_F(ResumeAnswer, ShowsTheRequestWithAgreeAndRefuse) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Queue::Text(dialog), kMessage);
    EXPECT_EQ(Queue::Captions(dialog), (std::vector<std::string>{"同意", "不同意"}));
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    EXPECT_STREQ(text, "续盘应答");
    CRect rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.Size(), CSize(220, 115));
}

// Each case opens a new dialog, ends it in its own way and compares everything the listener
// received. Only the agree button yields {1, 1}; the other endings in answer mode count as a
// refusal, and request mode sends nothing.
TEST_F(ResumeAnswer, EachEndingSendsOneAnswer) {
    const struct {
        const char* name;
        BOOL bRequest;
        std::function<void(ResumeAnswer&, HWND)> end;
        std::vector<Answer> sent;
    } cases[] = {
        {"Agree", FALSE, [](ResumeAnswer&, HWND d) { ClickButton(d, "同意"); }, {{1, 1}}},
        {"Refuse", FALSE, [](ResumeAnswer&, HWND d) { ClickButton(d, "不同意"); }, {{1, 0}}},
        {"CloseBox", FALSE, [](ResumeAnswer&, HWND d) { ClickButton(d, ""); }, {{1, 0}}},
        {"Countdown", FALSE, [](ResumeAnswer& t, HWND) { t.Seconds(30); }, {{1, 0}}},
        {"Escape",
         FALSE,
         [](ResumeAnswer&, HWND d) {
             // Key presses go to the window with the focus, so the dialog needs it before Escape
             // is pressed.
             SetFocus(d);
             CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
         },
         {{1, 0}}},
        // Another command id of the family is no answer: the countdown still ends it.
        {"OtherCommandThenCountdown",
         FALSE,
         [](ResumeAnswer& t, HWND d) {
             // The command id travels in the wParam of a button-down message posted straight to
             // the dialog.
             PostMessage(d, WM_LBUTTONDOWN, ID_DLG_OPTION1, 0);
             t.Pump();
             EXPECT_TRUE(t.answers.empty());
             EXPECT_TRUE(IsWindow(d));
             t.Seconds(30);
         },
         {{1, 0}}},
        {"RequestModeSendsNothing", TRUE, [](ResumeAnswer&, HWND d) { ClickButton(d, "确定"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise carry answers over from the case
        // before.
        answers.clear();
        HWND dialog = Open(c.bRequest);
        ASSERT_NE(dialog, nullptr);
        c.end(*this, dialog);
        Pump();
        EXPECT_FALSE(IsWindow(dialog)) << "the dialog closes";
        // Runs past the full thirty seconds after the dialog has closed, so a countdown that was
        // still alive would show up as a second answer.
        Seconds(31);
        EXPECT_EQ(answers, c.sent);
    }
}

// The prefix appears with the first tick: after 1 second it reads [29], after 29 seconds [1]. The
// thirtieth second shows no [0] but closes the dialog with a refusal.
TEST_F(ResumeAnswer, CountsThirtySecondsDownInItsMessage) {
    HWND dialog = Open();
    Seconds(1);
    EXPECT_EQ(Queue::Text(dialog), std::string("[29]") + kMessage);
    Seconds(28);
    EXPECT_EQ(Queue::Text(dialog), std::string("[1]") + kMessage);
    EXPECT_TRUE(answers.empty());
    Seconds(1);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(answers, (std::vector<Answer>{{1, 0}}));
}

TEST_F(ResumeAnswer, SendFailureStillClosesTheDialog) {
    // Online, connected, and no socket control to carry the answer.
    CSingletonGameParas::m_nReviewMode = 0;
    CCommunicationLayer::GetInstance()->SetConnected(true);
    HWND dialog = Open();
    ClickButton(dialog, "同意");
    Pump();
    EXPECT_FALSE(IsWindow(dialog));
    // The click was an agreement, yet nothing may reach the listener: online, an unsent answer is
    // not looped back.
    EXPECT_TRUE(answers.empty());
}

TEST_F(ResumeAnswer, PressOnTheSurfaceDragsIt) {
    HWND dialog = Open();
    CRect before;
    GetWindowRect(dialog, &before);
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    // 20 right of and 60 below the corner, which lies on the bare surface of the 220 by 115
    // dialog.
    const CPoint grip(before.left + 20, before.top + 60);
    for (const CPoint& at : {grip, CPoint(grip.x + 15, grip.y + 5), CPoint(grip.x + 30, grip.y + 10)}) {
        screen.MoveMouse(at);
        Pump();
        // The button goes down only at the first point, after the pointer has arrived there; the
        // two later moves are the drag itself.
        if (at == grip) {
            screen.Press(grip);
            Pump();
        }
    }
    screen.Release(CPoint(grip.x + 30, grip.y + 10));
    Pump();
    CRect after;
    GetWindowRect(dialog, &after);
    // The window has moved by the pointer's whole way from the grip, 15 + 15 across and 5 + 5
    // down.
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(30, 10));
    EXPECT_TRUE(answers.empty());
}

}  // namespace
