/*
 * Checks the CWnd wrapper: how window messages reach virtual handlers, and how the lives of object
 * and window are tied together. CRecordingWnd overrides the handlers and writes each call as a
 * string, so a test can send, post or cause messages and compare the whole sequence. Other small
 * subclasses refuse creation or delete themselves. Posted messages, timers and painting need Pump,
 * while sent messages and most direct calls act at once, and the expected sequences depend on
 * that.
 */
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/WindowTest.h"

namespace {

// Writes down what each handler received.
class CRecordingWnd : public CWnd {
public:
    std::vector<std::string> calls;

    // Each entry is the name and two numbers, with 0 for those left out, so a plain erase reads
    // "erase 0 0".
    void Add(const char* what, long a = 0, long b = 0) {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        Add("create", cs->cx, cs->cy);
        // The base's answer is passed on because it decides whether creation goes ahead; -1 would
        // refuse the window.
        return CWnd::OnCreate(cs);
    }
    void OnSize(UINT type, int cx, int cy) override {
        Add("size", cx, cy);
        CWnd::OnSize(type, cx, cy);
    }
    void OnTimer(UINT_PTR id) override { Add("timer", static_cast<long>(id)); }
    void OnLButtonDown(UINT flags, CPoint p) override {
        Add("down", p.x, p.y);
        (void)flags;
    }
    void OnLButtonDblClk(UINT, CPoint p) override { Add("double", p.x, p.y); }
    void OnMouseMove(UINT flags, CPoint p) override { Add("move", static_cast<long>(flags), p.y); }
    void OnPaint() override {
        // BeginPaint must be called even though nothing is drawn: it validates the window, without
        // which WM_PAINT would keep coming. It also asks for the background to be erased, which
        // puts "erase" before "paint".
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        Add("paint", ps.rcPaint.right, ps.rcPaint.bottom);
        ::EndPaint(m_hWnd, &ps);
    }
    BOOL OnEraseBkgnd(CDC*) override {
        Add("erase");
        // TRUE says the background is done, so the next BeginPaint does not ask for it again.
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        Add("command", LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Going through int keeps the sign of the unsigned code: 0xFFFFFFFE is written as -2.
        Add("notify", static_cast<long>(header->idFrom), static_cast<int>(header->code));
        *result = 5;
        return TRUE;
    }
    // The next window is recorded by its control id, or -1 when the focus goes to no window of
    // this kind.
    void OnKillFocus(CWnd* next) override { Add("killfocus", next != nullptr ? next->GetDlgCtrlID() : -1); }
    void OnCaptureChanged(CWnd*) override { Add("capturechanged"); }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) override {
        Add("copydata", static_cast<long>(data->dwData));
        return TRUE;
    }
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message is stored as its distance from WM_USER and the two parameters as their sum,
        // so 40 and 2 give 42.
        Add("user", static_cast<long>(message - WM_USER), static_cast<long>(wParam + lParam));
        return 9;
    }
    void OnMouseLeave() override { Add("leave"); }
};

class WndTest : public WindowTest {};

TEST_F(WndTest, MessagesReachTheVirtualHandlersDecoded) {
    CRecordingWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child;
    child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 7);
    Pump();
    // Creation and the first painting have been recorded by now and would otherwise lead the
    // expected list.
    parent.calls.clear();

    parent.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    parent.PostMessage(WM_COMMAND, MAKEWPARAM(1001, 0), 0);
    parent.SetTimer(3, 100);
    // Exactly one period of the timer, so it fires once; the two messages posted before it are
    // handled first.
    CClock::Advance(100);
    Pump();
    // Stopped here so that the later Pump cannot add another timer entry.
    parent.KillTimer(3);
    NMHDR header{child.GetSafeHwnd(), 7, 0xFFFFFFFEu};
    // The 5 that the handler stored in *result comes back as the return value of SendMessage.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 5);
    EXPECT_EQ(parent.SendMessage(WM_USER + 199, 40, 2), 9);
    COPYDATASTRUCT data{77, 0, nullptr};
    EXPECT_EQ(parent.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    child.SetFocus();
    // Only the parent records, so the focus going to the child gives "killfocus 7 0" and its
    // return adds nothing.
    parent.SetFocus();
    parent.SetCapture();
    ReleaseCapture();
    // The size is recorded before the painting, which waits for Pump and then covers the new 150
    // by 80.
    parent.SetWindowPos(nullptr, 0, 0, 150, 80, SWP_NOZORDER | SWP_NOMOVE);
    parent.Invalidate();
    Pump();

    EXPECT_EQ(parent.calls,
              (std::vector<std::string>{"down 12 34", "command 1001 0", "timer 3 0", "notify 7 -2",
                                        "user 199 42", "copydata 77 0", "killfocus 7 0", "capturechanged 0 0",
                                        "size 150 80", "erase 0 0", "paint 150 80"}));
}

