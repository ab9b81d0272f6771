/*
 * Drives a dialog of buttons and statics with simulated mouse and keyboard input and checks the
 * resulting states and notifications. Input is queued on the headless screen and takes effect when
 * Pump runs the message loop, so checks come after a Pump. CButtonsDialog records the WM_COMMAND
 * messages it receives, which lets the tests tell a click from a mere change of state.
 */
#include <set>
#include <utility>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Dialog.h"
#include "tests/support/WindowTest.h"

namespace {

// Two groups of radio buttons, a check box, push buttons and statics laid over two of them.
const char* const kButtons = R"(
DIALOG 0 0 200 100
STYLE WS_POPUP | WS_VISIBLE
FONT 9 "宋体"
CONTROL Button 11 5 5 60 10 "甲" BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP
CONTROL Button 12 5 20 60 10 "乙" BS_AUTORADIOBUTTON
CONTROL Button 13 5 35 60 10 "丙" BS_AUTORADIOBUTTON
CONTROL Button 21 80 5 60 10 "丁" BS_AUTORADIOBUTTON | WS_GROUP
CONTROL Button 22 80 20 60 10 "戊" BS_AUTORADIOBUTTON
CONTROL Button 31 80 40 60 10 "声音" BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP
CONTROL Static 51 5 60 50 14 "盖住"
CONTROL Button 41 5 60 50 14 "按钮" WS_TABSTOP
CONTROL Static 52 100 60 50 14 "通知" SS_NOTIFY
CONTROL Button 42 100 60 50 14 "底下" WS_TABSTOP
CONTROL Button IDC_STATIC 150 5 45 50 "框" BS_GROUPBOX
)";

class CButtonsDialog : public CDialog {
public:
    std::vector<std::pair<int, int>> commands;  // id and notification

    // The template must parse before a window is made from it; either failure gives FALSE.
    BOOL Make() {
        CDialogTemplate t;
        return CDialogTemplate::Parse(kButtons, t) && CreateIndirect(t);
    }
    // In screen coordinates, as the simulated mouse and WindowFromPoint need them.
    POINT CentreOf(int id) const {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rc);
        return rc.CenterPoint();
    }
    std::set<int> Checked() const {
        std::set<int> ids;
        for (int id : {11, 12, 13, 21, 22, 31}) {
            if (IsDlgButtonChecked(id) == BST_CHECKED) {
                ids.insert(id);
            }
        }
        return ids;
    }

protected:
    // Records the notification, then hands it to CDialog so that the usual command handling still
    // takes place.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class ButtonTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dialog.Make());
        // Lets the messages from creating the dialog run before a test sends input.
        Pump();
    }
    void Click(int id) {
        m_screen.Click(m_dialog.CentreOf(id));
        Pump();
    }

    CButtonsDialog m_dialog;
    CHeadlessScreen& m_screen = CHeadlessScreen::Instance();
};

TEST_F(ButtonTest, ARadioButtonClearsTheOthersOfItsGroupOnly) {
    // The cases run in order on one dialog, so each starts from the checks the last one left.
    // Clicking 21 keeps 12 because WS_GROUP on 21 starts a new group; clicking 13 then clears 12
    // but not 21.
    struct Case {
        int clicked;
        std::set<int> checked;
    } cases[] = {
        {12, {12}}, {21, {12, 21}}, {13, {13, 21}}, {22, {13, 22}}, {13, {13, 22}}, {31, {13, 22, 31}},
    };
    for (const Case& c : cases) {
        m_dialog.commands.clear();
        Click(c.clicked);
        EXPECT_EQ(m_dialog.Checked(), c.checked) << "after " << c.clicked;
        // Every click is told, a checked radio button clicked again included.
        EXPECT_EQ(m_dialog.commands, (std::vector<std::pair<int, int>>{{c.clicked, BN_CLICKED}}))
            << c.clicked;
    }
    // The program's checks are not clicks.
    m_dialog.commands.clear();
    // Setting a check this way clears no neighbour: 11 and 13 belong to one group and both end up
    // checked.
    m_dialog.CheckDlgButton(11, BST_CHECKED);
    EXPECT_TRUE(m_dialog.commands.empty());
    EXPECT_EQ(m_dialog.Checked(), (std::set<int>{11, 13, 22, 31}));
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButton) {
    ::SetFocus(::GetDlgItem(m_dialog.GetSafeHwnd(), 31));
    m_screen.PressKey(VK_SPACE);
    Pump();
    EXPECT_EQ(m_dialog.Checked(), std::set<int>{31});
    ::SetFocus(::GetDlgItem(m_dialog.GetSafeHwnd(), 12));
    m_screen.PressKey(VK_SPACE);
    // A second space does not uncheck a radio button, yet it still notifies: one command from the
    // check box and two from here make three.
    m_screen.PressKey(VK_SPACE);
    Pump();
    EXPECT_EQ(m_dialog.Checked(), (std::set<int>{12, 31}));
    EXPECT_EQ(m_dialog.commands.size(), 3u);
}

TEST_F(ButtonTest, APressReleasedOffTheButtonIsNoClick) {
    // Static 51 covers this button and comes earlier in the template, so it lies on top. The
    // presses reach the button only because a static without SS_NOTIFY lets the mouse through.
    const POINT on = m_dialog.CentreOf(41);
    const POINT off{on.x, on.y + 60};
    m_screen.Press(on);
    m_screen.MoveMouse(off);
    m_screen.Release(off);
    m_screen.Press(on);
    m_screen.MoveMouse(off);
    m_screen.MoveMouse(on);  // back over it before the release: a click
    m_screen.Release(on);
    Pump();
    // Two presses, one command: only the press that was released over the button counts.
    EXPECT_EQ(m_dialog.commands, (std::vector<std::pair<int, int>>{{41, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), ::GetDlgItem(m_dialog.GetSafeHwnd(), 41));
}

TEST_F(ButtonTest, StaticsWithoutNotifyAndGroupBoxesLetTheMouseThrough) {
    HWND dialog = m_dialog.GetSafeHwnd();
    struct Case {
        int over;
        HWND expected;
    } cases[] = {
        {51, ::GetDlgItem(dialog, 41)},  // a plain static over a button: the button
        {52, ::GetDlgItem(dialog, 52)},  // one with SS_NOTIFY keeps the mouse
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFromPoint(m_dialog.CentreOf(c.over)), c.expected) << c.over;
    }
    // IDC_STATIC is -1, and a control id is kept as a WORD, so the group box is looked up by the
    // value cut to 16 bits.
    CRect box;
    ::GetWindowRect(::GetDlgItem(dialog, static_cast<WORD>(-1)), &box);
    EXPECT_EQ(WindowFromPoint(box.CenterPoint()), dialog);
}

}  // namespace
