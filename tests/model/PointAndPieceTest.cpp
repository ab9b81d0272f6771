/*
 * Checks the value types of the model, the point with its packed index and the piece with its kind
 * and colour, without a board or global settings. Expected values are written out by hand, so
 * packing and unpacking cannot share a mistake unnoticed.
 */
#include <gtest/gtest.h>

#include "model/BasePiece.h"
#include "model/BasePoint.h"

namespace {

// The index is layer * 10000 + column * 100 + row, so (3, 11, 2) packs to 20311. Column and row
// must stay below 100 to unpack again.
TEST(PointIndex, PacksLayerColumnAndRowAndUnpacksThemAgain) {
    struct Case {
        short x, y, z;
        PointIndex index;
    };
    const Case cases[] = {
        {3, 11, 0, 311}, {0, 0, 0, 0}, {14, 14, 0, 1414}, {0, 14, 0, 14}, {14, 0, 0, 1400}, {3, 11, 2, 20311},
    };
    for (const auto& c : cases) {
        CBasePoint point(c.x, c.y, c.z);
        EXPECT_EQ(point.GetIndex(), c.index) << c.x << "," << c.y << "," << c.z;
        CBasePoint unpacked = PointFromIndex(c.index);
        EXPECT_EQ(unpacked.GetX(), c.x) << c.index;
        EXPECT_EQ(unpacked.GetY(), c.y) << c.index;
        EXPECT_EQ(unpacked.GetZ(), c.z) << c.index;
        EXPECT_EQ(point.IndexToX(c.index), c.x);
        EXPECT_EQ(point.IndexToY(c.index), c.y);
        EXPECT_EQ(point.IndexToZ(c.index), c.z);
    }
}

// Integer division rounds toward zero, so -1 gives column 0 and leaves -1 as the row. The row is
// what shows that the point is off the board.
TEST(PointIndex, NoPointUnpacksOffTheBoard) {
    CBasePoint none = PointFromIndex(-1);
    EXPECT_EQ(none.GetX(), 0);
    EXPECT_EQ(none.GetY(), -1);
    EXPECT_EQ(none.GetZ(), 0);
}

TEST(PointEquality, ComparesColumnAndRowButNotTheLayer) {
    struct Case {
        CBasePoint a, b;
        bool equal;
    };
    const Case cases[] = {
        {{3, 11, 0}, {3, 11, 2}, true},  {{3, 11, 0}, {3, 11, 0}, true},  {{3, 11, 0}, {4, 11, 0}, false},
        {{3, 11, 0}, {3, 12, 0}, false}, {{3, 11, 0}, {11, 3, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetIndex() << " vs " << c.b.GetIndex();
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.GetIndex() << " vs " << c.b.GetIndex();
    }
}

TEST(PointCopy, TakesAllThreeCoordinates) {
    CBasePoint point;
    EXPECT_EQ(point.GetIndex(), 0);
    point.SetPoint(CBasePoint(5, 6, 1));
    EXPECT_EQ(point.GetZ(), 1);
    EXPECT_EQ(point.GetIndex(), 10506);
    // The layer was 1 before; SetIndex has to replace it too, and 1203 holds layer 0.
    point.SetIndex(1203);
    EXPECT_EQ(point.GetX(), 12);
    EXPECT_EQ(point.GetY(), 3);
    EXPECT_EQ(point.GetZ(), 0);
}

// Rank is decided by kind alone, even between pieces of one colour: in the last case kind 3 is
// stronger than kind 1. IsEqualOpponent needs both equal kinds and different colours.
TEST(PieceComparison, RanksByKindAndOpposesByColour) {
    struct Case {
        CBasePiece a, b;
        bool opponent, weaker, stronger, equalOpponent;
    };
    const Case cases[] = {
        {{1, 0, 1}, {1, 1, 1}, true, false, false, true},  {{1, 0, 1}, {1, 0, 1}, false, false, false, false},
        {{2, 0, 1}, {1, 1, 1}, true, false, true, false},  {{1, 1, 1}, {3, 0, 1}, true, true, false, false},
        {{3, 1, 1}, {1, 1, 1}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.a.GetKind() << " colour " << c.a.GetColour() << " against kind "
                     << c.b.GetKind() << " colour " << c.b.GetColour());
        EXPECT_EQ(c.a.IsOpponent(c.b), c.opponent);
        EXPECT_EQ(c.a.IsWeakerThan(&c.b), c.weaker);
        EXPECT_EQ(c.a.IsStrongerThan(&c.b), c.stronger);
        EXPECT_EQ(c.a.IsEqualOpponent(&c.b), c.equalOpponent);
    }
}

}  // namespace
