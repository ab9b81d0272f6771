/*
 * Draws dialogs over a chequered table and compares the screen under each with a stored picture.
 * The fixture paints the squares before a test opens its dialog, and Compare cuts the window's
 * rectangle out of the composed screen, so whatever shows through a blended dialog is part of the
 * picture. Modeless dialogs are shown, pumped and then compared, while the modal one has to
 * compare itself from inside its own message loop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "model/SingletonGameParas.h"
#include "platform/gdi/PngWriter.h"
#include "platform/mfc/ClientDC.h"
#include "table/PlayerManager.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/ui/UiTest.h"
#include "ui/DialogBackPace.h"
#include "ui/DialogConsuleTime.h"
#include "ui/DialogInformation.h"
#include "ui/DialogResult.h"
#include "ui/DialogResumeAnswer.h"
#include "ui/DialogTest.h"
#include "ui/DialogVerify.h"

namespace {

// The dialogs as the screen shows them, compared pixel for pixel with pictures checked by eye once
// (data/*.png). A missing picture is written from what the test draws, for checking.
class DialogPictureTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // A chequered table under the dialogs, so that the hint's blending shows.
        HWND table = main->GetSafeHwnd();
        // Returning 1 tells Windows the background is already erased, so no background fill covers
        // the squares in a later repaint.
        Handle(table, WM_ERASEBKGND, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{1}; });
        // The frame's pending painting is pumped out first. The squares are drawn straight to the
        // window and not from WM_PAINT, so a repaint that came later would not draw them again.
        main->Invalidate();
        Pump();
        CClientDC dc(main.get());
        for (int y = 0; y < 768; y += 16) {
            for (int x = 0; x < 1024; x += 16) {
                // The parity of (x + y) / 16 picks the colour: (0, 0) gives 0 and is light, (16,
                // 0) gives 1 and is dark, (16, 16) gives 2 and is light again.
                dc.FillSolidRect(x, y, 16, 16,
                                 ((x + y) / 16) % 2 == 0 ? RGB(240, 220, 180) : RGB(90, 60, 30));
            }
        }
    }

    // The screen's part under the window, as it shows.
    void Compare(HWND window, const std::string& name) {
        CRect rect;
        GetWindowRect(window, &rect);
        std::shared_ptr<CSurface> screen = Screen().Compose();
        // A failed assertion leaves Compare only; the calling test goes on.
        ASSERT_NE(screen, nullptr);
        CSurface part(rect.Width(), rect.Height(), false);
        {
            CSurfaceLock lock(screen.get());
            for (int y = 0; y < rect.Height(); ++y) {
                for (int x = 0; x < rect.Width(); ++x) {
                    // The part counts from the window's corner: with the window at left 100,
                    // column 0 reads screen column 100.
                    part.Row(y)[x] = screen->At(rect.left + x, rect.top + y);
                }
            }
        }
        // The writer holds the part by reference, so it has to run before Compare returns.
        ExpectPictureAsChecked(name, [&part](const std::string& path) {
            CSurfaceLock lock(&part);
            return CPngWriter::Write(part, path);
        });
    }
};

TEST_F(DialogPictureTest, TheNoticeLooksAsItWasChecked) {
    auto* notice = new CDialogInformation;
    notice->SetMessageText("用户“对手”强行退出,游戏结束!");
    notice->ShowModeless();
    Pump();
    Compare(CSkinnedDialogQueue::OpenDialogs().back(), "notice");
}

TEST_F(DialogPictureTest, TheSaveQuestionLooksAsItWasChecked) {
    // DoModal returns only once the dialog has ended, so the comparison cannot follow it as in the
    // other tests. The dialog posts itself a message while initialising and compares when its
    // modal loop delivers it.
    class CShownVerify : public CDialogVerify {
    public:
        DialogPictureTest* test = nullptr;

    protected:
        BOOL OnInitDialog() override {
            BOOL result = CDialogVerify::OnInitDialog();
            PostMessage(WM_USER + 1);
            return result;
        }
        LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message != WM_USER + 1) {
                return CDialogVerify::OnUserMessage(message, wParam, lParam);
            }
            // Paints whatever is still invalid at once, so that the picture does not catch a
            // half-drawn dialog.
            UpdateWindow();
            test->Compare(m_hWnd, "verify");
            // Ends the modal loop; without it DoModal would keep the test waiting.
            EndDialog(IDCANCEL);
            return 0;
        }
    } verify;
    // Set before DoModal, because the message handler follows this pointer.
    verify.test = this;
    verify.SetMessageText("不能连接服务器，游戏结束，您要保存棋局么？");
    verify.m_strAgreeCaption = "保存";
    verify.m_strRefuseCaption = "放弃";
    verify.DoModal();
}

TEST_F(DialogPictureTest, TheHintIsBlendedOverTheTableAsItWasChecked) {
    auto* hint = new CDialogTest;
    hint->SetMessageText("请您走棋");
    hint->ShowModeless();
    Pump();
    // Looked up by window class with any title, not through the list of skinned dialogs as in the
    // other modeless tests.
    Compare(FindWindow(WC_DIALOG, nullptr), "hint");
}

TEST_F(DialogPictureTest, TheTimeProposalLooksAsItWasChecked) {
    auto* time = new CDialogConsuleTime(0, nullptr);
    time->SetRequestMode(TRUE);
    time->SetTotalTime(1200);
    time->SetCountdown(30);
    time->ShowModeless();
    Pump();
    Compare(CSkinnedDialogQueue::OpenDialogs().back(), "time");
}

TEST_F(DialogPictureTest, TheTakeBackRequestLooksAsItWasChecked) {
    auto* takeBack = new CDialogBackPace;
    takeBack->ShowModeless();
    Pump();
    Compare(CSkinnedDialogQueue::OpenDialogs().back(), "takeback");
}

TEST_F(DialogPictureTest, TheResultLooksAsItWasChecked) {
    // The seat count is a static shared with other tests, so it is kept here and put back at the
    // end.
    const short seats = CSingletonGameParas::m_nSeatNum;
    CSingletonGameParas::m_nSeatNum = 2;
    const char* names[] = {"黑方棋手", "白方"};
    for (short seat = 0; seat < 2; ++seat) {
        auto player = std::make_unique<PlayerInfo>();
        // Seat 0 gets id 7 and seat 1 gets id 8, which keeps the ids distinct.
        player->id = 7u + static_cast<std::uint32_t>(seat);
        player->seatno = seat;
        player->status = PERSONSTATUS_SEATED;
        std::strcpy(player->nickname, names[seat]);
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), true);
    }
    auto* result = new CDialogResult({12, -12, 1260, 988, 31, 17, 9, 22, 2, 2});
    result->ShowModeless();
    Pump();
    Compare(CSkinnedDialogQueue::OpenDialogs().back(), "result");
    // The player manager is a singleton; destroying it keeps these two players out of later tests.
    CPlayerManager::DestroyInstance();
    CSingletonGameParas::m_nSeatNum = seats;
}

TEST_F(DialogPictureTest, TheResumeAnswerLooksAsItWasChecked) {
    auto* answer = new CDialogResumeAnswer;
    answer->SetRequestMode(FALSE);
    answer->SetMessageText("对手[0][me:1]请求续盘，你同意么？");
    answer->ShowModeless();
    Pump();
    Compare(CSkinnedDialogQueue::OpenDialogs().back(), "resume_answer");
}

}  // namespace
