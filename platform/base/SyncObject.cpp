/*
 * Waits on kernel objects share one mutex and one condition variable. A wait turns handles into
 * objects, then loops under the lock: look at the objects, check the deadline, sleep until
 * something changes. Code that changes an object's state does so under Lock, releases it and calls
 * WakeWaiters, which makes the sleepers look again.
 */
#include "platform/base/SyncObject.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/LastError.h"

namespace {

// blocked counts the threads asleep in Wait, not those in Await; blockedChanged tells
// AwaitBlockedWaiters when it grows.
struct WaitHub {
    std::mutex mutex;
    std::condition_variable changed;
    std::condition_variable blockedChanged;
    int blocked = 0;
};

// Never destroyed: a detached thread may still wait on it while the process ends.
WaitHub& Hub() {
    static WaitHub* hub = new WaitHub;
    return *hub;
}

DWORD Wait(const std::vector<std::shared_ptr<CSyncObject>>& objects, DWORD ms) {
    WaitHub& hub = Hub();
    std::unique_lock<std::mutex> lock(hub.mutex);
    std::optional<std::uint64_t> deadline;
    if (ms != INFINITE) {
        deadline = CClock::Now() + ms;
    }
    for (;;) {
        const std::uint64_t now = CClock::Now();
        // The objects come before the deadline, so ms 0 still polls them once. The lowest
        // signalled index wins, and only that object is satisfied.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->IsSignalled(now)) {
                objects[i]->Satisfy();
                return WAIT_OBJECT_0 + static_cast<DWORD>(i);
            }
        }
        if (deadline && now >= *deadline) {
            return WAIT_TIMEOUT;
        }
        ++hub.blocked;
        hub.blockedChanged.notify_all();
        if (CClock::IsManual()) {
            // An advance of the clock wakes us.
            hub.changed.wait(lock);
        } else {
            // With now 1000, a deadline of 1500 and a timer due at 1200, the sleep is 200 ms, then
            // the loop looks again.
            std::optional<std::uint64_t> wake = deadline;
            for (const auto& object : objects) {
                std::optional<std::uint64_t> due = object->DueTime();
                if (due && (!wake || *due < *wake)) {
                    wake = due;
                }
            }
            if (wake) {
                hub.changed.wait_for(lock, std::chrono::milliseconds(*wake > now ? *wake - now : 0));
            } else {
                hub.changed.wait(lock);
            }
        }
        --hub.blocked;
    }
}

}  // namespace

std::unique_lock<std::mutex> CSyncObject::Lock() {
    return std::unique_lock<std::mutex>(Hub().mutex);
}

// A caller still holding Lock would hang here, as the mutex is not recursive.
void CSyncObject::WakeWaiters() {
    WaitHub& hub = Hub();
    {
        // Taking the lock orders the wake after a waiter that has looked and is about to block.
        std::lock_guard<std::mutex> lock(hub.mutex);
    }
    hub.changed.notify_all();
}

void CSyncObject::Await(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready) {
    Hub().changed.wait(lock, ready);
}

void CSyncObject::AwaitBlockedWaiters(int count) {
    WaitHub& hub = Hub();
    std::unique_lock<std::mutex> lock(hub.mutex);
    // A waiter counts itself under the lock that its sleep releases, so once the count is seen
    // here it is already waiting.
    hub.blockedChanged.wait(lock, [&] { return hub.blocked >= count; });
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    return WaitForMultipleObjects(1, &handle, FALSE, ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    if (waitAll || count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<CSyncObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        std::shared_ptr<CSyncObject> object = CKernelObjectTable::Get<CSyncObject>(handles[i]);
        if (object == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // The references keep the objects alive through the wait even if another thread closes
        // their handles.
        objects.push_back(std::move(object));
    }
    return Wait(objects, ms);
}
