// Taking records out of received bodies: only a length that holds the record yields anything, the
// copy comes out in host order, and the received bytes are left as they came.
#include "net/wire/ReceivedBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/AvatarRecord.h"
#include "net/wire/ByteOrder.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ResumeRequest.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// count records whose first word, the user id, is their place in the list counted from 1.
template <typename Record>
std::vector<BYTE> RecordsInNetworkOrder(int count) {
    // The bytes start as zeros, so every field behind the id reads as zero.
    std::vector<BYTE> bytes(static_cast<std::size_t>(count) * Record::GetSize());
    for (int i = 0; i < count; ++i) {
        // The id lands at the start of each record: with records of 256 bytes, the ids 1, 2 and 3
        // go to offsets 0, 256 and 512. A record cut at the wrong place therefore shows up as a
        // wrong id.
        PutNetworkOrder(bytes.data() + static_cast<std::size_t>(i) * Record::GetSize(), std::int32_t{i + 1});
    }
    return bytes;
}

// A record in network order with tail more bytes behind it, as a newer server might append them.
template <typename Record>
std::vector<BYTE> WithTail(Record record, int tail) {
    // The record was passed by value, so writing it out works on a copy and the caller can still
    // compare against the one it sent.
    PacketBuffer packet;
    record.WritePacket(packet);
    std::vector<BYTE> bytes(packet.GetData(), packet.GetData() + packet.GetSize());
    for (int i = 0; i < tail; ++i) {
        // The tail counts up from 0xA0 and wraps to 0x00 after 96 bytes, so a tail of 1,000 bytes
        // is still well defined.
        bytes.push_back(static_cast<BYTE>(0xA0 + i));
    }
    return bytes;
}

// One announced length and whether it should yield a record. hasBody false passes a null pointer
// along with a length that would otherwise do.
struct LengthCase {
    const char* name;
    int extra;  // the length announced beyond the record's size; negative for less
    bool hasBody;
    bool yields;
};

const LengthCase kLengthCases[] = {
    {"missing", 0, false, false},     {"shorter by one", -1, true, false},   {"exact", 0, true, true},
    {"longer by one", 1, true, true}, {"longer by 1,000", 1000, true, true},
};

// The record sent comes back, field by field as same checks it, whenever the length holds it.
template <typename Record, typename Same>
void ExpectTakenFromTheFront(const Record& sent, Same same) {
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.name);
        // A negative extra adds no tail and cuts nothing off: for "shorter by one" the whole
        // record is in memory, and the announced length alone must cause the refusal.
        const std::vector<BYTE> body = WithTail(sent, std::max(c.extra, 0));
        // ReadBody gets this copy, and body stays as the reference. Byte swapping done in place
        // would make the two differ at the end of the loop.
        const std::vector<BYTE> received = body;
        const std::optional<Record> read =
            ReadBody<Record>(Record::GetSize() + c.extra, c.hasBody ? received.data() : nullptr);
        ASSERT_EQ(read.has_value(), c.yields);
        if (read) {
            // same holds the field checks for this record type; it runs only when there is a
            // record to look at.
            same(*read);
        }
        EXPECT_EQ(received, body) << "the shared body is left as it came";
    }
    EXPECT_FALSE(ReadBody<Record>(0, nullptr)) << "no body, as a recovery-done message has";
    EXPECT_FALSE(ReadBody<Record>(-Record::GetSize(), WithTail(sent, 0).data())) << "a negative length";
}

TEST(ReceivedBody, AFixedRecordComesFromTheFrontOfABodyAtLeastItsSize) {
    PlayerQuitBody quit;
    // 70001 is 0x11171 and does not fit in 16 bits, so a conversion that dropped or misplaced half
    // of the id would show.
    quit.m_nUserId = 70001;
    quit.m_nSeat = 1;
    quit.m_nReason = 2;
    ExpectTakenFromTheFront(quit, [](const PlayerQuitBody& read) {
        EXPECT_EQ(read.m_nUserId, 70001);
        EXPECT_EQ(read.m_nSeat, 1);
        EXPECT_EQ(read.m_nReason, 2);
    });
    SequenceSyncBody sync;
    sync.m_nSequenceComm = 0x1234;
    // A negative value, to show that the sign survives the way through network order and back.
    sync.m_nSequenceClient = -5;
    sync.m_nSequenceServer = 77;
    ExpectTakenFromTheFront(sync, [](const SequenceSyncBody& read) {
        EXPECT_EQ(read.m_nSequenceComm, 0x1234);
        EXPECT_EQ(read.m_nSequenceClient, -5);
        EXPECT_EQ(read.m_nSequenceServer, 77);
    });
}

