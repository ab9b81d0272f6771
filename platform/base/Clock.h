// The one clock behind ticks, timers and waits. Tests switch it to manual time and advance it.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class CClock {
public:
    // Milliseconds on a monotonic scale; manual time starts where the test sets it.
    static std::uint64_t Now();

    static void UseManual(std::uint64_t startMs = 0);
    static void UseReal();
    static bool IsManual();
    // Manual time only: moves the clock forward.
    static void Advance(std::uint64_t ms);
};

// Milliseconds as a wrapping 32-bit count.
DWORD GetTickCount();
