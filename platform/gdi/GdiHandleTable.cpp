/*
 * Maps opaque handle values to shared GDI objects for the whole process, with one mutex around
 * every lookup and change.
 */
#include "platform/gdi/GdiHandleTable.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<CGdiObj>> objects;
    // Counts upwards and is not wound back, so a removed handle's value does not come to mean a
    // newer object. Starting above 0 keeps null from matching.
    std::uintptr_t next = 0x100;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

void* CGdiHandleTable::Add(std::shared_ptr<CGdiObj> obj) {
    if (obj == nullptr) {
        return nullptr;
    }
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    std::uintptr_t value = t.next++;
    t.objects.emplace(value, std::move(obj));
    return reinterpret_cast<void*>(value);
}

std::shared_ptr<CGdiObj> CGdiHandleTable::Find(const void* handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    // The caller gets its own reference, so a later Remove can't destroy the object under it.
    return it != t.objects.end() ? it->second : nullptr;
}

bool CGdiHandleTable::Remove(const void* handle, GdiKind kind) {
    // Declared before guard on purpose: locals are destroyed in reverse order, so the mutex is
    // released first.
    std::shared_ptr<CGdiObj> doomed;
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end() || it->second->Kind() != kind || it->second->m_bStock) {
        return false;
    }
    // The object itself may die here only after the lock is released (its destructor may be big).
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}
