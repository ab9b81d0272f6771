// Named mutexes, as far as the program uses them: a lock that one process of this user holds at
// a time. The name is a lock file in the per-user runtime folder (platform/base/RuntimeFolder.h),
// held with flock while a handle of the mutex is open, so a killed process frees it at once. The
// file is never deleted: a process that deleted it could let a third one lock a new file while
// the first still holds the old. Waits on a mutex are not supported.
#pragma once

#include <string>

#include "platform/base/KernelObjectTable.h"

class CMutexObject : public CKernelObject {
public:
    CMutexObject(std::string name, int fd) : m_name(std::move(name)), m_fd(fd) {}
    ~CMutexObject() override;

    const std::string& Name() const { return m_name; }
    // Under the table's lock.
    DWORD m_nOwner = 0;
    DWORD m_nCount = 0;

private:
    std::string m_name;
    // The held lock file; -1 for a mutex another process holds.
    int m_fd;
};

// A handle of the mutex of that name, which must be a plain name (no "/" or "\"). When another
// handle of it is open, in this process or another, the handle names that mutex, owner is ignored
// and the last error is ERROR_ALREADY_EXISTS; otherwise it is ERROR_SUCCESS and, with owner, the
// calling thread owns the new mutex. NULL with ERROR_INVALID_PARAMETER for an unnamed mutex or a
// name that is not plain, ERROR_ACCESS_DENIED when the runtime folder is not safe.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL owner, LPCSTR name);
// FALSE with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE mutex);
