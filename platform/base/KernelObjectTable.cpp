/*
 * Maps handle numbers to shared objects in one process-wide table behind a mutex. Add, Find and
 * Remove each hold the lock only for the table access, and CloseHandle turns a failed Remove into
 * the Win32 error.
 */
#include "platform/base/KernelObjectTable.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/base/LastError.h"

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::uintptr_t, std::shared_ptr<CKernelObject>> objects;
    // Steps of 4 keep the values apart from NULL and INVALID_HANDLE_VALUE, as on Windows.
    std::uintptr_t next = 4;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

HANDLE CKernelObjectTable::Add(std::shared_ptr<CKernelObject> object) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    std::uintptr_t id = table.next;
    table.next += 4;
    table.objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

bool CKernelObjectTable::Remove(HANDLE handle) {
    Table& table = GetTable();
    // Declared outside the inner scope so that the object outlives the lock taken there.
    std::shared_ptr<CKernelObject> released;
    {
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == table.objects.end()) {
            return false;
        }
        released = std::move(it->second);
        table.objects.erase(it);
    }
    // The object's destructor runs outside the lock: it may close a descriptor or join a thread.
    released.reset();
    return true;
}

// The shared pointer is copied under the lock, so a Remove on another thread cannot destroy the
// object while the caller uses it.
std::shared_ptr<CKernelObject> CKernelObjectTable::Find(HANDLE handle) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it != table.objects.end() ? it->second : nullptr;
}

// Closing the same handle twice fails the second time, as its id is gone. On success the last
// error is left alone.
BOOL CloseHandle(HANDLE handle) {
    if (!CKernelObjectTable::Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
