/*
 * Checks how dialogs end, both modal ones with a nested message loop and modeless ones.
 * CCountdownDialog starts a timer as it initialises, notes whether its owner is disabled and runs
 * a hook supplied by the test. In the modal suite that hook or the third tick ends the loop, and
 * the test then looks at the result, the owner, the destroyed window and what is left in the
 * queue. The main window must be set on the application beforehand, because the dialog takes it as
 * its owner.
 */
#include <functional>

#include "platform/base/Clock.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/WindowTest.h"

namespace {

// The confirmation's template, a dialog that closes itself on its third timer tick.
class CCountdownDialog : public CDialog {
public:
    explicit CCountdownDialog(CWnd* parent = nullptr) : CDialog(142, parent) {}
    std::function<void(CCountdownDialog&)> onInit;
    int ticks = 0;
    BOOL ownerDisabled = FALSE;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(1, 1000);
        // The owner can only be seen disabled from inside, since it is enabled again by the time
        // DoModal returns. Without an owner the flag stays FALSE.
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        ownerDisabled = owner != nullptr && !::IsWindowEnabled(owner);
        // The hook comes last, so a case that ends the dialog in it still has ownerDisabled
        // recorded. The first case passes nullptr, which makes an empty function that must not be
        // called.
        if (onInit) {
            onInit(*this);
        }
        return TRUE;
    }
    void OnTimer(UINT_PTR) override {
        if (++ticks == 3) {
            EndDialog(IDOK);
        }
    }
};

struct ModalCase {
    const char* name;
    std::function<void(CCountdownDialog&)> onInit;
    INT_PTR result;
    int ticks;
    bool quitAfter;  // the outer loop gets WM_QUIT
};

void PrintTo(const ModalCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalDialogTest : public WindowTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalDialogTest, NestedLoopRunsUntilTheDialogEnds) {
    const ModalCase& c = GetParam();
    CWinApp app("Dialog Test");
    CWnd frame;
    frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
    app.m_pMainWnd = &frame;
    // Another window keeps its timer running under the dialog.
    HWND other = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    SetTimer(other, 5, 700, nullptr);

    CCountdownDialog dialog;
    dialog.onInit = c.onInit;
    // Blocks until the dialog ends or a quit arrives. The other window's timer has to be served by
    // this nested loop.
    INT_PTR result = dialog.DoModal();
    app.m_pMainWnd = nullptr;

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.ticks, c.ticks);
    EXPECT_TRUE(dialog.ownerDisabled);
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    // Three ticks take 3000 ms, in which a 700 ms timer comes due at 700, 1400, 2100 and 2800, so
    // 3000 / 700 = 4 messages. Cases ended at once expect none.
    EXPECT_EQ(Log(other, {WM_TIMER}).size(), static_cast<std::size_t>(c.ticks * 1000 / 700));
    MSG msg;
    // After a quit DoModal returns -1, and WM_QUIT must still be there for the outer loop to end
    // as well.
    bool quit = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT;
    EXPECT_EQ(quit, c.quitAfter);
}

// The hooks that post a message leave it for the nested loop to handle, whereas EndDialog(7) is
// called while the dialog is still initialising.
INSTANTIATE_TEST_SUITE_P(
    Dialog, ModalDialogTest,
    ::testing::Values(
        ModalCase{"ended by its own timer", nullptr, IDOK, 3, false},
        ModalCase{"cancelled by a command",
                  [](CCountdownDialog& d) { d.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); },
                  IDCANCEL, 0, false},
        ModalCase{"closed", [](CCountdownDialog& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL, 0, false},
        ModalCase{"closed by its close box's command",
                  [](CCountdownDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL, 0, false},
        ModalCase{"ended before it shows", [](CCountdownDialog& d) { d.EndDialog(7); }, 7, 0, false},
        ModalCase{"left by a quit", [](CCountdownDialog&) { PostQuitMessage(4); }, -1, 0, true}));

class DialogTest : public WindowTest {};

TEST_F(DialogTest, ModelessDialogIsOwnedByTheMainWindowAndEndDialogOnlyHidesIt) {
    CWinApp app("Dialog Test");
    CWnd frame;
    frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
    app.m_pMainWnd = &frame;
    {
        // The inner block ends the dialog's life while its owner and the main window pointer are
        // still in place.
        CCountdownDialog dialog;
        dialog.onInit = [](CCountdownDialog&) {};
        ASSERT_TRUE(dialog.Create(142));
        HWND hwnd = dialog.GetSafeHwnd();
        EXPECT_EQ(GetParent(hwnd), frame.GetSafeHwnd());
        // A modeless dialog leaves its owner enabled.
        EXPECT_FALSE(dialog.ownerDisabled);
        dialog.ShowWindow(SW_SHOWNORMAL);
        EXPECT_EQ(GetActiveWindow(), hwnd);
        // Ending hides the window and hands activation back to the owner, but the window handle
        // stays valid.
        dialog.EndDialog(IDOK);
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_FALSE(IsWindowVisible(hwnd));
        EXPECT_EQ(GetActiveWindow(), frame.GetSafeHwnd());
    }
    app.m_pMainWnd = nullptr;
}

}  // namespace
