#include "platform/base/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/base/LastError.h"

namespace {

struct Block {
    void* data;
    std::size_t size;
    int locks;
};

struct Blocks {
    std::mutex mutex;
    std::map<HGLOBAL, Block> live;
    std::uintptr_t next = 4;
};

Blocks& GetBlocks() {
    static Blocks blocks;
    return blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    // One byte at least, so a locked empty block is a real address.
    std::size_t allocated = bytes > 0 ? bytes : 1;
    void* data = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(allocated, 1) : std::malloc(allocated);
    if (data == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto* handle = reinterpret_cast<HGLOBAL>(blocks.next);
    blocks.next += 4;
    blocks.live.emplace(handle, Block{data, bytes, 0});
    return handle;
}

LPVOID GlobalLock(HGLOBAL block) {
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.live.find(block);
    if (it == blocks.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++it->second.locks;
    return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL block) {
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.live.find(block);
    if (it == blocks.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks > 0) {
        --it->second.locks;
    }
    if (it->second.locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

std::size_t GlobalSize(HGLOBAL block) {
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.live.find(block);
    if (it == blocks.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.live.find(block);
    if (it == blocks.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return block;
    }
    std::free(it->second.data);
    blocks.live.erase(it);
    return nullptr;
}
