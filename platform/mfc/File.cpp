/*
 * Keeps one native descriptor, where -1 means no file is open. Open maps the framework's flags to
 * native ones and reports failure by its return value, while the constructor and the other calls
 * turn errno into a thrown CFileException that names the path last given to Open.
 */
#include "platform/mfc/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/FileApi.h"
#include "platform/mfc/Exceptions.h"

namespace {

int OpenFlagsToNative(UINT openFlags) {
    // modeRead is 0 and cannot be tested, so it is what remains when neither write bit is set.
    // Sharing and text bits are ignored: 0x1021 gives O_WRONLY | O_CREAT | O_TRUNC.
    int flags = (openFlags & CFile::modeReadWrite) != 0 ? O_RDWR
                : (openFlags & CFile::modeWrite) != 0   ? O_WRONLY
                                                        : O_RDONLY;
    if ((openFlags & CFile::modeCreate) != 0) {
        flags |= O_CREAT | O_TRUNC;
    }
    return flags;
}

}  // namespace

CFile::CFile(LPCTSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) {
        throw error;
    }
}

CFile::~CFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_strFileName = fileName;
    m_fd = NativeFile::Open(fileName, OpenFlagsToNative(openFlags));
    if (m_fd < 0) {
        if (error != nullptr) {
            *error = CFileException(CFileException::OsErrorToException(errno), errno, fileName);
        }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    long n = NativeFile::ReadFully(m_fd, buffer, count);
    if (n < 0) {
        ThrowOsError(errno);
    }
    return static_cast<UINT>(n);
}

void CFile::Write(const void* buffer, UINT count) {
    if (!NativeFile::WriteFully(m_fd, buffer, count)) {
        ThrowOsError(errno);
    }
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        ThrowOsError(errno);
    }
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::Close() {
    if (m_fd < 0) {
        return;
    }
    int fd = m_fd;
    // Forgotten before closing: if close fails and this throws, the destructor must not close the
    // same number again.
    m_fd = -1;
    if (::close(fd) != 0) {
        ThrowOsError(errno);
    }
}

void CFile::ThrowOsError(int error) const {
    throw CFileException(CFileException::OsErrorToException(error), error, m_strFileName);
}
