// Window timers on the one clock: periodic per (window, id), delivered as WM_TIMER in due order.
// A timer that falls behind fires once and then runs a whole period from that delivery.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wm/WindowDefs.h"

class CTimerList {
public:
    static CTimerList& Instance();

    UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT elapse);
    bool Kill(HWND hwnd, UINT_PTR id);
    void KillAll(HWND hwnd);

    // The WM_TIMER of the earliest timer due at now (ties in the order they were armed); taking it
    // starts its next period.
    bool TakeDue(std::uint64_t now, bool remove, MSG& msg);
    // When the earliest timer is due, on the clock's scale.
    std::optional<std::uint64_t> NextDue() const;

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT elapse;
        std::uint64_t due;
        std::uint64_t armed;
    };

    std::vector<Timer> m_timers;
    std::uint64_t m_armed = 0;
};
