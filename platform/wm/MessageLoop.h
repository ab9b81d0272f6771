// The thread's message queue and the loop that serves it. One pass takes, in this order: ready
// file descriptors (queued like posted messages, FIFO with them), posted messages, WM_QUIT,
// input, WM_PAINT, WM_TIMER. Nested loops are runs of the same loop, so every window keeps
// receiving its messages, timers and descriptor events while a modal loop runs.
//
// When a pass finds nothing, the display has its idle turn (see SetIdleHandler) before the loop
// returns empty-handed or waits. Waiting blocks in poll() on the watched descriptors and the
// cross-thread wake-up until the next timer is due. Under the clock's manual time nothing would
// ever become due by waiting, so a wait with a timer pending moves the manual clock on to that
// timer instead of blocking.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/wm/WindowDefs.h"

class CMessageLoop {
public:
    using Handler = std::function<void(short revents)>;
    // Answers the longest the loop may block next (-1: no limit), or 0 when it gave the loop
    // something to deliver.
    using IdleHandler = std::function<int()>;

    static CMessageLoop& Instance();
    CMessageLoop();
    ~CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // The user-interface thread: the process's main thread, which owns the queue.
    static DWORD UiThreadId();

    // Any thread. A message for a window is dropped if the window is gone when it is taken.
    void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int exitCode);

    // The next message; false when there is none and wait is false. WM_QUIT is returned as a
    // message. Messages for windows that are gone are dropped on the way.
    bool Take(MSG& msg, bool remove, bool wait);

    // Runs handler on this thread from the loop whenever poll() reports one of events on fd. A
    // handler is not run again while it runs (for instance while it holds a modal loop).
    int Watch(int fd, short events, Handler handler);
    void Unwatch(int watchId);

    // The display's turn whenever the loop runs dry: it delivers what it holds already and sends
    // out what was drawn. One handler; an empty one removes it.
    void SetIdleHandler(IdleHandler handler);

private:
    struct Item {
        MSG msg;
        int watchId;  // a ready descriptor instead of a message
    };
    struct WatchEntry {
        int fd;
        short events;
        std::shared_ptr<Handler> handler;
        short revents = 0;
        bool queued = false;
        bool running = false;
    };

    bool TakePosted(MSG& msg, bool remove);
    void RunWatch(int watchId);
    // Polls the wake-up and the idle watches; queues the ready ones. True when something woke.
    bool Poll(int timeoutMs);
    void Wait(int limitMs);

    std::mutex m_mutex;
    std::deque<Item> m_queue;
    int m_wakeFd = -1;

    std::map<int, WatchEntry> m_watches;
    IdleHandler m_idle;
    int m_nextWatchId = 1;
    bool m_quit = false;
    int m_quitCode = 0;
};
