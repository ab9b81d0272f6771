/*
 * Drives a popup menu with simulated mouse and keyboard input and checks which command its owner
 * receives. TrackPopupMenu runs its own loop and returns only when the menu has ended, so input is
 * queued on the headless screen beforehand, or fed in by a timer handler that the loop dispatches.
 * The result is read back from the WM_COMMAND messages logged for the owner.
 */
#include <functional>
#include <optional>

#include "platform/base/Clock.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/wm/Menu.h"
#include "tests/support/WindowTest.h"

namespace {

CHeadlessScreen& Screen() {
    return CHeadlessScreen::Instance();
}

// The receiver menu of the word dialog: everybody, a separator, then two persons. Shown at
// (200, 100), its rows are 18 pixels high inside a one-pixel border, the separator 8.
class PopupMenuTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_owner = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400));
        m_menu = CreatePopupMenu();
        AppendMenu(m_menu, MF_STRING, 1000, "大家");
        AppendMenu(m_menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m_menu, MF_STRING, 1001, "张三");
        AppendMenu(m_menu, MF_STRING, 1002, "李四");
        Pump();
        ClearLog();
    }
    void TearDown() override {
        DestroyMenu(m_menu);
        WindowTest::TearDown();
    }
    // Takes y from the first row's top: 101 is the menu's top at 100 plus the border. The rows
    // span 0-17, the separator 18-25, then 26-43 and 44-61, so Row(30) hits 1001 and Row(48) hits
    // 1002.
    static POINT Row(int y) { return POINT{240, 101 + y}; }

    // Shows the menu and answers the id it gave the owner, if any.
    std::optional<WORD> Track() {
        // Succeeds for a cancelled menu too; the choice is told only by WM_COMMAND.
        EXPECT_TRUE(TrackPopupMenu(m_menu, TPM_LEFTALIGN, 200, 100, 0, m_owner, nullptr));
        Pump();
        std::optional<WORD> chosen;
        for (const LoggedMessage& m : Log(m_owner, {WM_COMMAND})) {
            // Fails if the owner was given more than one command. The log is not cleared here, so
            // a caller that tracks repeatedly must do it.
            EXPECT_FALSE(chosen.has_value());
            chosen = LOWORD(m.wParam);
        }
        return chosen;
    }

    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(PopupMenuTest, AChoiceReachesTheOwnerAndEverythingElseCancels) {
    struct Case {
        const char* name;
        std::function<void()> input;
        std::optional<WORD> chosen;
    } cases[] = {
        {"a click on an item",
         [] {
             Screen().Press(Row(30));
             Screen().Release(Row(30));
         },
         1001},
        {"a press dragged to another item",
         [] {
             Screen().Press(Row(5));
             Screen().MoveMouse(Row(48));
             Screen().Release(Row(48));
         },
         1002},
        {"down, down and Enter pass over the separator",
         [] {
             Screen().PressKey(VK_DOWN);
             Screen().PressKey(VK_DOWN);
             Screen().PressKey(VK_RETURN);
         },
         1001},
        {"up from nothing is the last item",
         [] {
             Screen().PressKey(VK_UP);
             Screen().PressKey(VK_RETURN);
         },
         1002},
        {"Escape",
         [] {
             Screen().PressKey(VK_DOWN);
             Screen().PressKey(VK_ESCAPE);
         },
         std::nullopt},
        {"a press outside",
         [] {
             Screen().Press(POINT{100, 300});
             Screen().Release(POINT{100, 300});
         },
         std::nullopt},
        {"a release outside and one on the separator choose nothing",
         [] {
             // This point is the corner pixel of the border, so it belongs to no row. Neither
             // release ends the menu, which is why Escape has to follow.
             Screen().Release(POINT{200, 100});
             Screen().Release(Row(21));
             Screen().PressKey(VK_ESCAPE);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        ClearLog();
        // Queued before the menu exists; Track then consumes it.
        c.input();
        EXPECT_EQ(Track(), c.chosen) << c.name;
        // The press that ended the menu is its own, not the window's beneath.
        EXPECT_TRUE(Log(m_owner, {WM_LBUTTONDOWN}).empty()) << c.name;
        // The menu must give the mouse back however it ended.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

// The timer belongs to another, hidden window. Its third tick presses Escape, without which the
// menu's loop would not end, and removes the timer so that the count stays at 3.
TEST_F(PopupMenuTest, TimersKeepRunningWhileTheMenuShows) {
    HWND other = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    int ticks = 0;
    Handle(other, WM_TIMER, [&ticks](HWND hwnd, UINT, WPARAM, LPARAM) {
        if (++ticks == 3) {
            KillTimer(hwnd, 1);
            Screen().PressKey(VK_ESCAPE);
        }
        return 0;
    });
    SetTimer(other, 1, 250, nullptr);
    EXPECT_EQ(Track(), std::nullopt);
    EXPECT_EQ(ticks, 3);
}

TEST_F(PopupMenuTest, MenusAreCheckedHandles) {
    // The separator counts as an item.
    EXPECT_EQ(GetMenuItemCount(m_menu), 4);
    HMENU empty = CreatePopupMenu();
    // A live menu without items is refused, just as the destroyed one is below.
    EXPECT_FALSE(TrackPopupMenu(empty, 0, 0, 0, 0, m_owner, nullptr));
    EXPECT_TRUE(DestroyMenu(empty));
    EXPECT_FALSE(IsMenu(empty));
    EXPECT_FALSE(AppendMenu(empty, MF_STRING, 1, "x"));
    EXPECT_FALSE(TrackPopupMenu(empty, 0, 0, 0, 0, m_owner, nullptr));
    EXPECT_EQ(GetMenuItemCount(empty), -1);
}

}  // namespace
