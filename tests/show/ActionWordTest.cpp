// The word dialog: the words it reads and refuses, the default words, the receiver menu, preview
// and send, reached the way the user does from the action board.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "platform/base/Clock.h"
#include "platform/mfc/Dc.h"
#include "show/DialogActionWord.h"
#include "tests/show/ActionDialogTest.h"
#include "tests/support/ReferencePicture.h"

namespace {

// Two limits act on the words: ReadWords cuts to the byte count it is given, PutWords to what the
// record's text field holds beside its closing zero.
TEST(ActionWords, AreCutToTheirLengthAndTheRecordsRoomOnACharacter) {
    const std::string ascii(300, 'a');
    // The limit of 400 is above the 300 letters, so reading cuts nothing and the cut to 199 below
    // is the work of PutWords alone.
    const std::string read = CDialogActionWord::ReadWords(ascii.c_str(), 400);
    EXPECT_EQ(read.size(), 300u);
    ActionRecord record;
    CDialogActionWord::PutWords(record, read);
    EXPECT_EQ(record.m_nTextLength, 199);
    EXPECT_EQ(std::string(record.m_szText), std::string(199, 'a'));
    EXPECT_EQ(record.m_szText[199], '\0');

    // "中" is two bytes: 100 of them fill 200, and the record keeps 99 whole ones.
    std::string chinese;
    for (int i = 0; i < 100; ++i) {
        chinese += "中";
    }
    // The record still holds the 199 letters from above, so index 198 held an 'a'. The zero found
    // there shows that PutWords ends a shorter text itself.
    CDialogActionWord::PutWords(record, chinese);
    EXPECT_EQ(record.m_nTextLength, 198);
    EXPECT_EQ(record.m_szText[198], '\0');
    // One byte for the letter and two for the first character make 3. The next character would
    // need bytes 4 and 5, so the limit of 4 leaves its first half out as well.
    EXPECT_EQ(CDialogActionWord::ReadWords(("a" + chinese).c_str(), 4), "a中") << "never half a character";
    EXPECT_EQ(CDialogActionWord::ReadWords("abc", 0), "");
    EXPECT_EQ(CDialogActionWord::ReadWords("abc", -5), "");
}

TEST(ActionWords, RefuseABarButNotATrailByteThatLooksLikeOne) {
    EXPECT_TRUE(CDialogActionWord::HasBar("a|b"));
    // The bar follows a complete two-byte character, so it stands alone and counts. The search has
    // to step over characters, not bytes, to tell this from the pair below.
    EXPECT_TRUE(CDialogActionWord::HasBar("中|"));
    // 0x81 0x7C is one double-byte character.
    EXPECT_FALSE(CDialogActionWord::HasBar("\x81\x7C\xB0\xA1"));
    EXPECT_FALSE(CDialogActionWord::HasBar("祝你好运"));
}

TEST(ActionWords, DefaultWordsNameTheLocalUserByPlainReplacement) {
    PlayerInfo me;
    // The nickname itself contains a marker. It has to come through unchanged, so the inserted
    // name must not be searched again, nor the words be used as a printf format; the %d staying in
    // the result shows the latter too.
    std::snprintf(me.nickname, sizeof me.nickname, "%s", "张%s三");
    EXPECT_EQ(CDialogActionWord::DefaultWords("%s送你一朵花%d，%s", &me), "张%s三送你一朵花%d，张%s三");
    EXPECT_EQ(CDialogActionWord::DefaultWords("%s送花", nullptr), "送花");
    // This leaves the field without a closing zero, so DefaultWords has to stop at the field's
    // size and cannot rely on finding the end of a string.
    std::memset(me.nickname, 'x', sizeof me.nickname);
    EXPECT_EQ(CDialogActionWord::DefaultWords("%s", &me), std::string(sizeof me.nickname, 'x'))
        << "a nickname that fills its field";
}

// Drives the word dialog from inside its own message loop. A test queues steps, then calls
// RunWordDialog; the click in there returns only when the dialog has closed, and meanwhile the
// idle handler hands the dialog to one step after another. What a step clicks or types is handled
// before the next step runs, so the result of an action is checked in the step after it.
class ActionWord : public ActionDialog {
protected:
    void SetUp() override {
        ActionDialog::SetUp();
        CatalogueType type{"礼物", {}};
        // Item 301 must stay first in the list: RunWordDialog clicks the first cell, and the tests
        // expect 301 and its default words.
        type.items.push_back(CatalogueItem{301, "玫瑰", 1, 40, "%s送你一朵玫瑰"});
        type.items.push_back(CatalogueItem{302, "鸡蛋", 1, 0, ""});
        Load({type});
        CMessageLoop::Instance().SetIdleHandler([this] { return Idle(); });
    }

