/*
 * Presents a global memory block as a COM stream that can be read, positioned and measured. Read
 * and Seek share m_position, while the size is asked from GlobalSize on each use. Without
 * deleteOnRelease the caller must keep the block alive as long as the stream; with it, the
 * destructor frees the block.
 */
#include "platform/com/Stream.h"

#include <cstring>

#include "platform/base/GlobalMemory.h"

namespace {

class CGlobalStream : public CRefCounted<IStream> {
public:
    CGlobalStream(HGLOBAL block, bool deleteOnRelease)
        : m_block(block), m_bDeleteOnRelease(deleteOnRelease) {}

    // A successful call adds a reference that the caller must release; an unknown interface sets
    // the result to NULL.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IStream) {
            AddRef();
            *object = static_cast<IStream*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    // A short read is a success: with 10 bytes, position 8 and cb 5, it copies 2 and returns S_OK,
    // and the next read gives 0. The end shows in the count, not in the HRESULT.
    HRESULT Read(void* buffer, ULONG cb, ULONG* read) override {
        if (read != nullptr) {
            *read = 0;
        }
        if (buffer == nullptr && cb > 0) {
            return E_POINTER;
        }
        const ULONGLONG size = GlobalSize(m_block);
        ULONG count = 0;
        // Seek may leave the position past the end; this test keeps the unsigned subtraction from
        // wrapping.
        if (m_position < size) {
            const ULONGLONG left = size - m_position;
            count = left < cb ? static_cast<ULONG>(left) : cb;
        }
        if (count > 0) {
            const void* data = GlobalLock(m_block);
            if (data == nullptr) {
                return E_FAIL;
            }
            std::memcpy(buffer, static_cast<const BYTE*>(data) + m_position, count);
            GlobalUnlock(m_block);
            m_position += count;
        }
        if (read != nullptr) {
            *read = count;
        }
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        LONGLONG base = 0;
        switch (origin) {
            case STREAM_SEEK_SET:
                break;
            case STREAM_SEEK_CUR:
                base = static_cast<LONGLONG>(m_position);
                break;
            case STREAM_SEEK_END:
                base = static_cast<LONGLONG>(GlobalSize(m_block));
                break;
            default:
                return E_INVALIDARG;
        }
        // Positions stay within [0, 2^62], so neither the test nor the sum can overflow.
        constexpr LONGLONG kFarthest = LONGLONG{1} << 62;
        // From position 5 a move of -6 is below -5 and is refused, with the position unchanged.
        if (move.QuadPart < -base || move.QuadPart > kFarthest - base) {
            return E_INVALIDARG;
        }
        m_position = static_cast<ULONGLONG>(base + move.QuadPart);
        if (position != nullptr) {
            position->QuadPart = m_position;
        }
        return S_OK;
    }

    // Sets only the type and size; the other fields keep what the caller had in them.
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (stat == nullptr) {
            return E_POINTER;
        }
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = GlobalSize(m_block);
        return S_OK;
    }

protected:
    // Protected, so outside code ends the object through its reference count and not with delete.
    ~CGlobalStream() override {
        if (m_bDeleteOnRelease) {
            GlobalFree(m_block);
        }
    }

private:
    HGLOBAL m_block;
    bool m_bDeleteOnRelease;
    ULONGLONG m_position = 0;
};

}  // namespace

// On failure the stream pointer is NULL and the block still belongs to the caller, even with
// deleteOnRelease.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
    if (stream == nullptr) {
        return E_POINTER;
    }
    *stream = nullptr;
    // The system always hands over a block of its own; a stream that makes one is never asked for.
    if (block == nullptr || GlobalLock(block) == nullptr) {
        return E_INVALIDARG;
    }
    // The lock was only a test that the block is usable; Read takes its own.
    GlobalUnlock(block);
    *stream = new CGlobalStream(block, deleteOnRelease != FALSE);
    return S_OK;
}
