/*
 * Handles one message at a time and tests the condition again after each, so the loop stops as
 * soon as it holds; idle work gets its turn only when no message is pending.
 */
#include "tests/support/LoopRunner.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <thread>

#include "platform/wm/Window.h"

namespace {

// Generous: proxies are separate processes, and the sanitizer builds run many tests at once.
constexpr std::int64_t kGuardMs = 30000;

}  // namespace

std::int64_t RealMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool RunLoopUntil(const std::function<bool()>& done, const std::function<bool()>& whenIdle) {
    const std::int64_t guard = RealMs() + kGuardMs;
    MSG msg;
    while (!done()) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        if (whenIdle && whenIdle()) {
            continue;
        }
        if (RealMs() > guard) {
            ADD_FAILURE() << "the awaited condition did not come about";
            return false;
        }
        // Yields instead of sleeping, so sockets and other processes can move on while the loop
        // keeps polling.
        std::this_thread::yield();
    }
    return true;
}
