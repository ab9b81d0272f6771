// HANDLE values of the kernel objects the layer makes (open files, and the threads, events and
// locks that come later): ids in a table, never reused, so a closed or made-up handle is detected
// instead of being followed. CloseHandle releases any of them.
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

class CKernelObject {
public:
    virtual ~CKernelObject() = default;
};

class CKernelObjectTable {
public:
    static HANDLE Add(std::shared_ptr<CKernelObject> object);

    // The object behind a live handle of that kind, or nullptr.
    template <class T>
    static std::shared_ptr<T> Get(HANDLE handle) {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }

    // The table lets go of the object; a user on another thread keeps it alive until it is done.
    static bool Remove(HANDLE handle);

private:
    static std::shared_ptr<CKernelObject> Find(HANDLE handle);
};

// FALSE with ERROR_INVALID_HANDLE for a handle that is not live.
BOOL CloseHandle(HANDLE handle);
