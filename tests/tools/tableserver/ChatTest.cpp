/*
 * Checks how chat lines travel through the table server. An accepted line reaches the whole table
 * with its body unchanged, except that the last byte is forced to zero. A line sent before the
 * synchronisation uses its own message type and the starting sequence numbers, yet arrives as
 * ordinary chat. Lines with a false sender, length or size are dropped and counted, and the
 * connection stays open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/ProtocolConstants.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

std::vector<BYTE> Line(std::int32_t uid, const std::string& text) {
    ChatBody chat;
    chat.m_head.m_nUserId = uid;
    chat.m_head.m_nWatchNo = -1;
    chat.m_strText = text;
    return BodyOf(chat);
}

using ChatTest = TableFixture;

TEST_F(ChatTest, LineIsEchoedToEveryoneTheSenderIncluded) {
    const auto line = Line(kViewer, "hello");
    viewer->Send(MSG_CHAT, line);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        const auto got = client->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_CHAT});
        EXPECT_EQ(got[0].body, line);
    }
}

TEST_F(ChatTest, LineSentBeforeTheSynchronisationArrivesAsAnOrdinaryLine) {
    TableClient& early = Connect();
    early.Login(kOther, 1, 1, 1);
    const auto line = Line(kOther, "first");
    // Login and line go out without settling in between, so the client has no synchronised numbers
    // yet and must frame the line with the starting ones.
    early.SendBytes(TableClient::Frame(MSG_CHAT_UNSYNCED, line, SEQ_CLIENT_START, SEQ_COMM_START));
    Settle();
    // Filtered by type, because the newcomer's arrival may bring black other messages too.
    const auto got = OfType(black->Take(), MSG_CHAT);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, line);
}

TEST_F(ChatTest, LastByteGoesOutAsTheTerminator) {
    auto line = Line(kBlack, "abc");
    // Overwrites the terminator. The server replaces the byte and does not reject the line, so the
    // size stays the same.
    line.back() = 'x';
    black->Send(MSG_CHAT, line);
    Settle();
    const auto got = white->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_CHAT});
    EXPECT_EQ(got[0].body.back(), 0);
    EXPECT_EQ(got[0].body.size(), line.size());
}

struct BadLine {
    const char* name;
    std::vector<BYTE> body;
    DropReason reason;
};

// Rewrites only the length field, two bytes at offset 44 with the high byte first: 401 becomes
// 0x01 0x91. The text is untouched, so length and body disagree.
std::vector<BYTE> WithLength(std::vector<BYTE> body, short length) {
    body[44] = static_cast<BYTE>(length >> 8);
    body[45] = static_cast<BYTE>(length & 0xFF);
    return body;
}

class BadLineTest : public ChatTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadLineTest, IsDroppedAndNotShownAnywhere) {
    black->Send(MSG_CHAT, GetParam().body);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
    }
    // Shows that the line was read and refused for the expected reason, not merely lost.
    EXPECT_EQ(Dropped(GetParam().reason), 1);
    EXPECT_FALSE(black->IsClosed());
}

// A length of 3 for "hi" is one more than its two characters. With 400 letters the announced 401
// is one above the limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(BadLine{"InAnotherUsersName", Line(kWhite, "hi"), DropReason::Sender},
                      BadLine{"LengthBeyondTheBody", WithLength(Line(kBlack, "hi"), 3), DropReason::Value},
                      BadLine{"LengthAboveFourHundred", WithLength(Line(kBlack, std::string(400, 'a')), 401),
                              DropReason::Value},
                      BadLine{"LongerThanAnyLine",
                              [] {
                                  auto body = Line(kBlack, std::string(400, 'a'));
                                  // The extra letter goes in before the terminator and the length
                                  // field is left alone, so the body is one byte too big and fails
                                  // on its size, not on its value.
                                  body.insert(body.end() - 1, 'a');
                                  return body;
                              }(),
                              DropReason::BodySize}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
