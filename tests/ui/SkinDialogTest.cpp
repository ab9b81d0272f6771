/*
 * Exercises the skinned dialogs through real windows: how the skin is painted, where the buttons
 * sit, and how countdowns, keys, clicks, drags and release behave. The fixture advances a test
 * clock and pumps messages, so time passes only when a test or a modal loop moves it. Modeless
 * dialogs are made with new and shown, and they release themselves when their window goes; modal
 * ones live on the stack, and their answers or keys are queued before DoModal, which does not
 * return until the dialog ends. A probe dialog records commands in static members, which stay
 * readable after the dialog object has been deleted.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/Dc.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/ui/UiTest.h"
#include "ui/DialogInformation.h"
#include "ui/DialogInput.h"
#include "ui/DialogTest.h"
#include "ui/DialogVerify.h"
#include "ui/SkinDialog.h"

namespace {

using Queue = CSkinnedDialogQueue;

// A request or answer member as the game's dialogs are made: 30 seconds, its replies noted.
class CProbeDialog : public CSkinDialog {
public:
    // The count of live objects is how a test sees that a self-releasing dialog was really
    // deleted, since its pointer may no longer be used by then. Passing a template number that
    // does not exist makes window creation fail.
    explicit CProbeDialog(UINT nTemplate = 143) : CSkinDialog(nTemplate, nullptr) { ++s_nAlive; }
    ~CProbeDialog() override { --s_nAlive; }

    // SetUp does not reset this count, so an object left over from one test also shows in the
    // teardown of the tests after it. The replies, in contrast, are cleared before each test.
    static inline int s_nAlive = 0;
    static inline std::vector<int> s_replies;
    // The painted caption; empty paints the skin alone.
    const char* m_pszCaption = "探针";
    // Buttons are noted instead of closing the dialog.
    bool m_bKeepOpen = false;

    // Returns true so that the dialog takes the reply as sent. The positive command is stored
    // here, while a button noted by OnDialogButton is stored negated.
    bool SendReply(int nCommand) override {
        s_replies.push_back(nCommand);
        return true;
    }
    using CSkinDialog::m_bDragging;
    using CSkinDialog::m_pCloseBox;

protected:
    const char* PaintedCaption() const override { return m_pszCaption; }
    const char* WindowText() const override { return "探针窗口"; }
    // With 30 seconds the text reads [1] after 29 ticks, and the thirtieth tick ends the dialog.
    int CountdownSeconds() const override { return 30; }
    void OnDialogButton(int nCommand) override {
        if (m_bKeepOpen) {
            // The minus sign keeps a held-back button press apart from a reply that went through
            // SendReply: a press on the close box gives -ID_DLG_REFUSE, a sent refusal gives
            // ID_DLG_REFUSE.
            s_replies.push_back(-nCommand);
            return;
        }
        CSkinDialog::OnDialogButton(nCommand);
    }
};

class SkinDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        CProbeDialog::s_replies.clear();
    }
    void TearDown() override {
        // The base teardown has to run before the count is checked, because the dragging tests end
        // with their probe still open.
        UiTest::TearDown();
        EXPECT_EQ(CProbeDialog::s_nAlive, 0) << "a modeless dialog that was not released";
    }

    // One second of the clock, and what comes due in it.
    void Tick() {
        // Advancing the clock only makes timers due; the pump delivers them. Stepping one second
        // at a time lets a test read the text between two ticks.
        CClock::Advance(1000);
        Pump();
    }
    static HWND Top() {
        std::vector<HWND> open = Queue::OpenDialogs();
        // Gives null when no dialog is open, so callers that depend on a window assert on the
        // result first.
        return open.empty() ? nullptr : open.back();
    }
    static CRect WindowRect(HWND hwnd) {
        CRect rect;
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // A child's rectangle in the dialog's client coordinates.
    static CRect ChildRect(HWND dialog, HWND child) {
        CRect rect = WindowRect(child);
        // RECT stores left, top and right, bottom as adjacent pairs, so each corner can be
        // converted in place as a POINT. The origin is the client corner, which lies one pixel
        // inside the window because of the border.
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.left));
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.right));
        return rect;
    }
};

// ---- the skin ----

TEST_F(SkinDialogTest, TheSkinIsLaidInCellsByTheColumnAndRowRule) {
    // Position of a cell in the client and its offset in the skin bitmap, along one axis. A column
    // and a row together give one square of 45 pixels.
    struct Cell {
        int at;
        int from;
    };
    // Cells step by 45 while their position is at most the size less 45, the first taken from
    // offset 0 and the later ones from 45; a last cell is then set flush with the far edge. For a
    // width of 218 the limit is 173, so cells fall at 0, 45, 90 and 135, and the last at 173 from
    // 107 - 45 = 62. A width of 30 has the limit -15, which leaves the last cell alone, cut off at
    // the left.
    struct Case {
        int W;
        int H;
        std::vector<Cell> columns;
        std::vector<Cell> rows;
    } cases[] = {
        {218, 113, {{0, 0}, {45, 45}, {90, 45}, {135, 45}, {173, 62}}, {{0, 0}, {45, 45}, {68, 67}}},
        {135, 113, {{0, 0}, {45, 45}, {90, 45}, {90, 62}}, {{0, 0}, {45, 45}, {68, 67}}},
        {30, 113, {{-15, 62}}, {{0, 0}, {45, 45}, {68, 67}}},
        {218, 80, {{0, 0}, {45, 45}, {90, 45}, {135, 45}, {173, 62}}, {{0, 0}, {35, 67}}},
        {218, 90, {{0, 0}, {45, 45}, {90, 45}, {135, 45}, {173, 62}}, {{0, 0}, {45, 45}, {45, 67}}},
        {218,
         135,
         {{0, 0}, {45, 45}, {90, 45}, {135, 45}, {173, 62}},
         {{0, 0}, {45, 45}, {90, 45}, {90, 67}}},
    };
    HBITMAP skin = GetDialogBitmap(IDB_DLG_SKIN);
    ASSERT_NE(skin, nullptr);
    BITMAP bm{};
    GetObject(skin, sizeof bm, &bm);
    // The source offsets 62 and 67 in the table are 107 - 45 and 112 - 45, so a skin of another
    // size would invalidate the whole table.
    EXPECT_EQ(bm.bmWidth, 107);
    EXPECT_EQ(bm.bmHeight, 112);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        CProbeDialog dialog;
        dialog.m_pszCaption = "";
        ASSERT_TRUE(dialog.Create(143, main.get()));
        // A thin border all round.
        dialog.SetWindowPos(nullptr, 0, 0, c.W + 2, c.H + 2, SWP_NOMOVE | SWP_NOZORDER);
        CRect client;
        dialog.GetClientRect(&client);
        // The bitmaps and the table are sized for the client, so the case stops here if the border
        // takes anything other than one pixel on each side.
        ASSERT_EQ(client.Size(), CSize(c.W, c.H));

        CClientDC screenDc(&dialog);
        CDC painted;
        CDC expected;
        CDC source;
        painted.CreateCompatibleDC(&screenDc);
        expected.CreateCompatibleDC(&screenDc);
        source.CreateCompatibleDC(&screenDc);
        CBitmap paintedBitmap;
        CBitmap expectedBitmap;
        paintedBitmap.CreateCompatibleBitmap(&screenDc, c.W, c.H);
        expectedBitmap.CreateCompatibleBitmap(&screenDc, c.W, c.H);
        CBitmap* oldPainted = painted.SelectObject(&paintedBitmap);
        CBitmap* oldExpected = expected.SelectObject(&expectedBitmap);
        CBitmap* oldSource = source.SelectObject(CBitmap::FromHandle(skin));
        // Both bitmaps start with the same fill, so a pixel that PaintSkin leaves unpainted shows
        // up as a difference instead of as random memory.
        painted.FillSolidRect(0, 0, c.W, c.H, RGB(255, 0, 255));
        expected.FillSolidRect(0, 0, c.W, c.H, RGB(255, 0, 255));
        for (const Cell& row : c.rows) {
            for (const Cell& column : c.columns) {
                // The order matters where cells overlap. At a width of 135 the cell from 45 and
                // the last one from 62 both land at 90, and the later one must win. The same holds
                // for rows at heights of 90 and 135.
                expected.BitBlt(column.at, row.at, 45, 45, &source, column.from, row.from, SRCCOPY);
            }
        }
        dialog.PaintSkin(&painted);
        int differing = 0;
        // Differing pixels are counted rather than asserted one by one, so a wrong cell yields one
        // failure with a number, not thousands of messages.
        for (int y = 0; y < c.H; ++y) {
            for (int x = 0; x < c.W; ++x) {
                differing += painted.GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // The bitmaps are declared after the device contexts and therefore destroyed before them.
        // They must be deselected first, since GDI does not delete a bitmap that is still
        // selected.
        painted.SelectObject(oldPainted);
        expected.SelectObject(oldExpected);
        source.SelectObject(oldSource);
        dialog.DestroyWindow();
    }
}

TEST_F(SkinDialogTest, OpenDialogsShareTheCachedBitmapsAndClosingOneLeavesTheOthers) {
    auto* first = new CDialogInformation;
    first->ShowModeless();
    auto* second = new CDialogInformation;
    second->ShowModeless();
    Pump();
    std::vector<HWND> open = Queue::OpenDialogs();
    ASSERT_EQ(open.size(), 2u);
    // The map lookup throws if the bitmap is missing, so this also proves that showing the dialogs
    // loaded it. The handle is kept to be tested again after one dialog has closed.
    const HBITMAP close = g_hDlgBitmaps.at(IDB_DLG_CLOSE);
    EXPECT_EQ(GetDialogBitmap(IDB_DLG_CLOSE), close) << "loaded once";
    for (UINT id : {IDB_DLG_SKIN, IDB_DLG_CLOSE_HOT, IDB_DLG_BUTTON, IDB_DLG_BUTTON_HOT}) {
        EXPECT_NE(g_hDlgBitmaps.at(id), nullptr) << id;
    }
    ASSERT_TRUE(Queue::Click(open[1], ID_DLG_CLOSE));
    Pump();
    EXPECT_EQ(Queue::OpenDialogs(), std::vector<HWND>{open[0]});
    BITMAP bm{};
    // GetObject returns the size of the structure for a live bitmap and 0 for a deleted handle, so
    // this fails if the closing dialog had deleted the shared bitmap.
    ASSERT_EQ(GetObject(close, sizeof bm, &bm), static_cast<int>(sizeof bm)) << "the cache outlives a dialog";
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(27, 26));
    const std::pair<UINT, CSize> sizes[] = {
        {IDB_DLG_CLOSE_HOT, {28, 27}}, {IDB_DLG_BUTTON, {56, 30}}, {IDB_DLG_BUTTON_HOT, {56, 29}}};
    for (const auto& [id, size] : sizes) {
        GetObject(g_hDlgBitmaps.at(id), sizeof bm, &bm);
        EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), size) << id;
        EXPECT_EQ(bm.bmBitsPixel, 32) << "screen format";
    }
    // The two notices are closed by different commands: the other one by its text button, this one
    // by the command of the close box.
    ASSERT_TRUE(Queue::Click(open[0], ID_DLG_REFUSE));
    Pump();
    EXPECT_TRUE(Queue::OpenDialogs().empty());
}

// ---- layout and captions ----

TEST_F(SkinDialogTest, LayoutAndCaptionsFollowTheMemberAndTheMode) {
    struct Expected {
        CSize window;
        const char* windowText;
        std::vector<std::string> captions;
        std::vector<int> commands;       // close box first
        std::vector<CRect> textButtons;  // client coordinates
    };
    // An ASSERT inside this lambda leaves the lambda only; the calling test goes on with its next
    // step.
    auto check = [&](const Expected& e) {
        HWND dialog = Top();
        ASSERT_NE(dialog, nullptr);
        const CRect rect = WindowRect(dialog);
        EXPECT_EQ(rect.Size(), e.window);
        // The dialog is centred on a 1024 x 768 screen with integer division: a 220 x 115 window
        // starts at (402, 326), as 653 / 2 drops the half.
        EXPECT_EQ(rect.TopLeft(), CPoint((1024 - e.window.cx) / 2, (768 - e.window.cy) / 2));
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        EXPECT_STREQ(text, e.windowText);
        EXPECT_EQ(Queue::Captions(dialog), e.captions);
        std::vector<CBitmapViewer*> buttons = Queue::Buttons(dialog);
        std::vector<int> commands;
        for (CBitmapViewer* button : buttons) {
            commands.push_back(button->GetCommandId());
        }
        // Comparing the whole list also fixes the number and order of the buttons, on which the
        // position checks below rely.
        EXPECT_EQ(commands, e.commands);
        CRect client;
        GetClientRect(dialog, &client);
        ASSERT_FALSE(buttons.empty());
        // The close box is 32 pixels square and placed from the right edge: with a client 218 wide
        // it spans 178 to 210.
        EXPECT_EQ(ChildRect(dialog, *buttons[0]), CRect(client.right - 40, 3, client.right - 8, 35));
        // Index 0 is the close box, so button i is matched with text rectangle i - 1. Both bounds
        // are tested because a failed EXPECT above does not stop the loop.
        for (std::size_t i = 1; i < buttons.size() && i <= e.textButtons.size(); ++i) {
            EXPECT_EQ(ChildRect(dialog, *buttons[i]), e.textButtons[i - 1]);
        }
        EXPECT_EQ(ChildRect(dialog, GetDlgItem(dialog, IDC_DLG_TEXT)).TopLeft(), CPoint(0, 40));
    };

    auto* notice = new CDialogInformation;
    notice->ShowModeless();
    Pump();
    // The client is 218 x 113.
    check({{220, 115}, "提示", {"关闭"}, {ID_DLG_REFUSE, ID_DLG_CLOSE}, {CRect(80, 68, 138, 98)}});
    // The text control has the size of the window, not of the client, and starts 40 pixels down,
    // so it reaches past the bottom edge.
    EXPECT_EQ(ChildRect(Top(), GetDlgItem(Top(), IDC_DLG_TEXT)).Size(), CSize(220, 115));
    DestroyWindow(Top());

    struct VerifyCase {
        const char* agree;
        const char* refuse;
        std::vector<std::string> captions;
    } verifyCases[] = {{"", "", {"确定", "取消"}}, {"保存", "放弃", {"保存", "放弃"}}};
    // Empty captions fall back to the default pair, while captions set by the caller are shown as
    // they are.
    for (const VerifyCase& v : verifyCases) {
        CDialogVerify verify;
        verify.SetMessageText("问题");
        verify.m_strAgreeCaption = v.agree;
        verify.m_strRefuseCaption = v.refuse;
        // A new queue for each case keeps the record to one dialog. The answer has to be queued
        // before DoModal, which would otherwise have nothing to end it.
        Queue queue;
        queue.Answer(ID_DLG_REFUSE);
        verify.DoModal();
        ASSERT_EQ(queue.Dialogs().size(), 1u);
        EXPECT_EQ(queue.Dialogs()[0].captions, v.captions);
        EXPECT_EQ(queue.Dialogs()[0].text, "问题");
    }

    // The mode changes the captions alone; size, commands and positions stay equal. The refuse
    // command appears twice in the list because the close box and the right button share it.
    for (BOOL bRequest : {TRUE, FALSE}) {
        auto* probe = new CProbeDialog;
        probe->SetRequestMode(bRequest);
        probe->ShowModeless();
        Pump();
        check(
            {{220, 115},
             "探针窗口",
             bRequest ? std::vector<std::string>{"确定", "取消"} : std::vector<std::string>{"同意", "不同意"},
             {ID_DLG_REFUSE, ID_DLG_AGREE, ID_DLG_REFUSE},
             {CRect(40, 68, 98, 98), CRect(120, 68, 178, 98)}});
        DestroyWindow(Top());
    }
}

TEST_F(SkinDialogTest, TheConfirmationIsTwoHundredAndTenHighWithItsButtonsAboveTheBottom) {
    // The measuring is done inside OnInitDialog, because the window and its buttons are gone once
    // DoModal has returned.
    class CLayoutVerify : public CDialogVerify {
    public:
        CRect window;
        std::vector<CRect> buttons;

    protected:
        BOOL OnInitDialog() override {
            // The base call comes first, since it lays out the window and creates the buttons
            // measured below.
            BOOL result = CDialogVerify::OnInitDialog();
            GetWindowRect(&window);
            for (CBitmapViewer* button : Queue::Buttons(m_hWnd)) {
                buttons.push_back(ChildRect(m_hWnd, *button));
            }
            // Ends the modal loop at once, so no answer has to be queued and no countdown runs.
            EndDialog(IDCANCEL);
            return result;
        }
    } verify;
    verify.DoModal();
    // The window is 220 x 110, centred at (402, 329). The text buttons start 45 pixels above the
    // client bottom, 108 - 45 = 63, just as the taller dialogs have them at 113 - 45 = 68.
    EXPECT_EQ(verify.window, CRect(402, 329, 622, 439));
    // A 218 x 108 client.
    EXPECT_EQ(verify.buttons,
              (std::vector<CRect>{CRect(178, 3, 210, 35), CRect(40, 63, 98, 93), CRect(120, 63, 178, 93)}));
}

// ---- countdowns ----

TEST_F(SkinDialogTest, AModelessNoticeCountsDownAndClosesItselfAfterTwentySeconds) {
    auto* notice = new CDialogInformation;
    // The percent signs must come out unchanged on every tick, which would fail if the message
    // were used as a printf format.
    notice->SetMessageText("“%s%n”离开了");
    notice->ShowModeless();
    Pump();
    HWND dialog = Top();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Queue::Text(dialog), "“%s%n”离开了") << "before the first tick";
    for (int second = 1; second <= 19; ++second) {
        Tick();
        ASSERT_TRUE(IsWindow(dialog));
        // The counter is written in front of the text from the first tick on: second 1 shows [19],
        // second 19 shows [1], and [0] is never shown.
        EXPECT_EQ(Queue::Text(dialog), "[" + std::to_string(20 - second) + "]“%s%n”离开了");
    }
    Tick();
    EXPECT_FALSE(IsWindow(dialog)) << "closed and released at the twentieth second";
}

TEST_F(SkinDialogTest, ARequestSendsNothingAtTheEndOfItsCountdownButItsReactionRuns) {
    auto* probe = new CProbeDialog;
    probe->SetMessageText("要和棋么？");
    probe->ShowModeless();
    Pump();
    HWND dialog = Top();
    for (int second = 1; second < 30; ++second) {
        Tick();
    }
    EXPECT_EQ(Queue::Text(dialog), "[1]要和棋么？");
    EXPECT_TRUE(CProbeDialog::s_replies.empty());
    Tick();
    // The last tick passes the refusal through SendReply exactly once, and the object is deleted
    // within the same pump. The static list is what makes the reply readable afterwards.
    EXPECT_EQ(CProbeDialog::s_replies, std::vector<int>{ID_DLG_REFUSE});
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(CProbeDialog::s_nAlive, 0);
}

TEST_F(SkinDialogTest, AnUnansweredConfirmationShowsTwentyDownToOneAndRefusesAtTheTwentyFirstTick) {
    class CWatchedVerify : public CDialogVerify {
    public:
        std::vector<std::string> texts;

    protected:
        void OnTimer(UINT_PTR nId) override {
            // The base handler runs first so that the text read is the updated one. It also ends
            // the dialog at the last tick, which is why the window is tested before reading; that
            // tick adds no text.
            CDialogVerify::OnTimer(nId);
            if (m_hWnd != nullptr && IsWindowVisible()) {
                texts.push_back(Queue::Text(m_hWnd));
            }
        }
    } verify;
    // Starts at the agreeing value, so the 0 found at the end must have been written by the
    // refusal.
    verify.m_nResult = 1;
    verify.SetMessageText("要保存么？");
    const auto start = CClock::Now();
    EXPECT_EQ(verify.DoModal(), IDCANCEL);
    // The first tick shows [20], one tick later than in a modeless notice, so tick n shows 21 - n.
    // Twenty texts and a closing tick make 21 seconds, which pass inside DoModal.
    EXPECT_EQ(CClock::Now() - start, 21000u);
    EXPECT_EQ(verify.m_nResult, 0);
    ASSERT_EQ(verify.texts.size(), 20u);
    EXPECT_EQ(verify.texts.front(), "[20]要保存么？");
    EXPECT_EQ(verify.texts.back(), "[1]要保存么？");
}

TEST_F(SkinDialogTest, AModalNoticeShowsItsTextWithoutACountdownUntilItIsClosed) {
    class CWaitingNotice : public CDialogInformation {
    public:
        std::string text;
        int nTicks = 0;

    protected:
        BOOL OnInitDialog() override {
            BOOL result = CDialogInformation::OnInitDialog();
            // A private timer looks at the text after a minute, well beyond the 20 seconds after
            // which a modeless notice closes. Ticks of other timers are counted and must stay at
            // zero.
            SetTimer(77, 60000);
            return result;
        }
        void OnTimer(UINT_PTR nId) override {
            if (nId != 77) {
                ++nTicks;
                CDialogInformation::OnTimer(nId);
                return;
            }
            // The timer repeats until it is killed, and the click below is meant to happen once.
            KillTimer(77);
            text = Queue::Text(m_hWnd);
            Queue::Click(m_hWnd, ID_DLG_CLOSE);
        }
    } notice;
    notice.SetMessageText("对方离开了");
    EXPECT_EQ(notice.DoModal(), IDCANCEL);
    EXPECT_EQ(notice.text, "对方离开了");
    EXPECT_EQ(notice.nTicks, 0);
}

TEST_F(SkinDialogTest, TheFadingHintIsTopmostTranslucentCountsNineToZeroAndClosesAtTheEleventhTick) {
    auto* hint = new CDialogTest;
    hint->SetMessageText("轮到你了");
    hint->ShowModeless();
    Pump();
    // Looks the hint up by the dialog window class; no other dialog is open at this point.
    HWND dialog = FindWindow(WC_DIALOG, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(dialog, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 150);
    EXPECT_EQ(flags, LWA_ALPHA);
    EXPECT_EQ(Queue::Text(dialog), "轮到你了");
    for (int tick = 1; tick <= 10; ++tick) {
        Tick();
        ASSERT_TRUE(IsWindow(dialog));
        // Here the counter follows the text after two spaces and reaches zero: tick 1 shows [9],
        // tick 10 shows [0], and the eleventh closes the hint.
        EXPECT_EQ(Queue::Text(dialog), "轮到你了  [" + std::to_string(10 - tick) + "]");
    }
    Tick();
    EXPECT_FALSE(IsWindow(dialog));

    auto* clicked = new CDialogTest;
    clicked->ShowModeless();
    Pump();
    dialog = FindWindow(WC_DIALOG, nullptr);
    ASSERT_NE(dialog, nullptr);
    Screen().Click(WindowRect(dialog).CenterPoint());
    Pump();
    EXPECT_FALSE(IsWindow(dialog)) << "a click closes it at once";
}

// ---- buttons, keys and dragging ----

TEST_F(SkinDialogTest, TheCloseBoxAndEscapeActAsTheRightButtonAndEnterDoesNothing) {
    struct Case {
        const char* name;
        int nCommand;  // clicked, or 0 for a key
        UINT key;
        std::vector<int> replies;
        bool bClosed;
    } cases[] = {
        {"the close box", ID_DLG_REFUSE, 0, {ID_DLG_REFUSE}, true},
        {"the left button", ID_DLG_AGREE, 0, {ID_DLG_AGREE}, true},
        {"Escape", 0, VK_ESCAPE, {ID_DLG_REFUSE}, true},
        {"Enter", 0, VK_RETURN, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeDialog::s_replies.clear();
        auto* probe = new CProbeDialog;
        // With request mode off the dialog has the agree and refuse captions; the left button
        // sends ID_DLG_AGREE and the other ways of closing send ID_DLG_REFUSE.
        probe->SetRequestMode(FALSE);
        probe->ShowModeless();
        Pump();
        HWND dialog = Top();
        // Keys go to the window with the focus, so the dialog must have it before Escape or Enter
        // is pressed.
        SetFocus(dialog);
        if (c.nCommand != 0) {
            ASSERT_TRUE(Queue::Click(dialog, c.nCommand));
        } else {
            Screen().PressKey(c.key);
        }
        Pump();
        EXPECT_EQ(CProbeDialog::s_replies, c.replies);
        EXPECT_EQ(!IsWindow(dialog), c.bClosed);
        EXPECT_EQ(IsWindow(dialog) && IsWindowVisible(dialog), !c.bClosed) << "never only hidden";
        // Enter leaves the probe open, so it is destroyed here and cannot be mistaken for the
        // dialog of a later case.
        if (IsWindow(dialog)) {
            DestroyWindow(dialog);
        }
    }
}

TEST_F(SkinDialogTest, TheConfirmationAnswersByItsButtonsAndKeys) {
    struct Case {
        const char* name;
        int nCommand;
        UINT key;
        INT_PTR result;
        int nResult;
    } cases[] = {
        {"agree", ID_DLG_AGREE, 0, IDOK, 1},
        {"refuse", ID_DLG_REFUSE, 0, IDCANCEL, 0},
        {"Enter", 0, VK_RETURN, IDOK, 1},
        {"Escape", 0, VK_ESCAPE, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogVerify verify;
        // Starts at the opposite of the expected value, so a dialog that never writes its result
        // fails in all four cases.
        verify.m_nResult = 1 - c.nResult;
        Queue queue;
        if (c.nCommand != 0) {
            queue.Answer(c.nCommand);
        } else {
            // The key waits in the input queue until the modal loop of DoModal reads it.
            Screen().PressKey(c.key);
        }
        EXPECT_EQ(verify.DoModal(), c.result);
        EXPECT_EQ(verify.m_nResult, c.nResult);
    }
}

TEST_F(SkinDialogTest, AModalNoticeNobodyAnswersFailsTheTestAndIsClosed) {
    CDialogInformation notice;
    notice.SetMessageText("没人回答");
    Queue queue;
    // The macro demands exactly one nonfatal failure containing this text. A return value other
    // than IDCANCEL would add a second failure, so the closing of the dialog is checked as well.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(notice.DoModal(), IDCANCEL), "a dialog nobody answers: \"没人回答\"");
}

TEST_F(SkinDialogTest, AModalNoticeEndedFromTheKeyboardReleasesItsButtons) {
    class CKeyedNotice : public CDialogInformation {
    public:
        using CDialogInformation::m_pCloseBox;
        using CDialogInformation::m_pRefuseButton;
    };
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        CKeyedNotice notice;
        Screen().PressKey(key);
        // Unlike the modeless probe, which ignores Enter, a modal notice ends with IDOK on it.
        // Neither key passes through a button, yet both button pointers must be null afterwards.
        EXPECT_EQ(notice.DoModal(), key == VK_RETURN ? IDOK : IDCANCEL);
        EXPECT_EQ(notice.m_pCloseBox, nullptr);
        EXPECT_EQ(notice.m_pRefuseButton, nullptr);
    }
}

TEST_F(SkinDialogTest, APressOnTheSurfaceDragsTheDialogAndAPressOnAButtonNever) {
    auto* probe = new CProbeDialog;
    // Without this the press on the close box would close the dialog before the surface could be
    // dragged.
    probe->m_bKeepOpen = true;
    probe->ShowModeless();
    Pump();
    HWND dialog = Top();
    const CRect start = WindowRect(dialog);
    auto drag = [&](CPoint from, CPoint by) {
        MoveTo(from);
        Screen().Press(from);
        Pump();
        // Moving in two steps tests that the offsets do not add up wrongly: (15, 10) and then (30,
        // 20) must shift the dialog by (30, 20) in total.
        MoveTo(CPoint(from.x + by.x / 2, from.y + by.y / 2));
        MoveTo(CPoint(from.x + by.x, from.y + by.y));
        Screen().Release(CPoint(from.x + by.x, from.y + by.y));
        Pump();
    };

    CRect button;
    probe->m_pCloseBox->GetWindowRect(&button);
    drag(button.CenterPoint(), CPoint(30, 20));
    EXPECT_EQ(WindowRect(dialog), start) << "a press on the close box";
    // The release, 30 pixels right of the centre, falls outside the 32-pixel box, and still the
    // command is noted once.
    EXPECT_EQ(CProbeDialog::s_replies, std::vector<int>{-ID_DLG_REFUSE});

    // This is client point (19, 99), left of the first text button at 40 and just below the bottom
    // of the buttons at 98.
    const CPoint surface(start.left + 20, start.top + 100);
    drag(surface, CPoint(30, 20));
    CRect moved = start;
    moved.OffsetRect(30, 20);
    EXPECT_EQ(WindowRect(dialog), moved);
    EXPECT_FALSE(probe->m_bDragging);
    EXPECT_EQ(GetCapture(), nullptr);
    MoveTo(CPoint(surface.x + 50, surface.y + 40));
    EXPECT_EQ(WindowRect(dialog), moved) << "released: the dialog stays";
}

TEST_F(SkinDialogTest, ADragEndsWhenItsCaptureIsLostOrTheButtonWasReleasedElsewhere) {
    auto* probe = new CProbeDialog;
    probe->ShowModeless();
    Pump();
    HWND dialog = Top();
    // Covers the point (50, 50), so a release there lands on this window and not on the dialog,
    // which is centred on the screen.
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    CRect at = WindowRect(dialog);
    const CPoint surface(at.left + 20, at.top + 100);

    // The release happens over another window before the first move.
    MoveTo(surface);
    Screen().Press(surface);
    Pump();
    EXPECT_TRUE(probe->m_bDragging);
    MoveTo(CPoint(50, 50));
    Screen().Release(CPoint(50, 50));
    Pump();
    MoveTo(CPoint(surface.x + 5, surface.y + 5));
    // If the drag were still on, this would shift the dialog by (25, 15) from the pressed point.
    MoveTo(CPoint(surface.x + 25, surface.y + 15));
    EXPECT_EQ(WindowRect(dialog), at) << "no button is down";
    EXPECT_FALSE(probe->m_bDragging);

    // Another window takes the capture during the drag; a second later, so that the press is no
    // double click.
    Tick();
    MoveTo(surface);
    Screen().Press(surface);
    Pump();
    MoveTo(CPoint(surface.x + 10, surface.y));
    at.OffsetRect(10, 0);
    ASSERT_EQ(WindowRect(dialog), at);
    // By the first move of a drag the dialog holds the capture, which the next step takes away.
    EXPECT_EQ(GetCapture(), dialog);
    // The loss of capture is told to the old owner during this call, so the flag can be checked
    // without a pump.
    SetCapture(other);
    EXPECT_FALSE(probe->m_bDragging);
    ReleaseCapture();
    // The mouse button is still down here, unlike in the first half, so it is the lost capture
    // alone that must have ended the drag.
    MoveTo(CPoint(surface.x + 40, surface.y + 10));
    EXPECT_EQ(WindowRect(dialog), at);
    Screen().Release(CPoint(surface.x + 40, surface.y + 10));
    Pump();
}

// ---- lifetime ----

TEST_F(SkinDialogTest, AModelessDialogWhoseWindowCannotBeMadeIsReleased) {
    auto* probe = new CProbeDialog(9999);
    // ShowModeless deletes the object itself when creation fails, so the pointer must not be used
    // after this line; the static count is read instead.
    probe->ShowModeless();
    EXPECT_EQ(CProbeDialog::s_nAlive, 0);
    EXPECT_TRUE(Queue::OpenDialogs().empty());
}

TEST_F(SkinDialogTest, TheButtonsQueuedReleaseAfterAModelessDialogClosedIsHarmless) {
    auto* notice = new CDialogInformation;
    notice->ShowModeless();
    Pump();
    HWND dialog = Top();
    CRect button;
    GetWindowRect(*Queue::Buttons(dialog)[1], &button);
    MoveTo(button.CenterPoint());
    // Two full clicks are queued without a pump between them, so input is still waiting for the
    // button when the first click closes the dialog.
    Screen().Press(button.CenterPoint());
    Screen().Release(button.CenterPoint());
    Screen().Click(button.CenterPoint());
    Pump();
    EXPECT_FALSE(IsWindow(dialog));
}

// ---- the name input ----

TEST_F(SkinDialogTest, TheNameInputKeepsEditedTextOnEnterAndTheProposedNameOnEscape) {
    struct Case {
        UINT key;
        INT_PTR result;
        const char* name;
    } cases[] = {{VK_RETURN, IDOK, "新的续盘"}, {VK_ESCAPE, IDCANCEL, "旧名"}};
    for (const Case& c : cases) {
        CDialogInput input;
        // The proposed name must survive Escape even though other text has been typed into the
        // edit; only Enter copies the edited text back.
        input.m_strName = "旧名";
        // The edit has the focus with its text selected: typing replaces it.
        Screen().TypeText("新的续盘");
        Screen().PressKey(c.key);
        EXPECT_EQ(input.DoModal(), c.result);
        EXPECT_EQ(std::string(input.m_strName.GetString()), c.name);
    }
}

}  // namespace
