#include "platform/base/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/base/LastError.h"

namespace {

struct Block {
    void* data;
    // The size asked for, so GlobalSize reports 0 for an empty block although one byte was
    // allocated.
    std::size_t size;
    int locks;
};

struct Blocks {
    std::mutex mutex;
    std::map<HGLOBAL, Block> live;
    std::uintptr_t next = 4;
};

using BlockIterator = std::map<HGLOBAL, Block>::iterator;

// Never destroyed: what lives until the process ends (the table's managers) keeps its blocks, and
// they stay valid and reachable to the end, as the process's heap does.
Blocks& GetBlocks() {
    static Blocks* blocks = new Blocks;
    return *blocks;
}

// Runs use on a live block under the lock; failure, with ERROR_INVALID_HANDLE, for any other handle.
template <class Result, class Use>
Result WithBlock(HGLOBAL handle, Result failure, Use use) {
    Blocks& blocks = GetBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.live.find(handle);
    if (it == blocks.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    // The mutex is not recursive, so use must not call back into these functions.
    return use(blocks, it);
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
    // Handles run 4, 8, 12 and so on; starting above zero keeps them apart from NULL.
    auto* handle = reinterpret_cast<HGLOBAL>(blocks.next);
    blocks.next += 4;
    blocks.live.emplace(handle, Block{data, bytes, 0});
    return handle;
}

LPVOID GlobalLock(HGLOBAL block) {
    return WithBlock(block, static_cast<LPVOID>(nullptr), [](Blocks&, BlockIterator it) {
        ++it->second.locks;
        return it->second.data;
    });
}

BOOL GlobalUnlock(HGLOBAL block) {
    return WithBlock(block, FALSE, [](Blocks&, BlockIterator it) {
        // The count stops at zero, so a surplus unlock does no harm to later ones. After two locks
        // the first unlock returns TRUE and the second FALSE.
        if (it->second.locks > 0) {
            --it->second.locks;
        }
        if (it->second.locks == 0) {
            SetLastError(ERROR_SUCCESS);
            return FALSE;
        }
        return TRUE;
    });
}

std::size_t GlobalSize(HGLOBAL block) {
    return WithBlock(block, std::size_t{0}, [](Blocks&, BlockIterator it) { return it->second.size; });
}

HGLOBAL GlobalFree(HGLOBAL block) {
    return WithBlock(block, block, [](Blocks& blocks, BlockIterator it) {
        // The lock count is not consulted: pointers from GlobalLock are dead from here on.
        std::free(it->second.data);
        blocks.live.erase(it);
        return HGLOBAL{nullptr};
    });
}
