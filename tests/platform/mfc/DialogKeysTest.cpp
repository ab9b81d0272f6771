/*
 * Feeds keys to dialogs made from the program's templates and checks what Enter, Escape, Tab and
 * Shift with Tab do. In the modal tests the keys are queued before DoModal, whose own loop then
 * takes them. In the modeless tests the dialog is shown first and the test pumps the messages
 * itself. Shift is input state shared between tests, so it is released when a test ends.
 */
#include <functional>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Dialog.h"
#include "tests/support/WindowTest.h"

namespace {

// Differs from IDOK, IDCANCEL and the -1 with which DoModal reports a quit, so an idle end cannot
// pass for another result.
constexpr int kIdle = -2;

// A dialog of the program's templates that ends with kIdle once nothing waits any more (its timer
// comes due only when the loop is idle under the manual clock), so that a key that does nothing
// cannot hang the test. It notes what its edit 276 held when it ended.
class CKeyedDialog : public CDialog {
public:
    explicit CKeyedDialog(UINT id) : CDialog(id) {}
    CString words;
    std::function<void(CKeyedDialog&)> onInit;

protected:
    BOOL OnInitDialog() override {
        BOOL result = CDialog::OnInitDialog();
        SetTimer(99, 60000);
        if (onInit) {
            onInit(*this);
        }
        return result;
    }
    void OnTimer(UINT_PTR) override { EndDialog(kIdle); }
    // The text is read before the base call ends the dialog, because after DoModal the window is
    // gone. An end through OK or the timer does not come this way and leaves words empty.
    void OnCancel() override {
        GetDlgItemText(276, words);
        CDialog::OnCancel();
    }
};

// Shift is queued as a press without a release, so it stays down for the keys after it, in later
// calls too.
void Keys(const std::vector<UINT>& keys) {
    for (UINT key : keys) {
        if (key == VK_SHIFT) {
            CInputManager::Instance().QueueKey(VK_SHIFT, true);
        } else {
            CHeadlessScreen::Instance().PressKey(key);
        }
    }
}

class DialogKeysTest : public WindowTest {
protected:
    void TearDown() override {
        // The release is pumped through before the base class tears down, so the next test starts
        // with Shift up.
        CInputManager::Instance().QueueKey(VK_SHIFT, false);
        Pump();
        WindowTest::TearDown();
    }
};

TEST_F(DialogKeysTest, EnterIsTheDefaultOrFocusedButtonAndEscapeIsCancel) {
    struct Case {
        const char* name;
        UINT dialog;
        std::vector<UINT> keys;
        INT_PTR result;
    } cases[] = {
        {"Enter on the default button that has the focus", 235, {VK_RETURN}, IDOK},
        {"Enter on the button the focus moved to", 235, {VK_TAB, VK_RETURN}, IDCANCEL},
        {"Escape", 235, {VK_ESCAPE}, IDCANCEL},
        {"Enter reaches a hidden default button", 142, {VK_RETURN}, IDOK},
        {"Escape with the focus on the dialog itself", 142, {VK_ESCAPE}, IDCANCEL},
        {"Enter from a single-line edit", 219, {'A', VK_RETURN}, IDOK},
        {"a key that means nothing to the dialog", 219, {VK_DOWN}, kIdle},
    };
    for (const Case& c : cases) {
        CKeyedDialog dialog(c.dialog);
        // In template 235 Tab takes the focus from IDOK to IDCANCEL, so the Return queued behind
        // it presses Cancel.
        Keys(c.keys);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    }
}

TEST_F(DialogKeysTest, AMultiLineEditThatWantsReturnKeepsEnter) {
    CKeyedDialog word(259);
    CHeadlessScreen::Instance().TypeText("好");
    // Return becomes CR LF in the edit and does not end the dialog with IDOK. The Escape queued
    // last then goes through OnCancel, which records the text.
    Keys({VK_RETURN});
    CHeadlessScreen::Instance().TypeText("b");
    Keys({VK_ESCAPE});
    EXPECT_EQ(word.DoModal(), IDCANCEL);
    EXPECT_EQ(word.words, "好\r\nb");
}

TEST_F(DialogKeysTest, KeysWorkTheSameInAModelessDialogWhereEndingOnlyHides) {
    CKeyedDialog options(235);
    ASSERT_TRUE(options.Create(235));
    options.ShowWindow(SW_SHOWNORMAL);
    Keys({VK_ESCAPE});
    Pump();
    EXPECT_TRUE(IsWindow(options.GetSafeHwnd()));
    EXPECT_FALSE(options.IsWindowVisible());
}

TEST_F(DialogKeysTest, TabWalksTheControlsThatTakeTheFocusAndShiftTabWalksBack) {
    CDialog options;
    ASSERT_TRUE(options.Create(235));
    options.ShowWindow(SW_SHOWNORMAL);
    Pump();
    // Disabled edits, statics, group boxes and radio buttons without WS_TABSTOP are passed over.
    const int forward[] = {IDCANCEL, 230, 231, 232, 228, IDOK, IDCANCEL};
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    // The focus starts on IDOK, so the first Tab reaches IDCANCEL. The last stop is IDCANCEL
    // again, which shows that the walk wraps round.
    for (int expected : forward) {
        Keys({VK_TAB});
        Pump();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
    }
    Keys({VK_SHIFT, VK_TAB});
    Pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    // Shift has not been released since the step before, so this Tab walks back as well, from IDOK
    // to 228.
    Keys({VK_TAB});
    Pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 228);
}

}  // namespace
