/*
 * One process-wide handle table holds a shared reference to each object added until its handle is
 * removed.
 */
#include "platform/base/KernelObjectTable.h"

#include "platform/base/IdTable.h"
#include "platform/base/LastError.h"

namespace {

CIdTable<HANDLE, CKernelObject>& GetTable() {
    // Steps of 4 keep the values apart from NULL and INVALID_HANDLE_VALUE, as on Windows.
    static CIdTable<HANDLE, CKernelObject> table(4, 4);
    return table;
}

}  // namespace

HANDLE CKernelObjectTable::Add(std::shared_ptr<CKernelObject> object) {
    return GetTable().Add(std::move(object));
}

bool CKernelObjectTable::Remove(HANDLE handle) {
    // The reference taken out dies here, after the table's lock is released, so a destructor that
    // takes other locks does not run under it.
    return GetTable().Remove(handle) != nullptr;
}

std::shared_ptr<CKernelObject> CKernelObjectTable::Find(HANDLE handle) {
    return GetTable().Find(handle);
}

BOOL CloseHandle(HANDLE handle) {
    if (!CKernelObjectTable::Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
