/*
 * Exercises the message loop itself: posts and quits from other threads, peeking, watched file
 * descriptors, the idle handler and nested sends. Most tests take messages one at a time with
 * GetMessage or PeekMessage to see exactly what each call returns, while the descriptor tests let
 * Pump dispatch. Watches and the idle handler are registered with the CMessageLoop singleton and
 * call back into the test's local variables, so they are removed before those go away.
 */
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/ThreadId.h"
#include "platform/wm/MessageLoop.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr UINT kPing = WM_USER + 7;

class MessageLoopTest : public WindowTest {};

TEST_F(MessageLoopTest, PostFromAnotherThreadWakesABlockedLoop) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    std::atomic<bool> posted{false};
    std::thread poster([&] { posted = PostMessage(w, kPing, 42, 7) != FALSE; });
    // No timer is pending, so GetMessage blocks in poll until the post arrives.
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // GetMessage can return before PostMessage has returned on the other thread, so the result may
    // be read only after the join.
    poster.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.message, kPing);
    EXPECT_EQ(msg.wParam, 42u);
    EXPECT_EQ(msg.lParam, 7);
}

TEST_F(MessageLoopTest, QuitPostedToTheUiThreadFromAnotherThreadEndsGetMessage) {
    std::thread poster([] { PostThreadMessage(CMessageLoop::UiThreadId(), WM_QUIT, 3, 0); });
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // The next number belongs to no message loop, so the post is refused.
    EXPECT_FALSE(PostThreadMessage(CMessageLoop::UiThreadId() + 1, WM_QUIT, 0, 0));
}

TEST_F(MessageLoopTest, UiThreadIsTheMainThread) {
    EXPECT_EQ(GetCurrentThreadId(), CMessageLoop::UiThreadId());
    DWORD other = 0;
    // The join makes the plain variable safe to read: the write is finished before the comparison.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, CMessageLoop::UiThreadId());
}

TEST_F(MessageLoopTest, QuitComesAfterTheMessagesPostedBeforeIt) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    PostMessage(w, kPing, 1, 0);
    // Quit is held back until no posted message is left, so even the one posted after it is
    // delivered first. The takes give 1, 2 and then the exit code 5.
    PostQuitMessage(5);
    PostMessage(w, kPing, 2, 0);
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 5u);
    // The quit was used up by the GetMessage that returned FALSE; it does not linger in the queue.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoopTest, PeekWithoutRemovingLeavesTheMessage) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    PostMessage(w, kPing, 9, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

class Pipe {
public:
    // ASSERT macros return from the enclosing function, which a constructor does not allow, hence
    // EXPECT here and in Take, which has to return a value.
    Pipe() { EXPECT_EQ(pipe(m_fds), 0); }
    ~Pipe() {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    int Read() const { return m_fds[0]; }
    void Put(char c) { ASSERT_EQ(write(m_fds[1], &c, 1), 1); }
    char Take() {
        char c = 0;
        EXPECT_EQ(read(m_fds[0], &c, 1), 1);
        return c;
    }

private:
    int m_fds[2];
};

TEST_F(MessageLoopTest, WatchedDescriptorRunsItsHandlerFromTheLoopInTurnWithPosts) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    Pipe pipe;
    std::string seen;
    // The handler takes one byte per call. A byte left in the pipe would keep it readable and
    // bring the handler back.
    int id = CMessageLoop::Instance().Watch(pipe.Read(), POLLIN, [&](short revents) {
        EXPECT_TRUE(revents & POLLIN);
        seen += pipe.Take();
    });
    Handle(w, kPing, [&](HWND, UINT, WPARAM wParam, LPARAM) {
        seen += static_cast<char>(wParam);
        return LRESULT{0};
    });
    PostMessage(w, kPing, '1', 0);
    pipe.Put('x');
    Pump();
    PostMessage(w, kPing, '2', 0);
    Pump();
    // The 'y' written after this stays unread, so it must not appear in the text.
    CMessageLoop::Instance().Unwatch(id);
    pipe.Put('y');
    Pump();
    // The descriptor found ready is queued behind what was posted before the loop looked.
    EXPECT_EQ(seen, "1x2");
}