TEST_F(WndTest, CreationCallsOnCreateThenOnSize) {
    CRecordingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(5, 5, 65, 45), nullptr, 0));
    // The rectangle from 5,5 to 65,45 is 60 by 40, and without a border the client area has that
    // same size.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"create 60 40", "size 60 40"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(w.GetSafeHwnd()), &w);
}

TEST_F(WndTest, CreatingAgainOnAnObjectWithAWindowMakesNothing) {
    CRecordingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(5, 5, 65, 45), nullptr, 0));
    const HWND first = w.GetSafeHwnd();
    w.calls.clear();

    EXPECT_FALSE(w.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.GetSafeHwnd(), first);
    EXPECT_TRUE(w.calls.empty());
    // The first window is on top with nothing below it, so the refused creation left no second
    // window behind.
    EXPECT_EQ(GetTopWindow(nullptr), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
}

TEST_F(WndTest, FocusLeavingIsToldWithTheNewWindow) {
    CWnd top;
    top.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
    CRecordingWnd a;
    CWnd b;
    a.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1);
    b.Create(nullptr, nullptr, WS_VISIBLE, CRect(20, 0, 30, 10), &top, 2);
    a.SetFocus();
    a.calls.clear();
    b.SetFocus();
    EXPECT_EQ(a.calls, (std::vector<std::string>{"killfocus 2 0"}));
}

TEST_F(WndTest, UnhandledMessagesGoToTheClassProcedure) {
    // Static because the lambda below must convert to a plain function pointer and so cannot
    // capture a local. It is set to 0 apart from its definition because a static keeps its value
    // if the test is run again.
    static int classCalls;
    classCalls = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 5) {
            ++classCalls;
            return 31;
        }
        return ::DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "WndTestOwnClass";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    ASSERT_TRUE(AfxRegisterClass(&wc));  // once is enough; again is fine

    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, "WndTestOwnClass", nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.SendMessage(WM_USER + 5), 31);
    EXPECT_EQ(classCalls, 1);
    // The window's own procedure is the framework's, so the 31 above shows that it passes
    // unhandled messages on to the procedure the class was registered with.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(w.GetSafeHwnd(), GWLP_WNDPROC)), &AfxWndProc);
    // The framework's default class and its frame and view class deliver double clicks.
    WNDCLASS found{};
    ASSERT_TRUE(GetClassInfo(nullptr, kAfxWndClass, &found));
    EXPECT_EQ(found.style & CS_DBLCLKS, CS_DBLCLKS);
    EXPECT_EQ(found.hbrBackground, nullptr);
    ASSERT_TRUE(GetClassInfo(nullptr, kAfxFrameOrViewClass, &found));
    EXPECT_EQ(found.style & CS_DBLCLKS, CS_DBLCLKS);
}

// Outside the object, because it is read after the object has been deleted.
bool g_deleted = false;

