// Drives the loop until a condition holds, never waiting for the clock: under manual time a timer
// fires only when the test advances the clock, however long real sockets and other processes take.
// The real-time guard only fails a test that would otherwise hang.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds of real, monotonic time: only for failure bounds, never for what a test checks.
std::int64_t RealMs();

// whenIdle runs whenever the loop has nothing to deliver and returns whether it did something.
// False, with a test failure, when the condition still does not hold after the guard.
bool RunLoopUntil(const std::function<bool()>& done, const std::function<bool()>& whenIdle = {});
