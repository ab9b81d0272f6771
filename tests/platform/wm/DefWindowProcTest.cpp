/*
 * Checks what windows do with messages their own code leaves unanswered: closing, wheel, painting,
 * erasing, text and icons. The tests make windows through the WindowTest fixture, send or post a
 * message, run the queue with Pump where it was posted, and look at the result or the fixture's
 * message log.
 */
#include <cstdint>

#include "tests/support/WindowTest.h"

namespace {

class DefWindowProcTest : public WindowTest {};

TEST_F(DefWindowProcTest, CloseDestroysTheWindow) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    PostMessage(w, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(DefWindowProcTest, WheelIsPassedUpToTheParent) {
    HWND top = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100));
    HWND child = MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), top, 1);
    Handle(top, WM_MOUSEWHEEL, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{77}; });
    EXPECT_EQ(SendMessage(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 77);
    EXPECT_EQ(SendMessage(top, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 77);
    // One message passed up from the child and one sent to the parent itself.
    EXPECT_EQ(Log(top, {WM_MOUSEWHEEL}).size(), 2u);
}

TEST_F(DefWindowProcTest, UnhandledPaintIsValidated) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    Pump();
    ClearLog();
    InvalidateRect(w, nullptr, TRUE);
    // A region left invalid would bring WM_PAINT again, so a single message shows that the default
    // cleared it.
    EXPECT_EQ(Pump(), 1);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

TEST_F(DefWindowProcTest, EraseAnswersWhetherTheClassHasABrush) {
    WNDCLASS wc{};
    // The default procedure serves the class directly, so the brush alone decides the answer.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BrushedTestClass";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(16));
    RegisterClass(&wc);
    HWND brushed = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, "BrushedTestClass");
    HWND plain = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    EXPECT_EQ(SendMessage(brushed, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(SendMessage(plain, WM_ERASEBKGND, 0, 0), 0);
}

TEST_F(DefWindowProcTest, TextAndIconsAreKeptByTheDefault) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, kClass, "old");
    EXPECT_TRUE(SetWindowText(w, "五子棋"));
    char text[32];
    // The length counts bytes: three characters of two bytes each.
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 6);
    EXPECT_STREQ(text, "五子棋");
    // Made-up handle values; they are only stored and compared, never drawn.
    auto big = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x1234));
    auto small = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x5678));
    // Setting an icon answers with the one before it, here none.
    EXPECT_EQ(SendMessage(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    SendMessage(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    EXPECT_EQ(SendMessage(w, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessage(w, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
}

TEST_F(DefWindowProcTest, UserMessagesCarryPointerSizedParameters) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    int record = 0;
    WPARAM pointer = reinterpret_cast<WPARAM>(&record);
    // Needs more than 32 bits, so a cut on the way through the queue would show.
    LPARAM wide = static_cast<LPARAM>(0x123456789ABCDEF0ull);
    constexpr UINT kGameMessage = WM_USER + 199;
    PostMessage(w, kGameMessage, pointer, wide);
    Pump();
    auto log = Log(w, {kGameMessage});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].wParam, pointer);
    EXPECT_EQ(log[0].lParam, wide);
}

}  // namespace
