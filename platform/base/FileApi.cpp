/*
 * Implements a set of Win32 file calls on top of POSIX ones. Paths pass through PathMap, and an
 * opened descriptor is wrapped in a kernel object whose handle the later calls look up. The Win32
 * calls report failure by their return value plus a last error, while the NativeFile helpers work
 * on bare descriptors and leave the reason in errno.
 */
#include "platform/base/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/KernelObjectTable.h"
#include "platform/base/LastError.h"
#include "platform/base/PathMap.h"

namespace {

// Owns the descriptor and closes it on destruction. A call holding the shared pointer keeps the
// descriptor open until it is done.
class COpenFile : public CKernelObject {
public:
    explicit COpenFile(int fd) : m_fd(fd) {}
    ~COpenFile() override { ::close(m_fd); }
    int GetFd() const { return m_fd; }

private:
    int m_fd;
};

void SetLastErrorFromErrno() {
    SetLastError(Win32ErrorFromErrno(errno));
}

// Sets the last error itself, so callers only return their own failure value.
std::shared_ptr<COpenFile> FindFile(HANDLE file) {
    std::shared_ptr<COpenFile> open = CKernelObjectTable::Get<COpenFile>(file);
    if (open == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return open;
}

bool StatPath(LPCTSTR path, struct stat* st) {
    if (path == nullptr || ::stat(PathMap::ToNative(path).c_str(), st) != 0) {
        SetLastError(path == nullptr ? ERROR_INVALID_PARAMETER : Win32ErrorFromErrno(errno));
        return false;
    }
    return true;
}

}  // namespace

namespace NativeFile {

// The caller must close the returned descriptor. Directories are refused with EISDIR, because open
// alone accepts one for reading.
int Open(LPCTSTR windowsPath, int flags, mode_t mode) {
    if (windowsPath == nullptr) {
        errno = EINVAL;
        return -1;
    }
    int fd = ::open(PathMap::ToNative(windowsPath).c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Picked before close, which may overwrite errno. If fstat failed, st is still
        // zero-filled, so the directory test is false and errno is taken.
        int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Repeats because read may deliver less than asked. A result below count means end of file: 16
// bytes asked of a 10-byte file give 10. An error gives -1 even after some bytes have arrived.
long ReadFully(int fd, void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

// On false, some of the bytes may already have been written.
bool WriteFully(int fd, const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace NativeFile

HANDLE CreateFile(LPCTSTR fileName, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                  DWORD creationDisposition, DWORD, HANDLE) {
    // The access must be exactly GENERIC_READ; combined with another bit it is refused too.
    if (fileName == nullptr || desiredAccess != GENERIC_READ || creationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    int fd = NativeFile::Open(fileName, O_RDONLY);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    return CKernelObjectTable::Add(std::make_shared<COpenFile>(fd));
}

DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh) {
    std::shared_ptr<COpenFile> open = FindFile(file);
    struct stat st {};
    if (open == nullptr) {
        return INVALID_FILE_SIZE;
    }
    if (::fstat(open->GetFd(), &st) != 0) {
        SetLastErrorFromErrno();
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<std::uint64_t>(st.st_size);
    // A file of 5368709120 bytes gives 1 as the high part and 1073741824 as the low part.
    if (fileSizeHigh != nullptr) {
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    return static_cast<DWORD>(size);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if (overlapped != nullptr || (buffer == nullptr && bytesToRead > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<COpenFile> open = FindFile(file);
    if (open == nullptr) {
        return FALSE;
    }
    long n = NativeFile::ReadFully(open->GetFd(), buffer, bytesToRead);
    if (n < 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    if (bytesRead != nullptr) {
        *bytesRead = static_cast<DWORD>(n);
    }
    // End of file is a success as well, with zero bytes read.
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR fileName) {
    struct stat st {};
    if (!StatPath(fileName, &st)) {
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

// The attributes argument is ignored; the result tells only whether the path can be examined.
BOOL SetFileAttributes(LPCTSTR fileName, DWORD) {
    struct stat st {};
    return StatPath(fileName, &st) ? TRUE : FALSE;
}

BOOL CreateDirectory(LPCTSTR pathName, LPSECURITY_ATTRIBUTES) {
    if (pathName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (::mkdir(PathMap::ToNative(pathName).c_str(), 0777) != 0) {
        // ENOENT from mkdir means that a parent directory is missing, hence the path error.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer) {
    std::string native(256, '\0');
    while (::getcwd(native.data(), native.size()) == nullptr) {
        // ERANGE only means that the buffer is too small, so it is doubled and getcwd asked again.
        if (errno != ERANGE) {
            SetLastErrorFromErrno();
            return 0;
        }
        native.resize(native.size() * 2);
    }
    // Cuts off the zero padding, which would otherwise go into the mapped path and its length.
    native.resize(std::strlen(native.c_str()));
    std::string windows = PathMap::ToWindows(native);
    // Too small a buffer stays untouched and the result is the size needed with the terminator; on
    // success it is the length without it. For a 10-character path, a buffer of 10 returns 11 and
    // one of 11 returns 10.
    if (buffer == nullptr || bufferLength <= windows.size()) {
        return static_cast<DWORD>(windows.size() + 1);
    }
    std::memcpy(buffer, windows.c_str(), windows.size() + 1);
    return static_cast<DWORD>(windows.size());
}

BOOL SetCurrentDirectory(LPCTSTR pathName) {
    if (pathName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (::chdir(PathMap::ToNative(pathName).c_str()) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}
