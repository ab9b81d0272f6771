/*
 * Checks the 20-byte layout of a move record and its change between network and host order. One
 * table pairs raw bytes with field values and is run in both directions through ToHostOrder, which
 * works either way because swapping bytes twice restores them. A last group of checks writes a
 * record behind a message header and compares the whole block, and looks at the size and the
 * filler of a new record.
 */
#include "net/wire/MoveRecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/SequenceState.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// The bytes hold type, side and kind as 16-bit numbers at 0, 2 and 4, two filler bytes at 6, from
// and to as 32-bit numbers at 8 and 12, then used time and round at 16 and 18. In the first row 01
// 37 gives 311 and 01 2C gives 300.
struct WireCase {
    const char* name;
    unsigned char bytes[20];
    short type, side, kind;
    int from, to;
    short usedTime, round;
};

const WireCase kWireCases[] = {
    {"a placement",
     {0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0xAB, 0xCD, 0x00, 0x00,
      0x01, 0x37, 0x00, 0x00, 0x01, 0x37, 0x01, 0x2C, 0x00, 0x03},
     MOVE_PLACE,
     1,
     1,
     311,
     311,
     300,
     3},
    {"a swap with no points",
     {0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02},
     MOVE_SWAP,
     0,
     0,
     -1,
     -1,
     0,
     2},
    {"a forbidden move at the limits of its fields",
     {0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x70, 0x00, 0x00, 0x05, 0x82, 0x7F, 0xFF, 0x80, 0x00},
     MOVE_FORBIDDEN,
     0,
     1,
     112,
     1410,
     32767,
     -32768},
};

TEST(MoveRecordWire, ReadsEveryFieldFromNetworkOrder) {
    for (const auto& c : kWireCases) {
        MoveRecord move;
        // The raw copy works only while the record in memory has exactly the wire layout, without
        // padding.
        std::memcpy(&move, c.bytes, sizeof move);
        move.ToHostOrder();
        EXPECT_EQ(move.m_nType, c.type) << c.name;
        EXPECT_EQ(move.m_nSide, c.side) << c.name;
        EXPECT_EQ(move.m_nKind, c.kind) << c.name;
        EXPECT_EQ(move.m_nFrom, c.from) << c.name;
        EXPECT_EQ(move.m_nTo, c.to) << c.name;
        EXPECT_EQ(move.m_nUsedTime, c.usedTime) << c.name;
        EXPECT_EQ(move.m_nRound, c.round) << c.name;
        // The filler bytes are not numbers and stay as they came.
        EXPECT_EQ(std::memcmp(move.m_szFiller, c.bytes + 6, 2), 0) << c.name;
    }
}

TEST(MoveRecordWire, TheSameSwapTurnsAHostRecordIntoNetworkOrder) {
    for (const auto& c : kWireCases) {
        MoveRecord move;
        move.m_nType = c.type;
        move.m_nSide = c.side;
        move.m_nKind = c.kind;
        // The comparison below covers all 20 bytes, so the filler has to match as well.
        std::memcpy(move.m_szFiller, c.bytes + 6, 2);
        move.m_nFrom = c.from;
        move.m_nTo = c.to;
        move.m_nUsedTime = c.usedTime;
        move.m_nRound = c.round;
        move.ToHostOrder();
        EXPECT_EQ(std::memcmp(&move, c.bytes, sizeof move), 0) << c.name;
    }
}

// The digest by printf '\x02\x77\x00\x00\x00\x25\x00\x00\x27\x11WZQ5' | md5sum
TEST(MoveRecordWire, WritePacketPutsTheFinishedHeaderInFrontAndZeroesTheFiller) {
    // This row has the nonzero filler AB CD, so its zeroing can be seen in the output.
    const WireCase& c = kWireCases[0];
    MoveRecord move;
    std::memcpy(&move, c.bytes, sizeof move);
    move.ToHostOrder();
    // The header carries this sequence as 00002711 and its digest covers it, so it must be set
    // before WritePacket.
    m_nSequence_Client = 10001;
    MessageHeader header;
    header.m_nType = MSG_MOVE;
    // 20 + 17 = 37, the 00000025 of the expected header. The 17 counts a trailer, though none is
    // written here.
    header.m_nLength = MoveRecord::GetSize() + 17;
    PacketBuffer out;
    move.WritePacket(out, &header);
    // A plain TEST has no fixture to restore the shared sequences, so it is done by hand.
    ResetSequenceState();

    std::vector<BYTE> expected = Hex("0277 0000 00000025 00002711 7fa770741281332976ae3eb7447a05c2 00000000");
    const std::vector<BYTE> body = Bytes(c.bytes, sizeof c.bytes);
    expected.insert(expected.end(), body.begin(), body.end());
    // The record starts after the 32 header bytes, which puts its filler at 38 and 39.
    expected[32 + 6] = 0;
    expected[32 + 7] = 0;
    EXPECT_EQ(Bytes(out.GetData(), out.GetSize()), expected);
}

TEST(MoveRecordWire, IsTwentyBytesWithAZeroFiller) {
    MoveRecord move;
    EXPECT_EQ(MoveRecord::GetSize(), 20);
    EXPECT_EQ(move.m_szFiller[0], 0);
    EXPECT_EQ(move.m_szFiller[1], 0);
}

}  // namespace
