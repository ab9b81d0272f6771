// Handles the layer hands out for its objects: ids in a table, counted up and never reused, so a
// stale or made-up handle finds nothing instead of another object. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

template <class Handle, class T>
class CIdTable {
public:
    // Ids run first, first + step, ...; the start keeps them clear of NULL and the table's markers.
    CIdTable(std::uintptr_t first, std::uintptr_t step) : m_next(first), m_step(step) {}
    CIdTable(const CIdTable&) = delete;
    CIdTable& operator=(const CIdTable&) = delete;

    Handle Add(std::shared_ptr<T> object) {
        std::lock_guard lock(m_mutex);
        const std::uintptr_t id = m_next;
        m_next += m_step;
        m_objects.emplace(id, std::move(object));
        return reinterpret_cast<Handle>(id);
    }

    // The object behind a handle in the table, or nullptr.
    std::shared_ptr<T> Find(const void* handle) const {
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(reinterpret_cast<std::uintptr_t>(handle));
        return it != m_objects.end() ? it->second : nullptr;
    }

    // The object taken out, or nullptr for a handle not in the table. The caller's copy may be the
    // last one, so the object dies outside the lock (its destructor may close a file or join a thread).
    std::shared_ptr<T> Remove(const void* handle) {
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_objects.end()) {
            return nullptr;
        }
        std::shared_ptr<T> taken = std::move(it->second);
        m_objects.erase(it);
        return taken;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<T>> m_objects;
    std::uintptr_t m_next;
    const std::uintptr_t m_step;
};
