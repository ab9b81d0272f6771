/*
 * Merges posted messages, descriptor events, input, painting and timers into one stream that
 * callers pull through Take. Posting appends to a locked queue and, from another thread, writes to
 * an eventfd to end a blocking poll. Poll queues ready descriptors as items beside the messages,
 * and TakePosted runs their handlers in passing, returning only real messages. The mutex guards
 * the queue alone; watches are used without it, on the loop's thread.
 */
#include "platform/wm/MessageLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/ThreadId.h"
#include "platform/wm/InputManager.h"
#include "platform/wm/TimerList.h"
#include "platform/wm/WindowDc.h"

CMessageLoop& CMessageLoop::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* loop = new CMessageLoop;
    return *loop;
}

// Non-blocking, so draining or signalling the wake-up can't stall a thread.
CMessageLoop::CMessageLoop() : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CMessageLoop::~CMessageLoop() {
    if (m_wakeFd >= 0) {
        close(m_wakeFd);
    }
}

DWORD CMessageLoop::UiThreadId() {
    // On Linux the main thread's id equals the process id.
    return static_cast<DWORD>(getpid());
}

void CMessageLoop::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Item{MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}}, 0});
    }
    // The loop's own thread can't be blocked in poll() while it is posting, so only other threads
    // need to wake it. The item is queued first, so the woken loop finds it.
    if (GetCurrentThreadId() != UiThreadId()) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof one);
    }
}

void CMessageLoop::PostQuit(int exitCode) {
    // A flag, not a queue item: Take looks at it only once the posted messages have run out. A
    // second call just replaces the exit code.
    m_quit = true;
    m_quitCode = exitCode;
}

int CMessageLoop::Watch(int fd, short events, Handler handler) {
    int id = m_nextWatchId++;
    m_watches.emplace(id, WatchEntry{fd, events, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void CMessageLoop::Unwatch(int watchId) {
    m_watches.erase(watchId);
}

void CMessageLoop::RunWatch(int watchId) {
    // An item can outlive its watch: after Unwatch the lookup fails and the event is dropped. Ids
    // are not reused, so it can't reach a newer watch.
    auto it = m_watches.find(watchId);
    if (it == m_watches.end()) {
        return;
    }
    it->second.queued = false;
    it->second.running = true;
    // Shares ownership, so the function object survives if the handler removes its own watch while
    // running.
    std::shared_ptr<Handler> handler = it->second.handler;
    (*handler)(it->second.revents);
    // The handler may have removed its watch.
    it = m_watches.find(watchId);
    if (it != m_watches.end()) {
        it->second.running = false;
    }
}

bool CMessageLoop::Poll(int timeoutMs) {
    std::vector<pollfd> fds{pollfd{m_wakeFd, POLLIN, 0}};
    std::vector<int> ids;
    for (const auto& [id, watch] : m_watches) {
        // poll() reports a descriptor for as long as it stays ready, so one whose event is still
        // queued or being handled is left out; otherwise nested loops would queue it again on
        // every pass.
        if (!watch.queued && !watch.running) {
            fds.push_back(pollfd{watch.fd, watch.events, 0});
            ids.push_back(id);
        }
    }
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) {
        return false;
    }
    // One read resets the eventfd's counter, however many posts raised it.
    if (fds[0].revents != 0) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t drained = read(m_wakeFd, &count, sizeof count);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Slot 0 is the wake-up, so ids[i] belongs to fds[i + 1].
        if (fds[i + 1].revents == 0) {
            continue;
        }
        WatchEntry& watch = m_watches.at(ids[i]);
        watch.queued = true;
        watch.revents = fds[i + 1].revents;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Item{MSG{}, ids[i]});
    }
    return true;
}

