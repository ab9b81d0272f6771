// Global memory blocks: plain heap blocks behind checked handles. A handle is an id, never the
// block's address, and is not reused, so a freed or made-up handle is detected. A block never moves:
// a lock only counts, and a zero-byte block still locks to a valid address.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u

// NULL with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's address, or NULL with ERROR_INVALID_HANDLE for a handle that is not live.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block stays locked; FALSE with ERROR_SUCCESS when the last lock is gone.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// NULL when freed; the handle itself, with ERROR_INVALID_HANDLE, when it is not live.
HGLOBAL GlobalFree(HGLOBAL block);
