/*
 * Runs the message loop through a table of scripts and checks the order in which it delivers. Each
 * case gets two fresh visible windows; its script posts messages, sets timers, queues input or
 * installs handlers, and Pump then delivers the result. The log, narrowed to the message kinds the
 * case names, is turned into pairs of window letter and message and compared as a whole, so a
 * missing, extra or misplaced message fails.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/wm/InputManager.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr UINT kOne = WM_USER + 1;
constexpr UINT kTwo = WM_USER + 2;
constexpr UINT kThree = WM_USER + 3;

// What a script gets to work with; the fixture pointer lets it install handlers and put marks in
// the log.
struct Env {
    WindowTest* t;
    HWND a;
    HWND b;
};

struct ContractCase {
    const char* name;
    std::function<void(Env&)> script;
    std::vector<UINT> kinds;                      // what the expectation looks at
    std::vector<std::pair<char, UINT>> expected;  // 'a' or 'b' and the message
};

void PrintTo(const ContractCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopContractTest : public WindowTest, public ::testing::WithParamInterface<ContractCase> {};

TEST_P(LoopContractTest, DeliversInTheContractsOrder) {
    const ContractCase& c = GetParam();
    Env env{this, MakeWindow(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100)),
            MakeWindow(WS_POPUP | WS_VISIBLE, CRect(200, 0, 300, 100))};
    ASSERT_NE(env.a, nullptr);
    ASSERT_NE(env.b, nullptr);
    // Showing the windows causes messages of its own, such as paints, which would otherwise mix
    // with those of the script.
    Pump();
    ClearLog();

    c.script(env);
    Pump();

    std::vector<std::pair<char, UINT>> actual;
    for (auto [hwnd, message] : Sequence(c.kinds)) {
        // A window that is neither of the two becomes '?', which matches no expectation and so
        // fails the case visibly.
        actual.emplace_back(hwnd == env.a ? 'a' : hwnd == env.b ? 'b' : '?', message);
    }
    EXPECT_EQ(actual, c.expected);
}

const ContractCase kCases[] = {
    {"PostedMessagesKeepTheirOrderAcrossWindows",
     [](Env& e) {
         PostMessage(e.a, kOne, 0, 0);
         PostMessage(e.b, kTwo, 0, 0);
         PostMessage(e.a, kThree, 0, 0);
     },
     {kOne, kTwo, kThree},
     {{'a', kOne}, {'b', kTwo}, {'a', kThree}}},

    {"PostedComeBeforeInputInputBeforePaintPaintBeforeTimers",
     [](Env& e) {
         // The four sources are armed in the reverse of the expected order, so the result can only
         // come from their priority. The clock advance makes the timer due before the loop first
         // looks.
         SetTimer(e.b, 1, 50, nullptr);
         CClock::Advance(50);
         InvalidateRect(e.a, nullptr, FALSE);
         CInputManager::Instance().QueueMouseMove(POINT{10, 10});
         PostMessage(e.b, kOne, 0, 0);
     },
     {kOne, WM_MOUSEMOVE, WM_PAINT, WM_TIMER},
     {{'b', kOne}, {'a', WM_MOUSEMOVE}, {'a', WM_PAINT}, {'b', WM_TIMER}}},

    {"MessagesQueuedForADestroyedWindowAreDropped",
     [](Env& e) {
         PostMessage(e.a, kOne, 0, 0);
         PostMessage(e.b, kTwo, 0, 0);
         // Both posts are already queued at this point; the destroyed window's is discarded and
         // the other still arrives.
         DestroyWindow(e.a);
     },
     {kOne, kTwo},
     {{'b', kTwo}}},

    {"WindowDestroyedInItsOwnHandlerIsFinishedAfterTheHandlerReturns",
     [](Env& e) {
         e.t->Handle(e.a, kOne, [t = e.t](HWND h, UINT, WPARAM, LPARAM) {
             // WM_DESTROY arrives inside this call and the handle is dead when it returns, so the
             // mark carries 0. WM_NCDESTROY has to wait until the handler is off the stack.
             DestroyWindow(h);
             t->Mark(h, IsWindow(h));  // the handler still runs, its window already gone
             return LRESULT{0};
         });
         PostMessage(e.a, kOne, 0, 0);
     },
     {kOne, WM_DESTROY, WindowTest::kMark, WM_NCDESTROY},
     {{'a', kOne}, {'a', WM_DESTROY}, {'a', WindowTest::kMark}, {'a', WM_NCDESTROY}}},

    {"ModalLoopInAHandlerKeepsServingTimersAndPostsOfOtherWindows",
     [](Env& e) {
         // Shared ownership keeps the flag alive for both handlers, which run after the script has
         // returned.
         auto done = std::make_shared<bool>(false);
         e.t->Handle(e.a, kOne, [t = e.t, done](HWND h, UINT, WPARAM, LPARAM) {
             MSG msg;
             // The handler stays in this loop until the other window's timer has fired and the
             // message posted from it has set the flag. Its mark therefore comes last.
             while (!*done && GetMessage(&msg, nullptr, 0, 0)) {
                 TranslateMessage(&msg);
                 DispatchMessage(&msg);
             }
             t->Mark(h, 1);
             return LRESULT{0};
         });
         e.t->Handle(e.b, WM_TIMER, [](HWND h, UINT, WPARAM id, LPARAM) {
             // Without this the timer would be periodic and could fire again while the loop runs.
             KillTimer(h, id);
             PostMessage(h, kTwo, 0, 0);
             return LRESULT{0};
         });
         e.t->Handle(e.b, kTwo, [done](HWND, UINT, WPARAM, LPARAM) {
             *done = true;
             return LRESULT{0};
         });
         SetTimer(e.b, 5, 1000, nullptr);
         PostMessage(e.a, kOne, 0, 0);
     },
     {kOne, WM_TIMER, kTwo, WindowTest::kMark},
     {{'a', kOne}, {'b', WM_TIMER}, {'b', kTwo}, {'a', WindowTest::kMark}}},

    {"TimerKilledFromAnotherTimersHandlerDoesNotFire",
     [](Env& e) {
         // Both timers fall due at the same moment, and the first one's handler kills the second.
         // A timer that is due but not yet delivered must be dropped.
         SetTimer(e.a, 1, 100, nullptr);
         SetTimer(e.b, 2, 100, nullptr);
         e.t->Handle(e.a, WM_TIMER, [b = e.b](HWND, UINT, WPARAM, LPARAM) {
             KillTimer(b, 2);
             return LRESULT{0};
         });
         CClock::Advance(100);
     },
     {WM_TIMER},
     {{'a', WM_TIMER}}},
};

INSTANTIATE_TEST_SUITE_P(Loop, LoopContractTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContractCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
