#include "platform/base/Clock.h"

#include <time.h>

#include <atomic>

#include "platform/base/SyncObject.h"

namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint64_t> g_manualNow{0};

// <chrono> cannot be compiled with a GBK execution character set, hence clock_gettime.
std::uint64_t RealNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace

std::uint64_t CClock::Now() {
    return g_manual.load() ? g_manualNow.load() : RealNow();
}

void CClock::UseManual(std::uint64_t startMs) {
    // Stored before the flag, so a reader that sees manual mode also finds the new start time.
    g_manualNow.store(startMs);
    g_manual.store(true);
}

void CClock::UseReal() {
    g_manual.store(false);
    // Waiters under manual time had no timeout of their own to wake them.
    CSyncObject::WakeWaiters();
}

bool CClock::IsManual() {
    return g_manual.load();
}

void CClock::Advance(std::uint64_t ms) {
    g_manualNow.fetch_add(ms);
    // Waits that time out on the clock look at it again.
    CSyncObject::WakeWaiters();
}

DWORD GetTickCount() {
    // The cast keeps the low 32 bits, so the count wraps to 0 after 4294967295.
    return static_cast<DWORD>(CClock::Now());
}
