/*
 * Runs a dialog's data exchange over a small template of four edits, in both directions: members
 * into controls when the window is made, controls back into members on UpdateData(TRUE) or OK.
 * CFieldsDialog parses the template text and creates the window from it, and its DoDataExchange
 * serves both directions. The order of the calls there decides which members have already changed
 * when a refused field stops the run. The tests that provoke a refusal set up a message box queue
 * first, so that the box is recorded and can be checked.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/WindowTest.h"

namespace {

// Ids 101 to 104 are bound in DoDataExchange and computed as 101 + i in a test loop, so
// renumbering a control means changing those places too. The dialog's style lacks WS_VISIBLE,
// which is why tests that need focus or visibility call ShowWindow.
const char* const kFields = R"(
DIALOG 0 0 120 80
STYLE WS_POPUP | WS_CAPTION
FONT 9 "宋体"
CONTROL Edit 101 5 5 40 12 "" ES_AUTOHSCROLL | WS_TABSTOP
CONTROL Edit 102 5 20 40 12 "" ES_AUTOHSCROLL | WS_TABSTOP
CONTROL Edit 103 5 35 40 12 "" ES_AUTOHSCROLL | WS_TABSTOP
CONTROL Edit 104 5 50 100 12 "" ES_AUTOHSCROLL | WS_TABSTOP
)";

// An edit that counts the characters it sees before the control does.
class CCountingEdit : public CEdit {
public:
    int chars = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // DDX_Control ties this object to control 104, so that window's messages pass through
        // here. Handing them on to CEdit keeps the typed characters entering the text.
        if (message == WM_CHAR) {
            ++chars;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

// Two numbers of 0 to 10, a number without a range and a text, exchanged in that order.
class CFieldsDialog : public CDialog {
public:
    // The starting values differ from what the refusal cases type, so a member left alone can be
    // told from one that was stored.
    int first = 1;
    int second = 2;
    int third = 3;
    CString name = "旧名";
    CCountingEdit nameEdit;

    BOOL Make() {
        CDialogTemplate t;
        // CreateIndirect runs only if the text parsed. The parsed template is a local and is gone
        // when this returns.
        return CDialogTemplate::Parse(kFields, t) && CreateIndirect(t);
    }

protected:
    // A refusal ends the run at the call that raised it. With "11" in 102, first and second are
    // stored, the check on second refuses, and third and name are never reached.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 104, nameEdit);
        DDX_Text(pDX, 101, first);
        // The check gets a value but no control id. It applies to the field exchanged just before
        // it, so it has to follow that field's DDX_Text directly for the focus to land on the
        // right edit.
        DDV_MinMaxInt(pDX, first, 0, 10);
        DDX_Text(pDX, 102, second);
        DDV_MinMaxInt(pDX, second, 0, 10);
        DDX_Text(pDX, 103, third);
        DDX_Text(pDX, 104, name);
    }
};

class DataExchangeTest : public WindowTest {
protected:
    // The name given here is the caption expected on the refusal's message box.
    CWinApp m_app{"五子棋"};
};

TEST_F(DataExchangeTest, FieldsFillTheControlsAtInitialisation) {
    CFieldsDialog dialog;
    ASSERT_TRUE(dialog.Make());
    const std::pair<int, const char*> shown[] = {{101, "1"}, {102, "2"}, {103, "3"}, {104, "旧名"}};
    for (const auto& [id, text] : shown) {
        CString actual;
        dialog.GetDlgItemText(id, actual);
        EXPECT_EQ(actual, text) << id;
    }
    // The template's control is the member's window now, and the member sees its input first.
    EXPECT_EQ(dialog.nameEdit.GetSafeHwnd(), GetDlgItem(dialog.GetSafeHwnd(), 104));
    // Typed text goes to the window with the focus, so the dialog is shown and the edit focused
    // before the characters are queued. Pump then delivers them.
    dialog.ShowWindow(SW_SHOWNORMAL);
    dialog.nameEdit.SetFocus();
    CHeadlessScreen::Instance().TypeText("ab");
    Pump();
    EXPECT_EQ(dialog.nameEdit.chars, 2);
    CString typed;
    dialog.nameEdit.GetWindowText(typed);
    EXPECT_EQ(typed, "ab旧名");  // the caret stands at the start after a new text
}

TEST_F(DataExchangeTest, ARefusedFieldStopsTheExchangeWithAMessage) {
    struct Case {
        const char* name;
        std::vector<const char*> texts;  // of 101 to 104
        BOOL result;
        // What the members hold after the exchange. A number out of range is stored before its
        // check refuses it, so "11" leaves second at 11, while "x1" cannot be converted and leaves
        // it at 2.
        int first, second, third;
        const char* text;
        const char* message;  // empty: none
        int focus;
    } cases[] = {
        {"every field taken", {"4", "10", " 6 ", "新名"}, TRUE, 4, 10, 6, "新名", "", 0},
        {"out of range: stored, the rest untouched",
         {"4", "11", "6", "新名"},
         FALSE,
         4,
         11,
         3,
         "旧名",
         "请输入一个介于 0 和 10 之间的整数。",
         102},
        {"below the range",
         {"-1", "5", "6", "新名"},
         FALSE,
         -1,
         2,
         3,
         "旧名",
         "请输入一个介于 0 和 10 之间的整数。",
         101},
        {"not a number: the field keeps its value",
         {"4", "x1", "6", "新名"},
         FALSE,
         4,
         2,
         3,
         "旧名",
         "请输入一个整数。",
         102},
        {"empty", {"", "5", "6", "新名"}, FALSE, 1, 2, 3, "旧名", "请输入一个整数。", 101},
        {"trailing text", {"4", "5", "7 8", "新名"}, FALSE, 4, 5, 3, "旧名", "请输入一个整数。", 103},
        {"beyond int", {"4", "5", "99999999999", "新名"}, FALSE, 4, 5, 3, "旧名", "请输入一个整数。", 103},
    };
    for (const Case& c : cases) {
        // Queue and dialog are new for each row, so neither boxes nor member values carry over
        // from the row before.
        CMessageBoxQueue boxes;
        CFieldsDialog dialog;
        ASSERT_TRUE(dialog.Make());
        dialog.ShowWindow(SW_SHOWNORMAL);
        for (int i = 0; i < 4; ++i) {
            dialog.SetDlgItemText(101 + i, c.texts[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(dialog.UpdateData(TRUE), c.result) << c.name;
        EXPECT_EQ(dialog.first, c.first) << c.name;
        EXPECT_EQ(dialog.second, c.second) << c.name;
        EXPECT_EQ(dialog.third, c.third) << c.name;
        EXPECT_EQ(dialog.name, c.text) << c.name;
        // An accepted row has no box and no refused field, so the checks that read Shown()[0] and
        // the focus are skipped.
        if (*c.message == '\0') {
            EXPECT_TRUE(boxes.Shown().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Shown()[0].text, c.message) << c.name;
        EXPECT_EQ(boxes.Shown()[0].caption, "五子棋") << c.name;
        // The refused field has the focus with its text selected.
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus) << c.name;
        // EM_GETSEL writes both ends through the pointers. A selection from 0 to the text's length
        // covers the whole text, 0 to 2 for "x1"; for the empty field both ends are 0.
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << c.name;
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLength(GetFocus()))) << c.name;
    }
}

TEST_F(DataExchangeTest, ItemsAreSetAndReadByTheirIds) {
    CFieldsDialog dialog;
    ASSERT_TRUE(dialog.Make());
    struct Case {
        UINT value;
        BOOL isSigned;
        const char* text;
    } cases[] = {{static_cast<UINT>(-5), TRUE, "-5"}, {4000000000u, FALSE, "4000000000"}, {0, TRUE, "0"}};
    // The value travels as a UINT and isSigned decides how it is written: the bits of -5 come out
    // as "-5" when signed, and 4000000000, which is beyond int, needs the unsigned form.
    for (const Case& c : cases) {
        dialog.SetDlgItemInt(103, c.value, c.isSigned);
        char text[16];
        EXPECT_EQ(dialog.GetDlgItemText(103, text, sizeof text), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
    // A missing item reads as nothing and takes nothing.
    char text[8] = "x";
    // The buffer holds "x" beforehand, so the empty string afterwards shows that the call cleared
    // it.
    EXPECT_EQ(dialog.GetDlgItemText(999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    dialog.SetDlgItemText(999, "nowhere");
    EXPECT_EQ(dialog.IsDlgButtonChecked(999), 0u);
}

TEST_F(DataExchangeTest, OkWithARefusedFieldLeavesTheDialogOpen) {
    CMessageBoxQueue boxes;
    CFieldsDialog dialog;
    ASSERT_TRUE(dialog.Make());
    dialog.ShowWindow(SW_SHOWNORMAL);
    dialog.SetDlgItemText(102, "99");
    // SendMessage handles the command before it returns, so the result can be checked without
    // pumping. 99 is above the limit of 10, so OK shows one message and does not end the dialog.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(boxes.Shown().size(), 1u);
    dialog.SetDlgItemText(102, "9");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The dialog was created modeless, so a successful OK hides it.
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.second, 9);
}

}  // namespace