TEST(ReceivedBody, RepeatedRecordsComeOnlyInWholeNumbersWithinTheLimit) {
    // One record beyond the limit is really there, so the "one record too many" case is refused
    // for its count and not for lack of bytes.
    const std::vector<BYTE> players = RecordsInNetworkOrder<PlayerInfoBody>(MAX_TABLE_PLAYERS + 1);
    // records tells two outcomes apart that are easy to mix up: 0 is an accepted, empty list,
    // while nullopt means that the whole list is refused.
    struct ListCase {
        const char* name;
        std::int64_t length;
        const BYTE* body;
        std::optional<std::size_t> records;
    };
    // A record takes 256 bytes. The length 512 + 100 = 612 holds two of them and 100 bytes over;
    // the two whole ones must not be handed out, the list is refused altogether.
    const ListCase cases[] = {
        {"an empty list", 0, nullptr, 0},
        {"exactly one record", 256, players.data(), 1},
        {"two records", 512, players.data(), 2},
        {"the most a list holds", 256 * MAX_TABLE_PLAYERS, players.data(), MAX_TABLE_PLAYERS},
        {"one byte short of a record", 255, players.data(), std::nullopt},
        {"one byte over a record", 257, players.data(), std::nullopt},
        {"a remainder after two records", 512 + 100, players.data(), std::nullopt},
        {"one record too many", 256 * (MAX_TABLE_PLAYERS + 1), players.data(), std::nullopt},
        {"a length without a body", 256, nullptr, std::nullopt},
        {"a negative length", -256, players.data(), std::nullopt},
    };
    for (const ListCase& c : cases) {
        const auto list = ReadRecords<PlayerInfoBody>(c.length, c.body, MAX_TABLE_PLAYERS);
        ASSERT_EQ(list.has_value(), c.records.has_value()) << c.name;
        if (list) {
            ASSERT_EQ(list->size(), *c.records) << c.name;
            for (std::size_t i = 0; i < list->size(); ++i) {
                // Each id equals its place plus one, which proves both the 256-byte step from
                // record to record and the conversion to host order.
                EXPECT_EQ((*list)[i].id, static_cast<std::int32_t>(i + 1)) << c.name;
            }
        }
    }
}

TEST(ReceivedBody, AnAvatarListOfSixtyFourIsTakenAndOneOfSixtyFiveIsNot) {
    // An avatar record takes 176 bytes: 176 * 64 = 11,264 is accepted and 176 * 65 = 11,440 is
    // refused, though the buffer holds all 65 records.
    const std::vector<BYTE> avatars = RecordsInNetworkOrder<AvatarRecord>(MAX_AVATAR_RECORDS + 1);
    const auto full = ReadRecords<AvatarRecord>(176 * 64, avatars.data(), MAX_AVATAR_RECORDS);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 64u);
    EXPECT_EQ(full->back().m_nUserId, 64);
    EXPECT_FALSE(ReadRecords<AvatarRecord>(176 * 65, avatars.data(), MAX_AVATAR_RECORDS));
}

TEST(ReceivedBody, RecoveredMovesComeAsOneRecordPerTwentyBytes) {
    // Each line is one move of 20 bytes: four 16-bit words, two 32-bit words and two more 16-bit
    // words. In the second, 0x328 is 808; in the third, ffffffff reads as -1.
    const std::vector<BYTE> moves =
        Hex("0002 0000 0000 0000 000002c3 000002c3 0005 0001"
            "0002 0001 0000 0000 00000328 00000328 000c 0001"
            "0001 0000 0000 0000 ffffffff ffffffff 0003 0002");
    const auto list = ReadRecords<MoveRecord>(60, moves.data(), 32767);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1].m_nTo, 808);
    EXPECT_EQ((*list)[2].m_nType, MOVE_PASS);
    EXPECT_EQ((*list)[2].m_nFrom, -1);
}

// Builds a request from a head of 44 bytes, whose last two are count as four hex digits, and as
// many 20-byte moves as moves says. The two are separate so that a test can make them disagree.
std::vector<BYTE> ResumeWire(const char* count, int moves) {
    std::vector<BYTE> body =
        Hex(std::string("0001 0000 12345678 0002 0000 00011171 00011172 0000 0001 0000 0000 "
                        "0000 0258 000a 001e 0001 0001 0000 ") +
            count);
    const std::vector<BYTE> move = Hex("0002 0000 0000 0000 000002c3 000002c3 0005 0001");
    for (int i = 0; i < moves; ++i) {
        body.insert(body.end(), move.begin(), move.end());
    }
    return body;
}

TEST(ReceivedBody, AResumeRequestNeedsExactlyTheMovesItCounts) {
    // moves is the number of moves expected in the parsed request, or nullopt where it must be
    // refused.
    struct ResumeCase {
        const char* name;
        std::vector<BYTE> body;
        std::optional<std::size_t> moves;
    };
    // Unlike the fixed records above, a request may have nothing left over. A count of 2 needs 44
    // + 2 * 20 = 84 bytes, so both 64 (one move) and 104 (three moves) are refused. The count ffff
    // is -1 as a signed 16-bit number.
    const ResumeCase cases[] = {
        {"two moves counted and sent", ResumeWire("0002", 2), 2},
        {"no moves", ResumeWire("0000", 0), 0},
        {"a move missing", ResumeWire("0002", 1), std::nullopt},
        {"a move more than counted", ResumeWire("0002", 3), std::nullopt},
        {"a negative count", ResumeWire("ffff", 0), std::nullopt},
        {"part of a move behind the head",
         [] {
             // One counted move needs 64 bytes; taking the last one off leaves 63, which is more
             // than the head but not a whole move.
             std::vector<BYTE> body = ResumeWire("0001", 1);
             body.pop_back();
             return body;
         }(),
         std::nullopt},
        {"a head cut short", std::vector<BYTE>(43, 0), std::nullopt},
    };
    for (const ResumeCase& c : cases) {
        const auto request = ReadBody<ResumeRequest>(c.body.size(), c.body.data());
        ASSERT_EQ(request.has_value(), c.moves.has_value()) << c.name;
        if (request) {
            EXPECT_EQ(request->m_moves.size(), *c.moves) << c.name;
            // 70002 is the 00011172 in the head, the second of its two ids, so this also checks
            // that the head was put into host order.
            EXPECT_EQ(request->m_head.m_nUserId[1], 70002) << c.name;
        }
    }
    // 44 is the length of a whole head, so here the null pointer is the reason for the refusal.
    EXPECT_FALSE(ReadBody<ResumeRequest>(44, nullptr));
}

}  // namespace
