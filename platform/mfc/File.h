// A binary file on a Windows-form GBK path. Errors are thrown as CFileException; a read at the end
// of the file is not an error but a short count.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFileException;

class CFile {
public:
    // Sharing modes are accepted and not enforced: nothing else here locks files.
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
        typeText = 0x4000,
    };

    CFile() = default;
    // Throws CFileException when the file does not open.
    CFile(LPCTSTR fileName, UINT openFlags);
    // Closes an open file; errors are not reported from here, call Close to see them.
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeCreate makes the file or empties an existing one. A file already open is closed first.
    // On failure FALSE, with the cause in *error when given.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The bytes read: fewer than asked only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    ULONGLONG GetLength() const;
    void Close();

private:
    [[noreturn]] void ThrowOsError(int error) const;

    int m_fd = -1;
    CString m_strFileName;
};