    // Runs the steps, one each time the loop runs dry with the word dialog up.
    int Idle() {
        CDialogActionWord* pDialog = Dialog();
        // Steps wait in the queue while the dialog is absent or not yet visible. If it closes too
        // early, the remaining ones stay there and RunWordDialog reports them.
        if (pDialog == nullptr || steps.empty() || !pDialog->IsWindowVisible()) {
            return -1;
        }
        // The step is taken off the queue before it runs. Should it start a loop of its own that
        // comes back to Idle, the front is then the next step and not this one again, and the
        // function being run is not destroyed under itself.
        auto step = std::move(steps.front());
        steps.pop_front();
        step(*pDialog);
        return 0;
    }
    static CDialogActionWord* Dialog() {
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            // A window without a permanent CWnd object gives null, and the cast turns null or
            // another class into null, so foreign windows are passed over.
            if (auto* pDialog = dynamic_cast<CDialogActionWord*>(CWnd::FromHandlePermanent(hwnd))) {
                return pDialog;
            }
        }
        return nullptr;
    }
    // Opens the board for the target and clicks the first action, whose word dialog then runs
    // the steps; the last step must close it.
    void RunWordDialog(std::int32_t nTarget) {
        CDialogActionBoard& board = *Open(nTarget);
        // The rectangle is copied before the click. The board is expected to be gone afterwards,
        // so the reference to it must not be used below that line.
        const CRect cell = board.ListedItems()[0]->m_rcCell;
        ClickAt(board, cell.CenterPoint());
        EXPECT_TRUE(steps.empty()) << steps.size() << " step(s) never ran";
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(Boards().empty());
    }
    void Click(CDialogActionWord& dialog, const CRect& rect) {
        CHeadlessScreen::Instance().Click(OnScreen(dialog, rect.CenterPoint()));
    }
    static std::string Field(CDialogActionWord& dialog, int nId) {
        CString text;
        dialog.GetDlgItemText(nId, text);
        return text.GetString();
    }
    static void SetWords(CDialogActionWord& dialog, const std::string& words) {
        dialog.GetDlgItem(IDC_ACTION_WORDS)->SetWindowText(words.c_str());
    }

    std::deque<std::function<void(CDialogActionWord&)>> steps;
};

TEST_F(ActionWord, OpensWithTheReceiverTheLengthAndTheDefaultWords) {
    steps.push_back([this](CDialogActionWord& dialog) {
        EXPECT_EQ(Field(dialog, IDC_ACTION_RECEIVER), "对手");
        // Half of the 40 that SetUp gives item 301.
        EXPECT_EQ(Field(dialog, IDC_ACTION_WORDLEN), "20");
        EXPECT_EQ(Field(dialog, IDC_ACTION_WORDS), "我自己送你一朵玫瑰");
        EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDC_ACTION_WORDS)->GetSafeHwnd());
        CRect rect;
        dialog.GetDlgItem(IDC_ACTION_WORDS)->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while the skin's rectangles are relative to
        // the dialog's client area.
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect, g_actionSkin.m_rcWordRect);
        EXPECT_TRUE(listener.sent.empty()) << "nothing sent before the dialog";
        CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
    });
    RunWordDialog(kRival);
    EXPECT_TRUE(listener.sent.empty()) << "cancelled";
}

