/*
 * Keeps the window timers in one unsorted list and turns the due ones into WM_TIMER messages on
 * request. Set arms a timer, NextDue tells how long a caller may wait, and TakeDue picks the next
 * message and rearms its timer. The counter m_armed numbers each arming, which settles the order
 * of timers due at the same moment.
 */
#include "platform/wm/TimerList.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/wm/WindowManager.h"

namespace {

// Shorter periods are raised to this, as the system's timers never ask for less.
constexpr UINT kMinimumElapse = 10;

}  // namespace

CTimerList& CTimerList::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* list = new CTimerList;
    return *list;
}

UINT_PTR CTimerList::Set(HWND hwnd, UINT_PTR id, UINT elapse) {
    elapse = std::max(elapse, kMinimumElapse);
    std::uint64_t due = CClock::Now() + elapse;
    // A running timer is rearmed in place, so each (window, id) pair has at most one entry. Its
    // new number puts it behind others due at the same time.
    for (Timer& t : m_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.due = due;
            t.armed = ++m_armed;
            return id;
        }
    }
    m_timers.push_back(Timer{hwnd, id, elapse, due, ++m_armed});
    return id;
}

bool CTimerList::Kill(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end()) {
        return false;
    }
    m_timers.erase(it);
    return true;
}

void CTimerList::KillAll(HWND hwnd) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

bool CTimerList::TakeDue(std::uint64_t now, bool remove, MSG& msg) {
    Timer* first = nullptr;
    for (Timer& t : m_timers) {
        if (t.due <= now &&
            (first == nullptr || t.due < first->due || (t.due == first->due && t.armed < first->armed))) {
            first = &t;
        }
    }
    if (first == nullptr) {
        return false;
    }
    // The id travels in wParam, and the 64-bit clock value is cut to the 32 bits of the message's
    // time.
    msg = MSG{first->hwnd, WM_TIMER, first->id, 0, static_cast<DWORD>(now), POINT{0, 0}};
    // Without remove this is a peek: the timer stays due and the next call finds it again.
    if (remove) {
        // Counted from now, not from the old due time: a period of 100 due at 500 but taken at 730
        // is next due at 830.
        first->due = now + first->elapse;
        first->armed = ++m_armed;
    }
    return true;
}

std::optional<std::uint64_t> CTimerList::NextDue() const {
    std::optional<std::uint64_t> next;
    for (const Timer& t : m_timers) {
        // The result may already be past; it is empty only when no timer is set.
        if (!next || t.due < *next) {
            next = t.due;
        }
    }
    return next;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC) {
    if (!CWindowManager::Instance().IsLive(hwnd)) {
        return 0;
    }
    return CTimerList::Instance().Set(hwnd, id, elapse);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return CTimerList::Instance().Kill(hwnd, id) ? TRUE : FALSE;
}
