/*
 * Checks how the frame hands one message to all the windows registered as listeners.
 * PostToListeners posts a single counted object, and each window reads and releases it when Pump
 * gives it its turn; delivered keeps what the window saw. The number of live objects, taken before
 * the post and compared afterwards, shows whether the last release deleted it.
 */
#include <vector>

#include "net/wire/MessageTypes.h"
#include "tests/net/NetTest.h"

namespace {

class Distribution : public NetTest {
protected:
    // The length is taken from the bytes themselves, so header and body agree.
    void PostMove(const std::vector<BYTE>& body) {
        MessageHeader header;
        header.m_nType = MSG_MOVE;
        header.m_nLength = static_cast<std::int32_t>(body.size());
        frame->PostToListeners(header, body.data());
    }
};

const std::vector<BYTE> kBody = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

TEST_F(Distribution, EveryWindowGetsTheMessageInRegistrationOrderAndTheLastReleaseEndsIt) {
    const std::vector<HWND> windows = {Listener(), Listener(), Listener()};
    const int live = CMessageRev::GetLiveCount();
    PostMove(kBody);
    // One more object, not three: the windows share it.
    EXPECT_EQ(CMessageRev::GetLiveCount(), live + 1);
    Pump();
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
    ASSERT_EQ(delivered.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(delivered[i].hWnd, windows[i]);
        // Read before the window's own release, so the three windows see 3, 2 and 1.
        EXPECT_EQ(delivered[i].nRefCount, 3 - static_cast<int>(i)) << "released once by each window before";
        EXPECT_EQ(delivered[i].nType, MSG_MOVE);
        EXPECT_EQ(delivered[i].body, kBody);
    }
}

TEST_F(Distribution, BodyIsACopyOfTheSendersBytes) {
    Listener();
    std::vector<BYTE> body = kBody;
    PostMove(body);
    // Overwritten between posting and reading; a message that only pointed at these bytes would
    // now deliver zeros.
    body.assign(body.size(), 0);
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].body, kBody);
}

TEST_F(Distribution, EmptyMessageHasNoBody) {
    Listener();
    MessageHeader header;
    header.m_nType = MSG_RECOVER_DONE;
    header.m_nLength = 0;
    frame->PostToListeners(header, nullptr);
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].bBodyNull);
    EXPECT_EQ(delivered[0].nLength, 0);
}

TEST_F(Distribution, MessageForNobodyIsDeletedAtOnce) {
    // Not even the table view, which registers as the frame is made.
    frame->m_listeners.clear();
    Pump();  // what the frame's windows posted themselves as they were made
    // Taken after the pump, so that messages still waiting from the frame's making do not disturb
    // the comparison.
    const int live = CMessageRev::GetLiveCount();
    PostMove(kBody);
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
    EXPECT_EQ(Pump(), 0);
}

TEST_F(Distribution, DestroyedWindowDoesNotKeepTheMessageAlive) {
    HWND gone = Listener();
    HWND kept = Listener();
    // The window is destroyed but was never taken off the frame's list. Its share must not be
    // counted, or the object would outlive the last reader.
    DestroyWindow(gone);
    const int live = CMessageRev::GetLiveCount();
    PostMove(kBody);
    Pump();
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].hWnd, kept);
    EXPECT_EQ(delivered[0].nRefCount, 1);
}

}  // namespace
