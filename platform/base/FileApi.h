// The Win32 file calls the system makes, on Windows-form GBK paths (see PathMap.h). Failures leave
// GetLastError set. Sharing modes are accepted and not enforced: nothing else here locks files.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/base/WinTypes.h"

#define GENERIC_READ 0x80000000u
#define FILE_SHARE_READ 0x00000001u
#define OPEN_EXISTING 3u

#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Reading an existing file is the one form the system uses; any other access or creation is
// refused with ERROR_INVALID_PARAMETER. A folder does not open, as on Windows.
HANDLE CreateFile(LPCTSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
// Reads up to the count; at the end of the file TRUE with fewer bytes, or none. Synchronous only.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);

// INVALID_FILE_ATTRIBUTES when missing; FILE_ATTRIBUTE_DIRECTORY for a folder, else
// FILE_ATTRIBUTE_NORMAL.
DWORD GetFileAttributes(LPCTSTR fileName);
// The attributes the system sets have no meaning here: TRUE when the path exists.
BOOL SetFileAttributes(LPCTSTR fileName, DWORD attributes);
// One level; FALSE with ERROR_ALREADY_EXISTS when the path exists, ERROR_PATH_NOT_FOUND when its
// parent does not.
BOOL CreateDirectory(LPCTSTR pathName, LPSECURITY_ATTRIBUTES security);

// The current folder in Windows form, without a trailing backslash. Returns its length when it fits
// with its terminator, else the size needed (terminator included) with the buffer untouched.
DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer);
BOOL SetCurrentDirectory(LPCTSTR pathName);

// Descriptor-level helpers for the layer's file classes.
namespace NativeFile {

// open(2) on the mapped path, close-on-exec; a folder is refused with EISDIR. -1 with errno set.
int Open(LPCTSTR windowsPath, int flags, mode_t mode = 0666);
// Reads until the count or the end of the file; -1 with errno set on an error.
long ReadFully(int fd, void* buffer, std::size_t count);
// Writes everything; false with errno set on an error.
bool WriteFully(int fd, const void* buffer, std::size_t count);

}  // namespace NativeFile