// Destroys itself from inside its own handler and deletes itself when its window is gone.
class CSelfClosing : public CWnd {
public:
    ~CSelfClosing() override { g_deleted = true; }
    int afterDestroy = 0;
    // Starts as true so that the check in PostNcDestroy fails if that runs before the handler has
    // got past DestroyWindow.
    bool deletedInHandler = true;

protected:
    void OnLButtonDown(UINT, CPoint) override {
        DestroyWindow();
        // The object must outlive its handler.
        deletedInHandler = g_deleted;
        // Writes to a member after the window is gone, which is valid only because PostNcDestroy
        // is held back until the handler returns.
        afterDestroy = 1;
        ::PostMessage(GetSafeHwnd(), WM_USER, 0, 0);  // the window is gone: not posted
    }
    void PostNcDestroy() override {
        EXPECT_FALSE(deletedInHandler);
        // Requires the object to come from new and nobody else to delete it.
        delete this;
    }
};

TEST_F(WndTest, WindowClosedInItsOwnHandlerIsDeletedAfterTheHandler) {
    g_deleted = false;
    auto* w = new CSelfClosing;
    ASSERT_TRUE(w->CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    HWND hwnd = w->GetSafeHwnd();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    // Deletion is put off only to the end of the handler, so it is complete when SendMessage
    // returns, with no Pump.
    EXPECT_TRUE(g_deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WndTest, DeletingTheObjectDestroysItsWindow) {
    auto* w = new CWnd;
    w->CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    HWND hwnd = w->GetSafeHwnd();
    EXPECT_TRUE(IsWindow(hwnd));
    delete w;
    EXPECT_FALSE(IsWindow(hwnd));
    CWnd never;
    EXPECT_EQ(never.GetSafeHwnd(), nullptr);
}

TEST_F(WndTest, WindowsWithoutAnObjectGetAStandInThatLeavesThemAlone) {
    HWND raw = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, 0, kClass, "raw");
    CWnd* standIn = CWnd::FromHandle(raw);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(CWnd::FromHandle(raw), standIn);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    CString text;
    standIn->GetWindowText(text);
    EXPECT_EQ(text, "raw");
    DestroyWindow(raw);
    EXPECT_EQ(CWnd::FromHandle(raw), nullptr);
}

class CFailingWnd : public CWnd {
protected:
    // -1 from OnCreate makes the creation fail, as the test below expects.
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

TEST_F(WndTest, CreateFailsWhenOnCreateRefuses) {
    CFailingWnd w;
    EXPECT_FALSE(w.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.GetSafeHwnd(), nullptr);
    // The half-made window must be destroyed as well, not just left off the object.
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(WndTest, MemberCallsActOnTheirWindow) {
    CWnd top;
    top.CreateEx(0, nullptr, "top", WS_POPUP | WS_BORDER, CRect(100, 100, 300, 200), nullptr, 0);
    CWnd child;
    child.Create(nullptr, nullptr, 0, CRect(10, 10, 30, 20), &top, 5);
    EXPECT_EQ(top.GetDlgItem(5), &child);
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(child.GetDlgCtrlID(), 5);
    EXPECT_TRUE(child.ModifyStyle(0, WS_VISIBLE));
    // ModifyStyle tells whether anything changed, and the bit is already set the second time.
    EXPECT_FALSE(child.ModifyStyle(0, WS_VISIBLE));
    top.ModifyStyleEx(0, WS_EX_LAYERED);
    EXPECT_EQ(top.GetExStyle() & WS_EX_LAYERED, WS_EX_LAYERED);
    CRect r(0, 0, 20, 10);
    child.ClientToScreen(&r);
    // The top window's corner at 100 plus its border of 1 plus the child's offset of 10 gives 111;
    // the size of 20 by 10 is kept.
    EXPECT_EQ(r, CRect(111, 111, 131, 121));
    top.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 10, 30, 20));
    top.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top.GetExStyle() & WS_EX_TOPMOST, WS_EX_TOPMOST);
    auto icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x4321));
    top.SetIcon(icon, TRUE);
    EXPECT_EQ(top.GetIcon(TRUE), icon);
    // The large and the small icon are separate: setting one leaves the other empty.
    EXPECT_EQ(top.GetIcon(FALSE), nullptr);
}

}  // namespace
