/*
 * Checks the order of messages and the validity of handles as windows are created and destroyed,
 * and the registration of window classes. The fixture logs the messages each window receives, and
 * the tests compare filtered parts of that log with an expected order. Handlers set for a single
 * message let a test act from inside creation or destruction, where the window is half made or
 * half gone.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"

namespace {

class WindowLifeTest : public WindowTest {};

TEST_F(WindowLifeTest, CreationSendsItsMessagesInOrder) {
    HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(10, 10, 110, 90));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Kinds(w, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW}));
    // Creation must send WM_SIZE exactly once, with the client width in the low word and the
    // height in the high word. The client rectangle starts at (0, 0), so its right and bottom are
    // those same numbers.
    auto size = Log(w, {WM_SIZE});
    ASSERT_EQ(size.size(), 1u);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(size[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(size[0].lParam), client.right);
    EXPECT_EQ(HIWORD(size[0].lParam), client.bottom);
}

TEST_F(WindowLifeTest, CreateAnsweringMinusOneFailsAndDestroysTheWindow) {
    // The hook lambda captures nothing, so what it needs sits in statics. They outlive the test
    // and are therefore set anew on each run.
    static WindowLifeTest* self;
    static HWND created;
    self = this;
    created = nullptr;
    // MakeWindow returns after WM_CREATE has been answered, too late to set a handler for it. The
    // hook gets the handle early enough, and also keeps it for the checks, since MakeWindow itself
    // returns null here.
    WindowCreateHook previous = SetWindowCreateHook([](HWND h) {
        created = h;
        self->Handle(h, WM_CREATE, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{-1}; });
    });
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10));
    // Put back before the first check, so that a failed ASSERT cannot leave the hook in place for
    // later tests.
    SetWindowCreateHook(previous);
    EXPECT_EQ(w, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(IsWindow(created));
    // WM_SIZE and WM_SHOWWINDOW are in the filter to show that they are not sent after the
    // refusal, while both destroy messages still are.
    EXPECT_EQ(Kinds(created, {WM_CREATE, WM_SIZE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowLifeTest, DestroyingAWindowDestroysItsChildrenAndOwnedWindows) {
    HWND top = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100));
    HWND child = MakeWindow(WS_CHILD, CRect(0, 0, 50, 50), top, 1);
    HWND grandchild = MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), child, 2);
    HWND owned = MakeWindow(WS_POPUP, CRect(0, 0, 30, 30), child);  // owned by child's top-level
    HWND other = MakeWindow(WS_POPUP, CRect(0, 0, 30, 30));
    ASSERT_EQ(GetParent(owned), top);
    // Drops the messages of creation, so the sequence below holds those of the destruction alone.
    ClearLog();

    ASSERT_TRUE(DestroyWindow(top));

    for (HWND h : {top, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(h));
    }
    EXPECT_TRUE(IsWindow(other));
    // Owned first; a parent's WM_DESTROY before its children's, WM_NCDESTROY after theirs.
    std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},     {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(Sequence({WM_DESTROY, WM_NCDESTROY}), expected);
}

TEST_F(WindowLifeTest, WindowStaysUsableDuringItsDestroyMessage) {
    HWND top = MakeWindow(WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0, 0, kClass, "title");
    HWND child = MakeWindow(WS_CHILD, CRect(0, 0, 50, 50), top, 7);
    // Shows that the handler ran; without it the test would pass even if WM_DESTROY never came.
    bool checked = false;
    Handle(top, WM_DESTROY, [&](HWND h, UINT, WPARAM, LPARAM) {
        char text[16];
        EXPECT_TRUE(IsWindow(h));
        EXPECT_EQ(GetWindowText(h, text, sizeof text), 5);
        EXPECT_EQ(GetDlgItem(h, 7), child);  // children are still there
        EXPECT_FALSE(DestroyWindow(h));      // no second destruction from inside
        checked = true;
        return LRESULT{0};
    });
    DestroyWindow(top);
    EXPECT_TRUE(checked);
}

TEST_F(WindowLifeTest, WindowDestroyedDeepInsideItsHandlersIsFinishedWhenTheOutermostReturns) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    // Three calls are nested here: this handler sends WM_USER + 1, whose handler destroys the
    // window, and both then go on running for a window that is no longer valid. The log must read
    // WM_DESTROY, mark 2 from the inner handler, mark 1 from the outer one, and WM_NCDESTROY last,
    // once neither handler is using the window any more.
    Handle(w, WM_USER, [&](HWND h, UINT, WPARAM, LPARAM) {
        SendMessage(h, WM_USER + 1, 0, 0);
        EXPECT_FALSE(IsWindow(h));
        Mark(h, 1);
        return LRESULT{0};
    });
    Handle(w, WM_USER + 1, [&](HWND h, UINT, WPARAM, LPARAM) {
        DestroyWindow(h);
        Mark(h, 2);
        return LRESULT{0};
    });
    SendMessage(w, WM_USER, 0, 0);
    auto log = Log(w, {WM_DESTROY, kMark, WM_NCDESTROY});
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(log[1].wParam, 2u);
    EXPECT_EQ(log[2].wParam, 1u);
    EXPECT_EQ(log[3].message, static_cast<UINT>(WM_NCDESTROY));
}

TEST_F(WindowLifeTest, CreationFailsForUnknownClassOrParent) {
    HWND parent = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND gone = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    DestroyWindow(gone);
    EXPECT_EQ(MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, "NoSuchClass"), nullptr);
    EXPECT_EQ(MakeWindow(WS_CHILD, CRect(0, 0, 10, 10)), nullptr);
    EXPECT_EQ(MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), gone), nullptr);
    // The counterpart to the failures above: the same call with a live parent succeeds, so it was
    // the parent that made them fail.
    EXPECT_NE(MakeWindow(WS_CHILD, CRect(0, 0, 10, 10), parent), nullptr);
}

TEST_F(WindowLifeTest, ClassRegistersOnceAndIsFoundWithoutCase) {
    // Classes stay registered for the process's life: a name of its own for each run.
    static int run = 0;
    const std::string name = "LifeTestClass" + std::to_string(++run);
    std::string lower = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name.c_str();
    EXPECT_NE(RegisterClass(&wc), 0);
    // A second registration of the same name is refused with 0 and leaves the first one in force,
    // as the lookup below confirms.
    EXPECT_EQ(RegisterClass(&wc), 0);
    WNDCLASS found{};
    ASSERT_TRUE(GetClassInfo(nullptr, lower.c_str(), &found));
    EXPECT_EQ(found.style, wc.style);
    EXPECT_EQ(found.lpfnWndProc, &DefWindowProc);
    // The lookup used the lower-case name, yet the class reports the spelling it was registered
    // with. Comparing as strings tests the text and not the pointer.
    EXPECT_EQ(std::string(found.lpszClassName), name);
    EXPECT_FALSE(GetClassInfo(nullptr, "OtherClass", &found));
}

}  // namespace
