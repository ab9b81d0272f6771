/*
 * Checks how window regions decide which window the mouse finds, using a stack of three windows
 * built anew for each test. SetUp puts a round dialog over a larger desk and a cut-down child
 * inside the dialog; the tests then change or probe that stack through WindowFromPoint. Points are
 * screen coordinates while a region counts from its own window's corner, so the dialog's offset of
 * 20 has to be added when reading the numbers.
 */
#include "platform/gdi/Gdi.h"
#include "tests/support/WindowTest.h"

namespace {

class WindowRegionTest : public WindowTest {
public:
    // A desk under a round dialog at (20, 20, 80, 80) whose child (0, 0, 30, 30) keeps only its
    // bottom-right quarter.
    void SetUp() override {
        WindowTest::SetUp();
        desk = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
        dialog = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(20, 20, 80, 80));
        child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), dialog, 1);
        ASSERT_NE(SetWindowRgn(dialog, CreateRoundRectRgn(0, 0, 60, 60, 30, 30), TRUE), 0);
        // On screen the child covers 20 to 50 on both axes and keeps 35 to 50.
        ASSERT_NE(SetWindowRgn(child, CreateRectRgn(15, 15, 30, 30), TRUE), 0);
        Pump();
    }
    HWND desk = nullptr;
    HWND dialog = nullptr;
    HWND child = nullptr;
};

TEST_F(WindowRegionTest, TheMouseFindsAWindowOnlyInsideItsRegion) {
    struct Case {
        const char* where;
        POINT point;
        HWND WindowRegionTest::*expected;
    } cases[] = {
        {"the dialog's middle", {50, 50}, &WindowRegionTest::dialog},
        {"a corner cut off the dialog", {21, 78}, &WindowRegionTest::desk},
        {"the child's kept quarter", {40, 40}, &WindowRegionTest::child},
        {"the child's cut part, inside the dialog's shape", {30, 33}, &WindowRegionTest::dialog},
        {"the child's cut part where the dialog is cut too", {21, 21}, &WindowRegionTest::desk},
        {"outside every window", {150, 150}, nullptr},
    };
    for (const Case& c : cases) {
        // A null member pointer stands for no window; the others are read through this object,
        // whose handles SetUp has filled.
        HWND expected = c.expected != nullptr ? this->*c.expected : nullptr;
        EXPECT_EQ(WindowFromPoint(c.point), expected) << c.where;
    }
}

TEST_F(WindowRegionTest, ANullRegionGivesTheWholeRectangleBack) {
    ASSERT_NE(SetWindowRgn(dialog, nullptr, TRUE), 0);
    EXPECT_EQ(WindowFromPoint(POINT{21, 78}), dialog);
}

TEST_F(WindowRegionTest, TheWindowTakesTheRegionOver) {
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    // Even without a redraw the region must count at once: it keeps 20 to 30 on screen, so (25,
    // 25) hits the dialog and (50, 50) falls through to the desk.
    ASSERT_NE(SetWindowRgn(dialog, region, FALSE), 0);
    // The handle is the window's now: the caller can no longer use or delete it.
    EXPECT_EQ(GetObjectType(region), 0u);
    EXPECT_FALSE(DeleteObject(region));
    EXPECT_EQ(WindowFromPoint(POINT{25, 25}), dialog);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), desk);
}

TEST_F(WindowRegionTest, ABadRegionOrWindowChangesNothing) {
    HRGN stale = CreateRectRgn(0, 0, 10, 10);
    DeleteObject(stale);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(SetWindowRgn(dialog, stale, TRUE), 0);
    EXPECT_EQ(SetWindowRgn(dialog, reinterpret_cast<HRGN>(brush), TRUE), 0);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x7FFF0001)), region, TRUE), 0);
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));  // still the caller's
    // The cut corner still falls to the desk, so the round region from SetUp outlived the failed
    // calls.
    EXPECT_EQ(WindowFromPoint(POINT{21, 78}), desk);
    DeleteObject(brush);
    DeleteObject(region);
}

}  // namespace
