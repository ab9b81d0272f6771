// A text file: lines end in CR LF on disk and come back without their line end (a bare LF ends a
// line too); a "\n" written becomes CR LF. It opens for reading, or creates (emptying an existing
// file) for writing. Each WriteString reaches the file before it returns, so a failure is thrown
// as CFileException where it happens and Close has nothing left to report.
#pragma once

#include <cstdio>

#include "platform/base/String.h"
#include "platform/mfc/File.h"

class CFileException;

class CStdioFile {
public:
    CStdioFile() = default;
    ~CStdioFile();
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // CFile::modeRead, or CFile::modeCreate | CFile::modeWrite, each with CFile::typeText or without;
    // other modes are refused. A file already open is closed first. On failure FALSE, with the cause
    // in *error when given.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    void WriteString(LPCTSTR text);
    void SeekToBegin();
    void Close();

private:
    [[noreturn]] void ThrowOsError(int error) const;

    FILE* m_pStream = nullptr;
    CString m_strFileName;
};
