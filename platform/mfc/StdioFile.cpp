/*
 * Reads and writes text through a C stream opened on a descriptor from NativeFile::Open. Open
 * reports failure by its result, while reading, writing and seeking throw, also when no file is
 * open. Close may be called repeatedly.
 */
#include "platform/mfc/StdioFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/base/FileApi.h"
#include "platform/mfc/Exceptions.h"

CStdioFile::~CStdioFile() {
    Close();
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    Close();
    m_strFileName = fileName;
    // The text and sharing flags are dropped here and have no effect; what remains must match one
    // of the two modes exactly.
    UINT access = openFlags & ~static_cast<UINT>(CFile::typeText | CFile::shareDenyWrite);
    int fd = -1;
    if (access == CFile::modeRead) {
        fd = NativeFile::Open(fileName, O_RDONLY);
    } else if (access == (CFile::modeCreate | CFile::modeWrite)) {
        fd = NativeFile::Open(fileName, O_WRONLY | O_CREAT | O_TRUNC);
    } else {
        errno = EINVAL;
    }
    if (fd >= 0) {
        m_pStream = ::fdopen(fd, access == CFile::modeRead ? "r" : "w");
        if (m_pStream == nullptr) {
            // close may overwrite errno, and the caller should get the reason fdopen failed.
            int failure = errno;
            ::close(fd);
            errno = failure;
        }
    }
    if (m_pStream == nullptr) {
        if (error != nullptr) {
            *error = CFileException(CFileException::OsErrorToException(errno), errno, fileName);
        }
        return FALSE;
    }
    return TRUE;
}

// An empty line gives TRUE with an empty string, and a last line without a line end is still
// returned. At the end of the file the caller's string is left as it was.
BOOL CStdioFile::ReadString(CString& line) {
    if (m_pStream == nullptr) {
        ThrowOsError(EBADF);
    }
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t n = ::getline(&buffer, &capacity, m_pStream);
    std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    // getline may allocate even when it fails, so the buffer is freed before either way out, the
    // throw included.
    std::free(buffer);
    if (n < 0) {
        // getline returns -1 both for an error and at the end; only the stream's error flag tells
        // them apart.
        if (std::ferror(m_pStream) != 0) {
            ThrowOsError(errno);
        }
        return FALSE;
    }
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
    }
    line = CString(text);
    return TRUE;
}

// No line end is added: "a\nb" puts four bytes in the file, a, CR, LF and b. Null writes nothing.
void CStdioFile::WriteString(LPCTSTR text) {
    if (m_pStream == nullptr) {
        ThrowOsError(EBADF);
    }
    std::string disk;
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        if (*p == '\n') {
            disk += '\r';
        }
        disk += *p;
    }
    if (std::fwrite(disk.data(), 1, disk.size(), m_pStream) != disk.size() || std::fflush(m_pStream) != 0) {
        ThrowOsError(errno);
    }
}

void CStdioFile::SeekToBegin() {
    if (m_pStream == nullptr || std::fseek(m_pStream, 0, SEEK_SET) != 0) {
        ThrowOsError(m_pStream == nullptr ? EBADF : errno);
    }
}

void CStdioFile::Close() {
    if (m_pStream != nullptr) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
    }
}

void CStdioFile::ThrowOsError(int error) const {
    throw CFileException(CFileException::OsErrorToException(error), error, m_strFileName);
}
