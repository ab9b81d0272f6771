/*
 * A name is held through an flock that lasts as long as its mutex object. g_held lets a second
 * CreateMutex in this process share that object instead of opening the file again. ReleaseMutex
 * changes only owner and count, under g_lock; the file stays locked until the last reference goes.
 */
#include "platform/base/Mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/LastError.h"
#include "platform/base/RuntimeFolder.h"
#include "platform/base/ThreadId.h"

namespace {

std::mutex g_lock;
// The mutexes this process holds the lock file of, by name.
std::map<std::string, std::weak_ptr<CMutexObject>> g_held;

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

}  // namespace

CMutexObject::~CMutexObject() {
    // A -1 object has no entry of its own, and must not erase one a later CreateMutex made under
    // the same name.
    if (m_fd >= 0) {
        std::lock_guard<std::mutex> guard(g_lock);
        g_held.erase(m_name);
        ::close(m_fd);
    }
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL owner, LPCSTR name) {
    const std::string text = name != nullptr ? name : "";
    if (text.empty() || text.find_first_of("/\\") != std::string::npos || text == "." || text == "..") {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    std::unique_lock<std::mutex> guard(g_lock);
    // operator[] leaves an empty entry for a new name, so the failing paths below erase it.
    if (auto held = g_held[text].lock()) {
        // Unlocked before held goes: were it the last reference, the destructor would lock g_lock
        // again and hang.
        guard.unlock();
        HANDLE handle = CKernelObjectTable::Add(held);
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    const std::string folder = RuntimeFolder::Path();
    if (!RuntimeFolder::Ensure(folder, nullptr)) {
        g_held.erase(text);
        return Fail(ERROR_ACCESS_DENIED);
    }
    const std::string path = folder + "/" + text + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        g_held.erase(text);
        return Fail(Win32ErrorFromErrno(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        g_held.erase(text);
        if (error != EWOULDBLOCK) {
            return Fail(Win32ErrorFromErrno(error));
        }
        guard.unlock();
        // Not put in g_held, so the next CreateMutex tries the file again.
        HANDLE handle = CKernelObjectTable::Add(std::make_shared<CMutexObject>(text, -1));
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    auto mutex = std::make_shared<CMutexObject>(text, fd);
    if (owner) {
        mutex->m_nOwner = GetCurrentThreadId();
        mutex->m_nCount = 1;
    }
    g_held[text] = mutex;
    guard.unlock();
    HANDLE handle = CKernelObjectTable::Add(mutex);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
    std::shared_ptr<CMutexObject> mutex = CKernelObjectTable::Get<CMutexObject>(handle);
    if (mutex == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    // A count of 0 means no owner, which covers a mutex held by another process.
    if (mutex->m_nCount == 0 || mutex->m_nOwner != GetCurrentThreadId()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--mutex->m_nCount == 0) {
        mutex->m_nOwner = 0;
    }
    return TRUE;
}
