// The framework's exceptions. They are thrown by value: catch them by reference
// (catch (CFileException& e)), or every one of them as CException&.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CException {
public:
    virtual ~CException() = default;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        hardIO,
        sharingViolation,
        diskFull,
    };

    CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    // The cause for a C library errno value.
    static int OsErrorToException(LONG osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
    };

    explicit CArchiveException(int cause = none) : m_cause(cause) {}

    int m_cause;
};

class CResourceException : public CException {};

// A field of a dialog's data exchange was refused; the user has been told already.
class CUserException : public CException {};

[[noreturn]] void AfxThrowResourceException();