TEST_F(MessageLoopTest, DescriptorHandlerIsNotReenteredByItsOwnNestedLoop) {
    Pipe pipe;
    int runs = 0;
    int nested = 0;
    CMessageLoop& loop = CMessageLoop::Instance();
    int id = loop.Watch(pipe.Read(), POLLIN, [&](short) {
        ++runs;
        ++nested;
        EXPECT_EQ(nested, 1);
        // Still readable while the handler holds a loop of its own.
        MSG msg;
        // The byte is still unread here, so poll would report the descriptor again. The watch has
        // to stay silent while its handler runs, or this loop would call the handler from within
        // itself.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
        pipe.Take();
        --nested;
    });
    pipe.Put('a');
    Pump();
    EXPECT_EQ(runs, 1);
    loop.Unwatch(id);
}

TEST_F(MessageLoopTest, HandlerMayRemoveItsOwnWatch) {
    Pipe pipe;
    int runs = 0;
    CMessageLoop& loop = CMessageLoop::Instance();
    // Declared ahead of the call because the lambda refers to it; the handler runs only later,
    // from the loop, when the number has been stored.
    int id = 0;
    id = loop.Watch(pipe.Read(), POLLIN, [&](short) {
        ++runs;
        // The byte is left in the pipe on purpose: the descriptor stays readable, so a watch that
        // survived would run again in the second Pump.
        loop.Unwatch(id);
    });
    pipe.Put('a');
    Pump();
    Pump();
    EXPECT_EQ(runs, 1);
}

TEST_F(MessageLoopTest, TheIdleTurnComesWhenTheLoopRunsDryAndWhatItGivesIsDeliveredAtOnce) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    CMessageLoop& loop = CMessageLoop::Instance();
    // Takes the handler out even when a failed ASSERT leaves the test early, since it refers to
    // local variables.
    struct Removal {
        ~Removal() { CMessageLoop::Instance().SetIdleHandler({}); }
    } removal;
    std::vector<int> turns;  // how many messages were waiting at each idle turn
    int waiting = 0;
    loop.SetIdleHandler([&] {
        turns.push_back(waiting);
        // Odd turns post their own number and return 0; even turns post nothing and return -1,
        // which lets the loop report that it is empty. The third turn therefore supplies the 3
        // taken by GetMessage below.
        if (turns.size() % 2 == 1) {
            PostMessage(w, kPing, turns.size(), 0);
            ++waiting;
            return 0;  // something to deliver: the loop goes on
        }
        return -1;
    });
    PostMessage(w, kPing, 0, 0);
    ++waiting;
    MSG msg{};
    std::vector<WPARAM> taken;
    // Three tries are enough: two messages and one empty answer. The limit stops the test from
    // running on if the idle handler kept feeding the loop.
    for (int i = 0; i < 3 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        taken.push_back(msg.wParam);
        --waiting;
    }
    // The posted message first; then the handler's, within the same PeekMessage; then nothing.
    EXPECT_EQ(taken, (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(turns, (std::vector<int>{0, 0}));
    // A blocking take gets what the idle turn gives instead of waiting.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    --waiting;
    EXPECT_EQ(msg.wParam, 3u);
    loop.SetIdleHandler({});
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(turns.size(), 3u) << "no turn once the handler is gone";
}

TEST_F(MessageLoopTest, SendMessageCallsTheProcedureAtOnceAndReentrantly) {
    HWND a = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    HWND b = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    // Sending 2 goes a(2), b(2), a(1), b(1), a(0). On the way back the results are 1, 11, 12, 22
    // and 23, which works only if every send runs the procedure at once, inside the one before it.
    Handle(a, kPing, [&](HWND, UINT, WPARAM wParam, LPARAM) {
        return wParam == 0 ? LRESULT{1} : SendMessage(b, kPing, wParam, 0) + 1;
    });
    Handle(b, kPing,
           [&](HWND, UINT, WPARAM wParam, LPARAM) { return SendMessage(a, kPing, wParam - 1, 0) + 10; });
    EXPECT_EQ(SendMessage(a, kPing, 2, 0), 1 + 10 + 1 + 10 + 1);
}

}  // namespace
