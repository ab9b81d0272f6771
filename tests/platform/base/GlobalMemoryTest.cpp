/*
 * Checks memory blocks that are reached through a handle: allocate, lock to get the address,
 * unlock, free. Locks are counted, so each GlobalLock needs its own GlobalUnlock. Handles that
 * were freed or never given out must be refused by each call.
 */
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/LastError.h"

namespace {

TEST(GlobalMemory, AMovableBlockLocksToItsBytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), block);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(bytes[i], 0) << i;
    }
    std::memcpy(bytes, "GIF89a", 6);
    // A second lock gives the same address; the count falls back to zero.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));
    // The second unlock brings the count to zero and returns false although nothing failed. Only
    // the last error tells the two apart, so it is preset to a failure code that the call has to
    // clear.
    SetLastError(ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "GIF89a", 6), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, AnEmptyBlockStillLocksToAnAddress) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_NE(GlobalLock(block), nullptr);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemory, FreedAndMadeUpHandlesAreRefused) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalFree(freed);
    // Same size, right after the free, when reuse of the old handle would be most likely.
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(next, freed);
    int local = 0;
    const HGLOBAL refused[] = {freed, nullptr, &local};
    for (HGLOBAL h : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalLock(h), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_EQ(GlobalSize(h), 0u);
        // GlobalFree reports failure by returning the handle itself; success is null.
        EXPECT_EQ(GlobalFree(h), h);
    }
    GlobalFree(next);
}

}  // namespace
