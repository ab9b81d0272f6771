/*
 * Sorts C library errno values into the causes of CFileException, and throws the resource
 * exception by value.
 */
#include "platform/mfc/Exceptions.h"

#include <cerrno>

int CFileException::OsErrorToException(LONG osError) {
    switch (osError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        // Reading a descriptor opened only for writing, or writing one opened only for reading,
        // fails with EBADF, so it counts as refused access.
        case EBADF:
            return accessDenied;
        case EIO:
            return hardIO;
        case ETXTBSY:
        case EBUSY:
            return sharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return diskFull;
        default:
            return genericException;
    }
}

void AfxThrowResourceException() {
    throw CResourceException();
}
