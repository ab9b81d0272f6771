// Window handles: small non-zero integers below 2^31 that name a slot and its generation, so a
// handle of a destroyed window stays invalid after its slot is reused. Validity may be asked from
// any thread (PostMessage); the records themselves belong to the user-interface thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

struct WindowRecord;

class CHandleTable {
public:
    // NULL when every slot is taken.
    HWND Add(std::shared_ptr<WindowRecord> record);
    // The record of a live window, or nullptr for NULL, unknown, stale and retired handles.
    std::shared_ptr<WindowRecord> Find(HWND hwnd) const;
    bool IsLive(HWND hwnd) const;
    // The window stops being live; its slot stays taken until Remove.
    void Retire(HWND hwnd);
    void Remove(HWND hwnd);

    static constexpr std::uint32_t kMaxSlots = 0xFFFF;

private:
    struct Slot {
        std::uint16_t generation = 1;
        bool live = false;
        std::shared_ptr<WindowRecord> record;
    };

    // The slot the handle names in its current generation, or 0.
    std::size_t IndexOf(HWND hwnd) const;

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots = std::vector<Slot>(1);  // slot 0 is never used
    std::deque<std::uint16_t> m_free;
};
