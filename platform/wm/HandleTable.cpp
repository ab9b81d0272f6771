/*
 * Maps window handles to shared records. A slot is taken by Add, may be retired while its window
 * is going, and is freed by Remove, which also changes the generation so that old handles stop
 * matching. The public methods take the mutex themselves; IndexOf expects it to be held.
 */
#include "platform/wm/HandleTable.h"

namespace {

// A handle is generation << 16 | slot; generations run from 1 to 0x7FFF, so every handle is
// above 0xFFFF (never one of the HWND_* markers) and below 2^31.
constexpr std::uint16_t kMaxGeneration = 0x7FFF;

// Slot 3 in generation 2 gives 0x20003.
std::uintptr_t Pack(std::uint16_t slot, std::uint16_t generation) {
    return (static_cast<std::uintptr_t>(generation) << 16) | slot;
}

}  // namespace

HWND CHandleTable::Add(std::shared_ptr<WindowRecord> record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::uint16_t index;
    if (!m_free.empty()) {
        // The slot free for longest goes first, which puts off the reuse of any one slot.
        index = m_free.front();
        m_free.pop_front();
    } else if (m_slots.size() <= kMaxSlots) {
        // The size is at most 0xFFFF here, so the index fits 16 bits.
        index = static_cast<std::uint16_t>(m_slots.size());
        m_slots.emplace_back();
    } else {
        return nullptr;
    }
    Slot& slot = m_slots[index];
    slot.live = true;
    slot.record = std::move(record);
    return reinterpret_cast<HWND>(Pack(index, slot.generation));
}

std::size_t CHandleTable::IndexOf(HWND hwnd) const {
    auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    auto index = static_cast<std::size_t>(value & 0xFFFF);
    auto generation = static_cast<std::uint16_t>(value >> 16);
    // Checked on the full value, because the cast above drops high bits: 0x100010003 would
    // otherwise pass for 0x10003.
    if (value >> 31 != 0 || index == 0 || index >= m_slots.size()) {
        return 0;
    }
    const Slot& slot = m_slots[index];
    // A retired slot still has its record and is found here, so Remove works after Retire.
    return slot.generation == generation && slot.record != nullptr ? index : 0;
}

std::shared_ptr<WindowRecord> CHandleTable::Find(HWND hwnd) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t index = IndexOf(hwnd);
    return index != 0 && m_slots[index].live ? m_slots[index].record : nullptr;
}

bool CHandleTable::IsLive(HWND hwnd) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t index = IndexOf(hwnd);
    return index != 0 && m_slots[index].live;
}

void CHandleTable::Retire(HWND hwnd) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::size_t index = IndexOf(hwnd)) {
        m_slots[index].live = false;
    }
}

void CHandleTable::Remove(HWND hwnd) {
    // Takes over the table's reference, so a record destroyed here can call the table without
    // blocking on the mutex.
    std::shared_ptr<WindowRecord> last;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t index = IndexOf(hwnd);
        if (index == 0) {
            return;
        }
        Slot& slot = m_slots[index];
        last = std::move(slot.record);
        slot.live = false;
        // Wraps to 1, not 0, which would give handles below 0x10000.
        slot.generation = slot.generation == kMaxGeneration ? 1 : slot.generation + 1;
        m_free.push_back(static_cast<std::uint16_t>(index));
    }
    // The record is released outside the lock.
}
