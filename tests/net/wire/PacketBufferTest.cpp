/*
 * Checks that a packet buffer joins one to three byte ranges into a single block that it owns. The
 * tests compare the block with the plain concatenation of the parts, change and destroy the
 * sources afterwards, and refill a buffer from its own bytes. A fill without bytes brings back the
 * state of a new buffer, a null pointer and size zero.
 */
#include "net/wire/PacketBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/wire/HexBytes.h"

namespace {

struct FillCase {
    const char* name;
    std::vector<std::string> parts;
};

// Picks the Fill overload by the number of parts. FAIL returns from the function, which is why
// this one is void, and it ends only this helper and not the calling test.
void FillWith(PacketBuffer& buffer, const std::vector<std::string>& parts) {
    switch (parts.size()) {
        case 1:
            buffer.Fill(parts[0].data(), parts[0].size());
            break;
        case 2:
            buffer.Fill(parts[0].data(), parts[0].size(), parts[1].data(), parts[1].size());
            break;
        case 3:
            buffer.Fill(parts[0].data(), parts[0].size(), parts[1].data(), parts[1].size(), parts[2].data(),
                        parts[2].size());
            break;
        default:
            FAIL() << "one to three parts";
    }
}

TEST(PacketBuffer, JoinsOneTwoOrThreePartsInOrder) {
    const FillCase cases[] = {
        {"a header alone", {std::string(32, 'H')}},
        {"a body alone", {"body"}},
        {"a header and a body", {std::string(32, 'H'), "move body"}},
        {"header, fixed chat part and text with its zero",
         {std::string(32, 'H'), std::string(48, 'F'), std::string("你好", 4) + std::string(1, '\0')}},
        {"empty parts between others", {"head", "", "tail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string joined;
        for (const auto& part : c.parts) {
            joined += part;
        }
        PacketBuffer buffer;
        FillWith(buffer, c.parts);
        ASSERT_EQ(buffer.GetSize(), joined.size());
        EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetSize()), Bytes(joined.data(), joined.size()));
    }
}

TEST(PacketBuffer, KeepsItsCopyWhenTheSourcesChangeOrGoAway) {
    PacketBuffer buffer;
    {
        std::string header(32, 'H');
        std::string body = "body";
        buffer.Fill(header.data(), header.size(), body.data(), body.size());
        // The sources are overwritten first and destroyed at the closing brace, so a buffer that
        // had kept pointers instead of bytes could not pass.
        header.assign(32, 'x');
        body = "gone";
    }
    EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetSize()), Bytes((std::string(32, 'H') + "body").data(), 36));
}

TEST(PacketBuffer, NewFillReplacesTheBlockEvenFromItsOwnBytes) {
    PacketBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);

    buffer.Fill("abcdef", 6);
    // The old block is still the source while the new one is built.
    buffer.Fill(buffer.GetData() + 3, 3, buffer.GetData(), 2);
    // Three bytes from offset 3 give def and the first two give ab. Releasing the old block before
    // copying would lose both.
    EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetSize()), Bytes("defab", 5));

    buffer.Fill(nullptr, 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

}  // namespace
