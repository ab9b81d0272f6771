#include "net/wire/MoveRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
        std::memcpy(move.m_szFiller, c.bytes + 6, 2);
        move.m_nFrom = c.from;
        move.m_nTo = c.to;
        move.m_nUsedTime = c.usedTime;
        move.m_nRound = c.round;
        move.ToHostOrder();
        EXPECT_EQ(std::memcmp(&move, c.bytes, sizeof move), 0) << c.name;
    }
}

TEST(MoveRecordWire, IsTwentyBytesWithAZeroFiller) {
    MoveRecord move;
    EXPECT_EQ(MoveRecord::GetSize(), 20);
    EXPECT_EQ(move.m_szFiller[0], 0);
    EXPECT_EQ(move.m_szFiller[1], 0);
}

}  // namespace
