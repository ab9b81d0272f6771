// The chat body: a fixed head, then the text with one zero; read safely whatever its last byte holds.
#include "net/wire/ChatBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/wire/PacketBuffer.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// A 48-byte head followed by the text exactly as given; a closing zero has to be part of the
// argument. The length field in the head stays 3 whatever the text is, so a reader that relied on
// it would fail the longer cases.
std::vector<BYTE> ChatWire(const std::string& text) {
    std::vector<BYTE> body =
        Hex("00011171 0001 0002 cbcecce5 00000000000000000000000000000000 000000ff 0009"
            "0000 0000 0000 0000 0000 0003 0000");
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

TEST(ChatBody, ReceivedTextEndsAtItsZeroOrAtTheBodysLastByte) {
    struct ChatCase {
        const char* name;
        std::vector<BYTE> body;
        std::optional<std::string> text;
    };
    // Accepted bodies run from 48 + 1 to 48 + 401 bytes. A count of 4 with "abc" takes in the
    // literal's own zero, while plain "abc" leaves it out and loses its 'c' to the terminator.
    const ChatCase cases[] = {
        {"terminated", ChatWire(std::string("abc", 4)), "abc"},
        {"without its final zero, cut at the last byte", ChatWire("abc"), "ab"},
        {"a zero inside the text ends it", ChatWire(std::string("a\0c\0", 4)), "a"},
        {"room for the zero alone", ChatWire(std::string(1, '\0')), ""},
        {"the longest line", ChatWire(std::string(400, 'x') + '\0'), std::string(400, 'x')},
        {"no room for a text", ChatWire(""), std::nullopt},
        {"longer than the longest line", ChatWire(std::string(401, 'x') + '\0'), std::nullopt},
    };
    for (const ChatCase& c : cases) {
        // A separate copy goes to the reader, so that the comparison at the end shows any write to
        // the received bytes.
        const std::vector<BYTE> received = c.body;
        const std::optional<ChatBody> chat = ReadBody<ChatBody>(received.size(), received.data());
        ASSERT_EQ(chat.has_value(), c.text.has_value()) << c.name;
        if (chat) {
            EXPECT_EQ(chat->m_strText, *c.text) << c.name;
            EXPECT_EQ(chat->m_head.m_nUserId, 70001) << c.name;
            EXPECT_EQ(chat->m_head.m_nWatchNo, 2) << c.name;
            EXPECT_EQ(chat->m_head.m_crColor, RGB(255, 0, 0)) << c.name;
            EXPECT_EQ(chat->m_head.m_nTextLength, 3) << c.name;
        }
        // The last byte counts as the zero without being written into the shared body.
        EXPECT_EQ(received, c.body) << c.name;
    }
    // The size alone would be acceptable, 48 + 4, so it is the null pointer that must be refused.
    EXPECT_FALSE(ReadBody<ChatBody>(52, nullptr));
}

TEST(ChatBody, WrittenTextIsCutToFourHundredBytesWithoutSplittingACharacter) {
    ChatBody chat;
    // The first Chinese character starts at the 400th byte and needs more than one, so a plain cut
    // at 400 would keep half of it. The whole character goes and 399 bytes remain.
    chat.m_strText = std::string(399, 'x') + "黑方";
    // The 49 are the 48-byte head and the closing zero.
    EXPECT_EQ(chat.GetSize(), 399 + 49);
    PacketBuffer out;
    chat.WritePacket(out);
    ASSERT_EQ(out.GetSize(), 399u + 49u);
    EXPECT_EQ(out.GetData()[out.GetSize() - 1], 0);
    const std::optional<ChatBody> back = ReadBody<ChatBody>(out.GetSize(), out.GetData());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_head.m_nTextLength, 399);
    EXPECT_EQ(back->m_strText, std::string(399, 'x'));
}

TEST(ChatBody, WrittenLengthFieldFollowsTheTextAndTheTextEndsInOneZero) {
    ChatBody chat;
    // A stale length that must not reach the wire; writing replaces it with 2, the size of "hi".
    chat.m_head.m_nTextLength = 99;
    chat.m_strText = "hi";
    EXPECT_EQ(chat.GetSize(), 51);
    PacketBuffer out;
    chat.WritePacket(out);
    const std::vector<BYTE> written = Bytes(out.GetData(), out.GetSize());
    ASSERT_EQ(written.size(), 51u);
    // Offset 44 is the length field, the last number of the head. The two filler bytes follow at
    // 46 and the text begins at 48.
    EXPECT_EQ(std::vector<BYTE>(written.begin() + 44, written.end()), Hex("0002 0000 6869 00"));
}

}  // namespace
