/*
 * Checks what window handles look like and how long they stay valid. One test bounds their values,
 * one asks IsWindow about live, dead and invented handles, and the last reuses a destroyed
 * window's slot and shows that the old handle still reaches nothing. A handle is treated as a
 * number whose low 16 bits name the slot, with the rest setting apart successive windows in it.
 */
#include <cstdint>

#include "tests/support/WindowTest.h"

namespace {

class HandleTest : public WindowTest {};

std::uintptr_t Value(HWND h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

TEST_F(HandleTest, HandlesAreSmallNonZeroAndDistinct) {
    HWND a = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND b = MakeWindow(WS_CHILD, CRect(0, 0, 5, 5), a);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (HWND h : {a, b}) {
        EXPECT_GT(Value(h), 0u);
        EXPECT_LT(Value(h), 0x80000000u);
        // Fits the 32-bit fields and %d texts the system puts handles in.
        EXPECT_GT(static_cast<std::int32_t>(Value(h)), 0);
    }
}

TEST_F(HandleTest, IsWindowOnlyForLiveWindows) {
    HWND live = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND destroyed = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    ASSERT_TRUE(DestroyWindow(destroyed));
    struct Case {
        const char* what;
        HWND hwnd;
        BOOL expected;
    } cases[] = {
        {"live", live, TRUE},
        {"NULL", nullptr, FALSE},
        {"destroyed", destroyed, FALSE},
        {"never made", reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFF1234)), FALSE},
        {"above 2^31", reinterpret_cast<HWND>(Value(live) | 0x80000000u), FALSE},
        {"a marker", HWND_BOTTOM, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWindow(c.hwnd), c.expected) << c.what;
    }
}

TEST_F(HandleTest, StaleHandleOfReusedSlotReachesNothing) {
    HWND old = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    ASSERT_TRUE(DestroyWindow(old));
    // Windows come and go until the old slot is taken again, under a new generation.
    HWND fresh = nullptr;
    // The low 16 bits have 0x10000 different values, which bounds the search. Each miss is
    // destroyed at once, while the match stays alive for the checks below.
    for (int i = 0; i < 0x10000; ++i) {
        fresh = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        ASSERT_NE(fresh, nullptr);
        if ((Value(fresh) & 0xFFFF) == (Value(old) & 0xFFFF)) {
            break;
        }
        DestroyWindow(fresh);
    }
    ASSERT_EQ(Value(fresh) & 0xFFFF, Value(old) & 0xFFFF);
    EXPECT_NE(fresh, old);

    ClearLog();
    EXPECT_EQ(SendMessage(old, WM_USER, 1, 0), 0);
    EXPECT_FALSE(PostMessage(old, WM_USER, 2, 0));
    EXPECT_FALSE(SetWindowText(old, "x"));
    RECT r;
    EXPECT_FALSE(GetWindowRect(old, &r));
    EXPECT_FALSE(DestroyWindow(old));
    // The queue is run before the log is read, so a post that had wrongly reached the new window
    // would show up there.
    Pump();
    EXPECT_TRUE(Log(fresh, {WM_USER, WM_SETTEXT}).empty());
    EXPECT_TRUE(IsWindow(fresh));
}

}  // namespace
