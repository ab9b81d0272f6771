/*
 * Reads, seeks and releases streams laid over global memory blocks, and checks who frees the block
 * in the end. Two helpers carry the tests: one fills a new block with bytes, the other reads from
 * a stream and returns what arrived. The block stays with the test unless the stream was created
 * with the delete flag, so the tests that pass FALSE free it after releasing the stream.
 */
#include "platform/com/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"

namespace {

HGLOBAL BlockWith(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // A moveable block is reached through a lock, which is given back as soon as the bytes are
    // copied.
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string ReadSome(IStream* stream, ULONG count) {
    std::string bytes(count, '\0');
    ULONG read = 0;
    // A short read still answers S_OK, even at the end. The count read is what tells the caller
    // how much came, and the buffer is cut to it.
    EXPECT_EQ(stream->Read(bytes.data(), count, &read), S_OK);
    bytes.resize(read);
    return bytes;
}

}  // namespace

TEST(GlobalStream, ReadsInPiecesAndFewerAtTheEnd) {
    HGLOBAL block = BlockWith("GIF89a-picture");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    EXPECT_EQ(ReadSome(stream, 6), "GIF89a");
    // 14 bytes less the 6 already read leave 8, although 100 were asked for.
    EXPECT_EQ(ReadSome(stream, 100), "-picture");
    EXPECT_EQ(ReadSome(stream, 10), "");
    STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
    EXPECT_EQ(stat.cbSize.QuadPart, 14u);
    stream->Release();
    GlobalFree(block);
}

TEST(GlobalStream, SeeksFromTheStartTheCurrentPositionAndTheEnd) {
    HGLOBAL block = BlockWith("0123456789");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    struct Case {
        LONGLONG move;
        DWORD origin;
        HRESULT result;
        ULONGLONG position;
        std::string next;
    };
    // The cases run in order on one stream and build on each other's position: 3, then 3+1 = 4,
    // then 10-2 = 8, then 10+5 = 15. A seek past the end is allowed and reads nothing. From 15, a
    // move of -16 would land at -1.
    const Case cases[] = {
        {3, STREAM_SEEK_SET, S_OK, 3, "34"},
        {1, STREAM_SEEK_CUR, S_OK, 4, "45"},
        {-2, STREAM_SEEK_END, S_OK, 8, "89"},
        {5, STREAM_SEEK_END, S_OK, 15, ""},
        // Before the start, an unknown origin, too far: refused, and the position stays past the end.
        {-1, STREAM_SEEK_SET, E_INVALIDARG, 15, ""},
        {0, 7, E_INVALIDARG, 15, ""},
        {-16, STREAM_SEEK_CUR, E_INVALIDARG, 15, ""},
        {LONGLONG{1} << 62, STREAM_SEEK_CUR, E_INVALIDARG, 15, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move << " from " << c.origin);
        ULARGE_INTEGER position{0};
        EXPECT_EQ(stream->Seek(LARGE_INTEGER{c.move}, c.origin, &position), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(position.QuadPart, c.position);
        }
        EXPECT_EQ(ReadSome(stream, 2), c.next);
        // Undoes the read, so that the next case starts from the position this one sought and not
        // from two bytes further on.
        stream->Seek(LARGE_INTEGER{-static_cast<LONGLONG>(c.next.size())}, STREAM_SEEK_CUR, nullptr);
    }
    stream->Release();
    GlobalFree(block);
}

TEST(GlobalStream, FreesTheBlockOnTheLastReleaseOnlyWhenAsked) {
    for (BOOL deleteOnRelease : {TRUE, FALSE}) {
        SCOPED_TRACE(deleteOnRelease);
        HGLOBAL block = BlockWith("abc");
        IStream* stream = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(block, deleteOnRelease, &stream), S_OK);
        IStream* second = nullptr;
        ASSERT_EQ(stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&second)), S_OK);
        // QueryInterface added a reference, so the block must survive this first release.
        EXPECT_EQ(stream->Release(), 1u);
        EXPECT_NE(GlobalLock(block), nullptr);
        GlobalUnlock(block);
        EXPECT_EQ(second->Release(), 0u);
        // A null lock shows that the block has been freed.
        const bool alive = GlobalLock(block) != nullptr;
        EXPECT_EQ(alive, deleteOnRelease == FALSE);
        if (alive) {
            GlobalUnlock(block);
            GlobalFree(block);
        }
    }
}

TEST(GlobalStream, IsMadeOnlyOverALiveBlock) {
    // A non-null start value shows that a failed call clears the output pointer.
    IStream* stream = reinterpret_cast<IStream*>(0x1);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    HGLOBAL block = BlockWith("x");
    GlobalFree(block);
    // The handle is not null but stale, and it is refused as well.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, nullptr), E_POINTER);
}