TEST_F(ActionWord, PreviewPlaysAndStaysSendClosesThenSends) {
    // Foretells the preview's serial: the first number after seeding with 42 is drawn here, then
    // the same seed is set again so that the dialog draws it too. This holds only while nothing
    // else calls rand before the preview. The mask keeps 15 bits, so the short is never negative.
    std::srand(42);
    const short nPreviewSerial = static_cast<short>(std::rand() & 0x7FFF);
    std::srand(42);
    steps.push_back([this](CDialogActionWord& dialog) {
        SetWords(dialog, "生日快乐");
        Click(dialog, g_actionSkin.m_rcPreviewBtnRect);
    });
    // That this step runs at all shows that the preview left the dialog open.
    steps.push_back([this, nPreviewSerial](CDialogActionWord& dialog) {
        EXPECT_TRUE(listener.sent.empty()) << "a preview is not sent";
        const ActionRecord* pPlayed = manager->FindReceivedRecord(nPreviewSerial, 0, 301);
        ASSERT_NE(pPlayed, nullptr) << "but played here";
        EXPECT_EQ(std::string(pPlayed->m_szText), "生日快乐");
        EXPECT_EQ(pPlayed->m_nReceiverId, kRival);
        SetWords(dialog, "新年好");
        Click(dialog, g_actionSkin.m_rcSendBtnRect);
    });
    RunWordDialog(kRival);
    ASSERT_EQ(listener.sent.size(), 1u);
    const ActionRecord& sent = listener.sent[0];
    EXPECT_EQ(std::string(sent.m_szText), "新年好");
    // The length counts bytes: three characters of two bytes each make 6.
    EXPECT_EQ(sent.m_nTextLength, 6);
    EXPECT_EQ(sent.m_nItemId, 301);
    EXPECT_FALSE(listener.wordDialogShown[0]) << "closed before the send";
    EXPECT_EQ(sent.m_nSenderId, kMe);
    EXPECT_EQ(sent.m_nReceiverId, kRival);
    EXPECT_GE(sent.m_nSerial, 0);
}

TEST_F(ActionWord, ABarIsRefusedAndTheDialogStays) {
    steps.push_back([this](CDialogActionWord& dialog) {
        SetWords(dialog, "a|b");
        Click(dialog, g_actionSkin.m_rcSendBtnRect);
    });
    // Idle runs a step only with the dialog visible, so reaching this one proves that the refusal
    // kept it open.
    steps.push_back([this](CDialogActionWord& dialog) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "注意：输入的内容不能有字符“|”，请用其他字符代替！");
        EXPECT_TRUE(listener.sent.empty());
        SetWords(dialog, "\x81\x7C");
        Click(dialog, g_actionSkin.m_rcSendBtnRect);
    });
    RunWordDialog(kRival);
    ASSERT_EQ(listener.sent.size(), 1u) << "a trail byte 0x7C is taken";
    EXPECT_EQ(std::string(listener.sent[0].m_szText), "\x81\x7C");
}

TEST_F(ActionWord, TheReceiverMenuListsEverybodyThenThePeopleInIdOrder) {
    auto openMenu = [this](CDialogActionWord& dialog) {
        // Not so soon after the last click that the press makes a double click.
        CClock::Advance(1000);
        CHeadlessScreen::Instance().Click(OnScreen(dialog, g_actionSkin.m_rcRecvListRect.CenterPoint()));
    };
    // The press opens the menu, whose own loop then takes the keys queued after it.
    auto choose = [openMenu](int nDown) {
        // The first Down lands on the first entry, so nDown is the entry's place counted from 1: 4
        // reaches the watcher, 1 reaches everybody.
        return [openMenu, nDown](CDialogActionWord& dialog) {
            openMenu(dialog);
            for (int i = 0; i < nDown; ++i) {
                CHeadlessScreen::Instance().PressKey(VK_DOWN);
            }
            CHeadlessScreen::Instance().PressKey(VK_RETURN);
        };
    };
    steps.push_back(choose(4));  // 大家, 我自己 (7), 对手 (9), 观众 (11)
    steps.push_back([this, choose](CDialogActionWord& dialog) {
        EXPECT_EQ(Field(dialog, IDC_ACTION_RECEIVER), "观众");
        EXPECT_EQ(dialog.GetReceiver(), kWatcher);
        // Opens the menu a second time, now with the watcher chosen. One Down still reaches the
        // first entry, so the menu does not start from the present receiver.
        choose(1)(dialog);
    });
    steps.push_back([this](CDialogActionWord& dialog) {
        EXPECT_EQ(Field(dialog, IDC_ACTION_RECEIVER), "大家");
        EXPECT_EQ(dialog.GetReceiver(), 0);
        Click(dialog, g_actionSkin.m_rcSendBtnRect);
    });
    RunWordDialog(kRival);
    ASSERT_EQ(listener.sent.size(), 1u);
    EXPECT_EQ(listener.sent[0].m_nReceiverId, 0) << "sent to everybody";
}