bool CMessageLoop::TakePosted(MSG& msg, bool remove) {
    for (;;) {
        Item item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty()) {
                return false;
            }
            item = m_queue.front();
            // Only this thread takes items, so the front stays the same until it is popped.
            bool stale = item.watchId == 0 && item.msg.hwnd != nullptr && !IsWindow(item.msg.hwnd);
            // Descriptor items and stale messages go even when only peeking; a live message stays
            // in the queue for the next take.
            if (remove || item.watchId != 0 || stale) {
                m_queue.pop_front();
            }
            if (stale) {
                continue;
            }
        }
        // The lock is released by now, so the handler may post messages or run a nested loop.
        if (item.watchId != 0) {
            RunWatch(item.watchId);
            continue;
        }
        msg = item.msg;
        return true;
    }
}

void CMessageLoop::SetIdleHandler(IdleHandler handler) {
    m_idle = std::move(handler);
}

void CMessageLoop::Wait(int limitMs) {
    std::optional<std::uint64_t> due = CTimerList::Instance().NextDue();
    std::uint64_t now = CClock::Now();
    // The idle limit plays no part here; a timer already due just returns to the loop, which
    // delivers it.
    if (CClock::IsManual() && due) {
        if (*due > now) {
            CClock::Advance(*due - now);
        }
        return;
    }
    int timeout = -1;
    if (due) {
        // Clamped because poll() takes an int; an overdue timer gives 0, so the poll doesn't
        // block.
        timeout = *due > now ? static_cast<int>(std::min<std::uint64_t>(*due - now, INT_MAX)) : 0;
    }
    // The shorter wait wins: a timer due in 500 ms with a limit of 16 waits 16. With no timer,
    // timeout is -1 and the limit applies alone.
    if (limitMs >= 0 && (timeout < 0 || limitMs < timeout)) {
        timeout = limitMs;
    }
    Poll(timeout);
}

bool CMessageLoop::Take(MSG& msg, bool remove, bool wait) {
    CWindowDc::Refresh();
    for (;;) {
        Poll(0);
        if (TakePosted(msg, remove)) {
            break;
        }
        if (m_quit) {
            msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, GetTickCount(), POINT{0, 0}};
            // Peeking without removal keeps the quit pending; taking it clears it, so a nested
            // loop that takes it must post it again for the outer one.
            m_quit = !remove && m_quit;
            break;
        }
        if (CInputManager::Instance().TakeInput(msg, remove)) {
            // Returns directly, keeping the point TakeInput put in the message rather than the
            // cursor position set below.
            return true;
        }
        if (WindowRecord* w = CWindowManager::Instance().TakeWindowToPaint()) {
            msg = MSG{w->hwnd, WM_PAINT, 0, 0, GetTickCount(), POINT{0, 0}};
            break;
        }
        if (CTimerList::Instance().TakeDue(CClock::Now(), remove, msg)) {
            break;
        }
        int limit = -1;
        if (m_idle) {
            // A copy: the handler may replace itself.
            IdleHandler idle = m_idle;
            limit = idle();
            // The idle turn produced something, so another pass is made even for a caller that
            // doesn't wait.
            if (limit == 0) {
                continue;
            }
        }
        if (!wait) {
            return false;
        }
        Wait(limit);
    }
    msg.pt = CInputManager::Instance().CursorPos();
    return true;
}

// ---- the message calls ----

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return FALSE;
    }
    CMessageLoop::Instance().Post(hwnd, message, wParam, lParam);
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (threadId != CMessageLoop::UiThreadId()) {
        return FALSE;
    }
    CMessageLoop::Instance().Post(nullptr, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    CMessageLoop::Instance().PostQuit(exitCode);
}

BOOL GetMessage(LPMSG msg, HWND, UINT, UINT) {
    if (msg == nullptr) {
        return -1;
    }
    // When waiting, Take comes back only with a message, so its result needs no check.
    CMessageLoop::Instance().Take(*msg, true, true);
    return msg->message != WM_QUIT ? TRUE : FALSE;
}

BOOL PeekMessage(LPMSG msg, HWND, UINT, UINT, UINT remove) {
    if (msg == nullptr) {
        return FALSE;
    }
    return CMessageLoop::Instance().Take(*msg, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
