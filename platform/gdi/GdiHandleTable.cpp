#include "platform/gdi/GdiHandleTable.h"

#include "platform/base/IdTable.h"

namespace {

CIdTable<void*, CGdiObj>& TheTable() {
    static CIdTable<void*, CGdiObj> table(0x100, 1);
    return table;
}

}  // namespace

void* CGdiHandleTable::Add(std::shared_ptr<CGdiObj> obj) {
    return obj != nullptr ? TheTable().Add(std::move(obj)) : nullptr;
}

std::shared_ptr<CGdiObj> CGdiHandleTable::Find(const void* handle) {
    return TheTable().Find(handle);
}

bool CGdiHandleTable::Remove(const void* handle, GdiKind kind) {
    // Ids are never reused, so what the check saw is what Remove takes, or it is already gone.
    std::shared_ptr<CGdiObj> obj = Find(handle);
    if (obj == nullptr || obj->Kind() != kind || obj->m_bStock) {
        return false;
    }
    return TheTable().Remove(handle) != nullptr;
}
