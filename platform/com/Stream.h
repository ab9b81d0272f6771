// A stream over a global memory block: the pictures and previews the system holds in memory are
// read through it. The block's bytes are read in place at each call, so the stream sees the block
// as it is when read.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

#define STGTY_STREAM 2
#define STATFLAG_NONAME 1

// The fields of a stream's description that a memory stream has.
struct STATSTG {
    DWORD type;
    ULARGE_INTEGER cbSize;
};

inline constexpr IID IID_IStream{
    0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IStream : IUnknown {
    // Copies up to cb bytes from the current position; fewer at the end, S_OK all the same.
    virtual HRESULT Read(void* buffer, ULONG cb, ULONG* read) = 0;
    // A position before the start is refused; one past the end reads nothing.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};
using LPSTREAM = IStream*;

// A stream at position 0 over block (which must be a live block); the block is freed with the
// stream's last reference when deleteOnRelease is set, and left to the caller otherwise.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream);
