// A one-way stream of values over a CFile, for loading or for storing. Numbers are little-endian
// (a double as its 8 IEEE bytes); a CString is a length, then its GBK bytes without a terminator:
// below 255 one byte; below 0xFFFE the byte 0xFF and a WORD; else 0xFF, the WORD 0xFFFF and a
// DWORD. Values go straight to and from the file, so nothing waits for a flush. A value the file
// does not hold in full throws CArchiveException(endOfFile), and nothing past the file is read or
// allocated for; file errors come as CFileException.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& value);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& value);

private:
    void Store(const void* bytes, UINT count);
    void Load(void* bytes, UINT count);
    std::uint64_t LoadLittleEndian(int bytes);
    void StoreLittleEndian(std::uint64_t value, int bytes);

    CFile* m_pFile;
    UINT m_nMode;
};
