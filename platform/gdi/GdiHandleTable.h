// The one table of GDI handles. Handle values count up and are never reused, so a stale handle
// is always detected. Safe to use from any thread.
#pragma once

#include <memory>

#include "platform/gdi/GdiObj.h"

class CGdiHandleTable {
public:
    static void* Add(std::shared_ptr<CGdiObj> obj);
    static std::shared_ptr<CGdiObj> Find(const void* handle);
    template <typename T>
    static std::shared_ptr<T> Find(const void* handle) {
        std::shared_ptr<CGdiObj> obj = Find(handle);
        if (obj == nullptr || obj->Kind() != T::kKind) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(obj);
    }
    // Takes a non-stock object of that kind out of the table; false otherwise.
    static bool Remove(const void* handle, GdiKind kind);
};
