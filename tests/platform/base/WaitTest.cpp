/*
 * Checks waits on events, timers and threads, along with the calls that create, signal and refuse
 * them. The threaded tests share one pattern: start a waiter, let AwaitBlockedWaiters confirm that
 * it is blocked, then signal the object or advance the manual clock, and join before reading the
 * result. Handles made through the fixture's helpers are closed in TearDown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Event.h"
#include "platform/base/LastError.h"
#include "platform/base/Thread.h"
#include "platform/base/ThreadId.h"
#include "platform/base/WaitableTimer.h"

namespace {

// Every wait here runs on manual time: a timeout or a timer ends only when the test advances the
// clock, and only once the waiter is known to be blocked.
class WaitTest : public ::testing::Test {
protected:
    void SetUp() override { CClock::UseManual(1000); }
    // The handles are closed while the clock is still manual, so no timer kept by a test lives on
    // into real time.
    void TearDown() override {
        for (HANDLE h : m_handles) {
            CloseHandle(h);
        }
        CClock::UseReal();
    }
    // Registers a handle for TearDown to close and passes it on, so it can wrap a creating call. A
    // handle that a test closes itself must not go through here, or it would be closed twice.
    HANDLE Keep(HANDLE h) {
        EXPECT_NE(h, nullptr);
        m_handles.push_back(h);
        return h;
    }
    HANDLE Event(bool manual, bool signalled = false) {
        return Keep(CreateEvent(nullptr, manual ? TRUE : FALSE, signalled ? TRUE : FALSE, nullptr));
    }
    // Makes a manual-reset timer that is already running. A negative due time counts from now in
    // units of 100 ns, so 100 * kMs is -1,000,000 and means 100 ms; the period of 0 makes it
    // signal once.
    HANDLE Timer(LONGLONG dueIn100ns) {
        HANDLE timer = Keep(CreateWaitableTimer(nullptr, TRUE, nullptr));
        LARGE_INTEGER due{dueIn100ns};
        EXPECT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
        return timer;
    }

    std::vector<HANDLE> m_handles;
};

constexpr LONGLONG kMs = -10000;  // one millisecond from now, in the timers' units

TEST_F(WaitTest, AnEventSetFromAnotherThreadEndsTheWaitAndKeepsOrGivesUpItsSignal) {
    for (bool manual : {true, false}) {
        HANDLE event = Event(manual);
        // Starts as a value that the checks below do not expect, so a waiter that failed to store
        // its result is noticed.
        DWORD result = WAIT_FAILED;
        std::thread waiter([&] { result = WaitForSingleObject(event, INFINITE); });
        // Without this the event could be set before the other thread waits, and the test would
        // not show that a blocked waiter is woken.
        CSyncObject::AwaitBlockedWaiters(1);
        EXPECT_TRUE(SetEvent(event));
        // The join also makes it valid to read result, a plain variable written by the other
        // thread.
        waiter.join();
        EXPECT_EQ(result, WAIT_OBJECT_0) << "manual " << manual;
        // A manual-reset event stays signalled until it is reset; an auto-reset one gave its
        // signal to the waiter.
        EXPECT_EQ(WaitForSingleObject(event, 0), manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT)
            << "manual " << manual;
        EXPECT_TRUE(ResetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "manual " << manual;
    }
    EXPECT_EQ(WaitForSingleObject(Event(true, true), 0), WAIT_OBJECT_0) << "created signalled";
}

TEST_F(WaitTest, AWaitableTimerSignalsWhenTheClockReachesItsDueTime) {
    HANDLE timer = Timer(100 * kMs);
    DWORD result = WAIT_FAILED;
    std::thread waiter([&] { result = WaitForSingleObject(timer, INFINITE); });
    CSyncObject::AwaitBlockedWaiters(1);
    // The clock started at 1000, so the timer is due at 1100. At 1099 it must still be silent, and
    // the next millisecond ends the wait.
    CClock::Advance(99);
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
    CClock::Advance(1);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0) << "a manual-reset timer stays signalled";

    // Setting it again takes the signal back; part of a millisecond counts as a whole one.
    LARGE_INTEGER due{-1};
    // A due time of 100 ns is rounded up to a full millisecond. Rounded down it would be due at
    // once, and the poll on the next line would find it signalled.
    ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
    CClock::Advance(1);
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0);
}

TEST_F(WaitTest, WaitingForSeveralGivesTheFirstSignalledOrATimeoutOnTheClock) {
    struct Case {
        const char* name;
        bool timerDue;
        bool stopSet;
        DWORD result;
    } cases[] = {
        {"both signalled: the first", true, true, WAIT_OBJECT_0},
        {"the second alone", false, true, WAIT_OBJECT_0 + 1},
        {"the first alone", true, false, WAIT_OBJECT_0},
        {"neither", false, false, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case. After the advance by 10 ms a timer set to 10 ms is due, and
        // one set to 20,000 ms is not.
        HANDLE handles[] = {Timer((c.timerDue ? 10 : 20000) * kMs), Event(true, c.stopSet)};
        CClock::Advance(10);
        EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 0), c.result) << c.name;
    }

    // A waiter blocked with a timeout ends when the clock has moved on by that much.
    HANDLE handles[] = {Timer(20000 * kMs), Event(true)};
    DWORD result = WAIT_FAILED;
    std::thread waiter([&] { result = WaitForMultipleObjects(2, handles, FALSE, 500); });
    // The timeout counts from the start of the wait. Advancing the clock before the waiter is
    // blocked would leave it waiting for another 500 ms that never come.
    CSyncObject::AwaitBlockedWaiters(1);
    CClock::Advance(500);
    waiter.join();
    EXPECT_EQ(result, WAIT_TIMEOUT);
}

TEST_F(WaitTest, WaitsOnWhatIsNoWaitableObjectFail) {
    HANDLE event = Event(true, true);
    // Made without Keep, because the test closes it itself on the next line.
    HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    HANDLE made_up = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x7FFFFFF0));
    for (HANDLE h : {closed, made_up, static_cast<HANDLE>(nullptr)}) {
        // Cleared each time, so the error read below comes from this wait and not from the
        // previous round.
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(SetEvent(h));
    }
    HANDLE both[] = {event, closed};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_FAILED) << "one bad handle fails the wait";
    EXPECT_EQ(WaitForMultipleObjects(1, both, TRUE, 0), WAIT_FAILED) << "waiting for all is not offered";
    // Reads the error of the call just above, so no other call may come between the two.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);

    HANDLE timer = Keep(CreateWaitableTimer(nullptr, TRUE, nullptr));
    EXPECT_FALSE(SetEvent(timer)) << "a timer is no event";
    // A positive due time means an absolute date, which is refused; only times relative to now are
    // taken.
    LARGE_INTEGER absolute{5};
    EXPECT_FALSE(SetWaitableTimer(timer, &absolute, 0, nullptr, nullptr, FALSE));
    LARGE_INTEGER relative{-5};
    EXPECT_FALSE(SetWaitableTimer(timer, &relative, 100, nullptr, nullptr, FALSE)) << "no periods";
    EXPECT_FALSE(SetWaitableTimer(event, &relative, 0, nullptr, nullptr, FALSE)) << "an event is no timer";
    // Each attempt to set this timer was refused, and a refused call must not leave it running.
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT) << "a timer never set never signals";
}

// Shared by a test and its thread. It lives on the test's stack, so the thread must have ended
// before the test returns. release is set before the thread is created; the two atomics are
// written by the thread and read by the test.
struct Held {
    HANDLE release;
    std::atomic<bool> ran{false};
    std::atomic<DWORD> id{0};
};

// Stores the id before ran, so whoever sees ran as true also sees the id. It then blocks until the
// test sets release.
DWORD HeldThread(LPVOID parameter) {
    auto* held = static_cast<Held*>(parameter);
    held->id = GetCurrentThreadId();
    held->ran = true;
    WaitForSingleObject(held->release, INFINITE);
    return 0;
}

TEST_F(WaitTest, ASuspendedThreadRunsOnceResumedAndItsHandleSignalsWhenItEnds) {
    Held held;
    held.release = Event(true);
    DWORD id = 0;
    HANDLE thread = Keep(CreateThread(nullptr, 0, &HeldThread, &held, CREATE_SUSPENDED, &id));
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(held.ran) << "suspended";
    // ResumeThread returns the suspend count from before the call: 1 for a thread created
    // suspended, and 0 further down, where it is no longer suspended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    CSyncObject::AwaitBlockedWaiters(1);  // the thread waits for its release now
    EXPECT_TRUE(held.ran);
    EXPECT_EQ(held.id, id);

    // A join with a timeout gives up when the clock has moved on by that much.
    DWORD joined = WAIT_FAILED;
    std::thread joiner([&] { joined = WaitForSingleObject(thread, 5000); });
    // Two waiters: the held thread on its release event, and the joiner on the thread's handle.
    CSyncObject::AwaitBlockedWaiters(2);
    CClock::Advance(5000);
    joiner.join();
    EXPECT_EQ(joined, WAIT_TIMEOUT);

    SetEvent(held.release);
    // This wait needs no clock: it ends when HeldThread returns. After it, held can go out of
    // scope.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_EQ(ResumeThread(held.release), static_cast<DWORD>(-1)) << "an event is no thread";
}

}  // namespace