TEST_F(ActionWord, AReceiverTheToolDoesNotKnowIsEverybody) {
    ActionItem& item = *manager->GetActionItems()[0];
    // Neither dialog is run here: the constructor alone settles the receiver, and an id that
    // belongs to nobody at the table becomes 0, the value for everybody.
    CDialogActionWord unknown(&item, manager.get(), 12345, CWnd::FromHandle(view));
    EXPECT_EQ(unknown.GetReceiver(), 0);
    EXPECT_EQ(std::string(unknown.GetReceiverName().GetString()), "大家");
    CDialogActionWord rivalDialog(&item, manager.get(), kRival, CWnd::FromHandle(view));
    EXPECT_EQ(std::string(rivalDialog.GetReceiverName().GetString()), "对手");
}

TEST_F(ActionWord, IsShapedByItsMaskAndLooksAsChecked) {
    steps.push_back([](CDialogActionWord& dialog) {
        EXPECT_NE(::WindowFromPoint(OnScreen(dialog, CPoint(0, 0))), dialog.GetSafeHwnd())
            << "the mask's black corner is not the dialog's";
        EXPECT_EQ(::WindowFromPoint(OnScreen(dialog, CPoint(100, 100))), dialog.GetSafeHwnd());
        // The preview button under the mouse.
        CHeadlessScreen::Instance().MoveMouse(
            OnScreen(dialog, g_actionSkin.m_rcPreviewBtnRect.CenterPoint()));
    });
    // A step of its own, so that the mouse move above has been handled and the button drawn in its
    // hover state before the picture is compared.
    steps.push_back([](CDialogActionWord& dialog) {
        ExpectLooksAsChecked(dialog.GetSafeHwnd(), "action_word_dialog");
        CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
    });
    RunWordDialog(kRival);
}

TEST_F(ActionWord, ThePreviewAreaDragsTheDialogAndTheCloseButtonCancels) {
    // Filled by the first step and read by the second, so it has to outlive both and is captured
    // by reference.
    CRect before;
    steps.push_back([&before](CDialogActionWord& dialog) {
        dialog.GetWindowRect(&before);
        CHeadlessScreen& screen = CHeadlessScreen::Instance();
        screen.Press(OnScreen(dialog, CPoint(100, 100)));
        screen.MoveMouse(OnScreen(dialog, CPoint(130, 120)));
        screen.Release(OnScreen(dialog, CPoint(130, 120)));
    });
    steps.push_back([this, &before](CDialogActionWord& dialog) {
        CRect after;
        dialog.GetWindowRect(&after);
        // The mouse went from (100, 100) to (130, 120), so the window must have moved by 30 and 20
        // with its size unchanged.
        before.OffsetRect(30, 20);
        EXPECT_EQ(after, before);
        CClock::Advance(1000);
        Click(dialog, g_actionSkin.m_rcCloseBtnRect);
    });
    RunWordDialog(kRival);
    EXPECT_TRUE(listener.sent.empty());
}

TEST_F(ActionWord, WithoutAMaskTheDialogKeepsItsWholeRectangle) {
    // The skin is global, so the mask is put back after the run; later tests would otherwise open
    // a dialog without its shape.
    const HBITMAP hMask = g_actionSkin.m_hbmWordDlgMask;
    g_actionSkin.m_hbmWordDlgMask = nullptr;
    steps.push_back([](CDialogActionWord& dialog) {
        EXPECT_EQ(::WindowFromPoint(OnScreen(dialog, CPoint(0, 0))), dialog.GetSafeHwnd());
        CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
    });
    RunWordDialog(kRival);
    g_actionSkin.m_hbmWordDlgMask = hMask;
}

}  // namespace
