#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/GobangDiagram.h"
#include "model/GobangPiece.h"
#include "model/GobangRule.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/StubBoard.h"

namespace {

// Direction 0 runs along a row, 1 along a column, 2 along the diagonal where the row falls as the
// column rises, and 3 where both rise. The numbering has to agree with the rule's NextPoint.
constexpr short kStepX[] = {1, 0, 1, 1};
constexpr short kStepY[] = {0, 1, -1, 1};
// The stones of the lines below lie at most four steps from here, on coordinates 3 to 11, so the
// board edge does not affect them.
const CBasePoint kCentre(7, 7);

struct Placed {
    short x, y, colour;
};

class RuleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The base class has just set the free variant, which forbids nothing, so the strict
        // subtype has to be set after it.
        CSingletonGameParas::m_nSubType = 0;
    }

    // The stone goes straight onto the diagram without a move record, so a position needs no order
    // of play and no balance of colours.
    void Put(short x, short y, short colour) {
        m_diagram.PutPiece(CBasePoint(x, y), new CGobangPiece(1, colour, 1));
    }

    void PutAll(const std::vector<Placed>& stones) {
        for (const auto& s : stones) {
            Put(s.x, s.y, s.colour);
        }
    }

    // The point k steps from the centre along the direction.
    static CBasePoint Along(short direction, int k) {
        return CBasePoint(static_cast<short>(kCentre.GetX() + k * kStepX[direction]),
                          static_cast<short>(kCentre.GetY() + k * kStepY[direction]));
    }

    // Lays out a line such as "O X X P . X O" (X Black, O White, . free) with P on the centre.
    void PlaceLine(const char* line, short direction) {
        std::string cells;
        for (const char* c = line; *c != '\0'; ++c) {
            if (*c != ' ') {
                cells += *c;
            }
        }
        // With the spaces gone, a cell's distance from P is its offset from the centre: in "O X X
        // P . X O" P is cell 3, so the last X, cell 5, lands two steps forward. The line must
        // contain a P. The centre itself stays empty.
        int p = static_cast<int>(cells.find('P'));
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (cells[i] == 'X' || cells[i] == 'O') {
                CBasePoint point = Along(direction, i - p);
                Put(point.GetX(), point.GetY(), cells[i] == 'X' ? 0 : 1);
            }
        }
    }

    // Direction, wanted length and gap side are inputs that must be set before ScanLine runs; it
    // fills in the rest of the shape.
    LineShape Scan(CBasePoint origin, short direction, short wanted, short gapSide, short colour = 0) {
        LineShape shape;
        shape.m_nDirection = direction;
        shape.m_nWanted = wanted;
        shape.m_nGapSide = gapSide;
        m_rule.ScanLine(origin, colour, &m_board, &shape);
        return shape;
    }

    bool Forbidden(CBasePoint point) {
        bool forbidden = m_rule.IsForbidden(point, &m_board);
        // A trial stone left behind would count as a real one in the next question put to the same
        // rule object.
        EXPECT_TRUE(m_rule.m_mapTrial.empty());
        return forbidden;
    }

    bool Wins(short side, CBasePoint point) {
        MoveRecord move = Stone(side, point.GetIndex(), 3);
        bool wins = m_rule.IsWin(&move, &m_board);
        EXPECT_TRUE(m_rule.m_mapTrial.empty());
        return wins;
    }

    // The board takes the diagram's address, so the diagram has to be declared first: it is then
    // built before the board and destroyed after it.
    CGobangDiagram m_diagram;
    CStubBoard m_board{&m_diagram};
    CGobangRule m_rule;
};

// Expected results for Black playing on P. The columns forbidden and winsStrict hold for subtype
// 0, and winsFree for the free variant. The column four means a four that is not open, so openFour
// and four are not both true for one line.
struct WorkedLine {
    const char* line;
    bool forbidden, liveThree, openFour, four, winsFree, winsStrict;
};

// One line can be forbidden by itself: "X . X P X . X" makes two fours, since filling either hole
// gives five, and "X X X P X X" makes six. "O . X P X . O" is no live three, because a fourth
// stone on either side would touch a White stone and leave one end to fill.
const WorkedLine kWorkedLines[] = {
    {". X X P X X .", false, false, false, false, true, true},
    {"X X X P X X", true, false, false, false, true, false},
    {". . X P X . .", false, true, false, false, false, false},
    {". X . P X . .", false, true, false, false, false, false},
    {"O X P X . .", false, false, false, false, false, false},
    {"O . X P X . O", false, false, false, false, false, false},
    {". X X P X .", false, false, true, false, false, false},
    {"O X X P X .", false, false, false, true, false, false},
    {"O X X P . X O", false, false, false, true, false, false},
    {"X . X P X . X", true, false, false, true, false, false},
    {"O P X X X . .", false, false, false, true, false, false},
    {"X X P X X X X", true, false, false, false, true, false},
    {"O X X X P", false, false, false, true, false, false},
};

TEST_F(RuleTest, WorkedLinesGiveTheirShapesInEveryDirection) {
    for (const auto& w : kWorkedLines) {
        for (short direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(testing::Message() << "\"" << w.line << "\" in direction " << direction);
            m_diagram.Reset();
            PlaceLine(w.line, direction);

            CSingletonGameParas::m_nSubType = 0;
            EXPECT_EQ(Forbidden(kCentre), w.forbidden);
            EXPECT_EQ(Wins(0, kCentre), w.winsStrict);
            CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
            EXPECT_FALSE(Forbidden(kCentre));
            EXPECT_EQ(Wins(0, kCentre), w.winsFree);

            // The trial stone stands for Black's move on the centre while the shapes are scanned.
            // It is set after the calls to Forbidden and Wins, which expect an empty map.
            m_rule.m_mapTrial[kCentre.GetIndex()] = 0;
            EXPECT_EQ(m_rule.IsLiveThree(Scan(kCentre, direction, 3, 0), &m_board), w.liveThree);
            // The scan bridges a hole on one chosen side, so both sides are tried: "O X X P . X O"
            // counts 3 with gap side 0 and 4 with gap side 1.
            EXPECT_EQ(m_rule.IsOpenFour(Scan(kCentre, direction, 4, 0), &m_board) ||
                          m_rule.IsOpenFour(Scan(kCentre, direction, 4, 1), &m_board),
                      w.openFour);
            EXPECT_EQ(m_rule.IsFour(Scan(kCentre, direction, 4, 0), &m_board) ||
                          m_rule.IsFour(Scan(kCentre, direction, 4, 1), &m_board),
                      w.four);
            // The tests take away their own trial stones and leave the caller's.
            EXPECT_EQ(m_rule.m_mapTrial.size(), 1u);
            m_rule.m_mapTrial.clear();
        }
    }
}

// Offsets are steps from the centre along the line; the centre holds a trial stone.
TEST_F(RuleTest, ScanFindsTheRunItsFreePointsAndItsGap) {
    struct Case {
        const char* line;
        short wanted, gapSide;
        short count, freeA, freeB, gapUsed;
        int endA, endB, freePointA, freePointB, gap;
    };
    // Side A lies forward of the centre and side B backward. In "X . X P X . X" gap side 0 bridges
    // the hole at -2 and gives a run from -3 to 1; gap side 1 bridges the one at 2 and gives -1 to
    // 3. Offset 0 for a free point or gap means none was noted. In the last line the hole at -1 is
    // not bridged, so the count stays 3.
    const Case cases[] = {
        {"X . X P X . X", 4, 0, 4, 1, 0, 1, 1, -3, 2, -2, -2},
        {"X . X P X . X", 4, 1, 4, 0, 0, 1, 3, -1, 2, 0, 2},
        {"O X X P . X O", 4, 0, 3, 1, 0, 0, 0, -2, 1, 0, 0},
        {"O X X P . X O", 4, 1, 4, 0, 0, 1, 2, -2, 1, 0, 1},
        {". . X P X . .", 3, 0, 3, 2, 2, 0, 1, -1, 2, -2, 0},
        {". X . P X . .", 3, 0, 3, 2, 1, 1, 1, -2, 2, -1, -1},
        {". X X P X X .", 5, 0, 5, 0, 0, 0, 2, -2, 0, 0, 0},
        {"X X . P X X", 6, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        for (short direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(testing::Message() << "\"" << c.line << "\" wanted " << c.wanted << " gap side "
                                            << c.gapSide << " direction " << direction);
            m_diagram.Reset();
            PlaceLine(c.line, direction);
            m_rule.m_mapTrial[kCentre.GetIndex()] = 0;
            LineShape shape = Scan(kCentre, direction, c.wanted, c.gapSide);
            m_rule.m_mapTrial.clear();
            EXPECT_EQ(shape.m_nCount, c.count);
            EXPECT_EQ(shape.m_nFreeCountA, c.freeA);
            EXPECT_EQ(shape.m_nFreeCountB, c.freeB);
            EXPECT_EQ(shape.m_nGapUsed, c.gapUsed);
            EXPECT_EQ(shape.m_ptEndA, Along(direction, c.endA));
            EXPECT_EQ(shape.m_ptEndB, Along(direction, c.endB));
            EXPECT_EQ(shape.m_ptFreeA, Along(direction, c.freePointA));
            EXPECT_EQ(shape.m_ptFreeB, Along(direction, c.freePointB));
            EXPECT_EQ(shape.m_ptGap, Along(direction, c.gap));
            EXPECT_EQ(shape.m_ptOrigin, kCentre);
            EXPECT_EQ(shape.m_nColour, 0);
        }
    }
}

TEST_F(RuleTest, ForbiddenMovesAcrossTwoLines) {
    struct Case {
        const char* name;
        std::vector<Placed> stones;
        bool forbidden;
    };
    // Two live threes or two fours are forbidden, but a four with one live three is not. A five
    // lifts the ban on double threes and fours, yet not the one on overlines: with the centre
    // filled, the overline case has five in the row, columns 5 to 9, and six in the column, rows 4
    // to 9.
    const Case cases[] = {
        {"live three in a row and in a column", {{6, 7, 0}, {8, 7, 0}, {7, 6, 0}, {7, 8, 0}}, true},
        {"live threes on both diagonals", {{6, 8, 0}, {8, 6, 0}, {6, 6, 0}, {8, 8, 0}}, true},
        {"second live three through a gap", {{6, 7, 0}, {8, 7, 0}, {7, 5, 0}, {7, 8, 0}}, true},
        {"live three and a blocked three", {{6, 7, 0}, {8, 7, 0}, {7, 5, 1}, {7, 6, 0}, {7, 8, 0}}, false},
        {"four and a live three", {{4, 7, 1}, {5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {7, 6, 0}, {7, 8, 0}}, false},
        {"four in a row and four in a column",
         {{4, 7, 1}, {5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {7, 4, 1}, {7, 5, 0}, {7, 6, 0}, {7, 8, 0}},
         true},
        {"five with an overline in another line",
         {{5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 0}, {7, 4, 0}, {7, 5, 0}, {7, 6, 0}, {7, 8, 0}, {7, 9, 0}},
         true},
        {"five with two fours",
         {{5, 7, 0},
          {6, 7, 0},
          {8, 7, 0},
          {9, 7, 0},
          {7, 4, 1},
          {7, 5, 0},
          {7, 6, 0},
          {7, 8, 0},
          {4, 4, 1},
          {5, 5, 0},
          {6, 6, 0},
          {8, 8, 0}},
         false},
        {"five with two live threes",
         {{5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 0}, {7, 6, 0}, {7, 8, 0}, {6, 6, 0}, {8, 8, 0}},
         false},
        {"White stones make nothing for Black", {{6, 7, 1}, {8, 7, 1}, {7, 6, 1}, {7, 8, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        PutAll(c.stones);
        EXPECT_EQ(Forbidden(kCentre), c.forbidden);
    }
}

TEST_F(RuleTest, BoardEdgeBlocksARun) {
    struct Case {
        const char* name;
        CBasePoint point;
        std::vector<Placed> stones;
        bool forbidden;
    };
    // The column through the point is a live three in the first two cases, so the row decides.
    // Columns 0 to 2 have no free point before them and are not live; columns 1 to 3 have column 0
    // free and are. A four needs one free end, so two fours at the edge still count.
    const Case cases[] = {
        {"three against the edge is not live", {0, 7}, {{1, 7, 0}, {2, 7, 0}, {0, 6, 0}, {0, 8, 0}}, false},
        {"the same three one point off the edge is live",
         {1, 7},
         {{2, 7, 0}, {3, 7, 0}, {1, 6, 0}, {1, 8, 0}},
         true},
        {"a four against the edge still counts",
         {0, 7},
         {{1, 7, 0}, {2, 7, 0}, {3, 7, 0}, {0, 8, 0}, {0, 9, 0}, {0, 10, 0}},
         true},
        {"three in the corner is not live",
         {14, 14},
         {{13, 13, 0}, {12, 12, 0}, {13, 14, 0}, {12, 14, 0}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        PutAll(c.stones);
        EXPECT_EQ(Forbidden(c.point), c.forbidden);
    }
}

// Columns 0 to 3 can become five at column 4 alone, which makes a four but not an open one.
// TestShape with 4 accepts it all the same.
TEST_F(RuleTest, FourAgainstTheEdgeIsNotOpen) {
    PutAll({{1, 7, 0}, {2, 7, 0}, {3, 7, 0}});
    CBasePoint edge(0, 7);
    m_rule.m_mapTrial[edge.GetIndex()] = 0;
    EXPECT_FALSE(m_rule.IsOpenFour(Scan(edge, 0, 4, 0), &m_board));
    EXPECT_TRUE(m_rule.IsFour(Scan(edge, 0, 4, 0), &m_board));
    EXPECT_TRUE(m_rule.TestShape(Scan(edge, 0, 4, 0), 4, &m_board));
}

TEST_F(RuleTest, WhoWinsInEachVariant) {
    struct Case {
        const char* name;
        short side;
        CBasePoint point;
        std::vector<Placed> stones;
        bool winsFree, winsStrict;
    };
    // The strict variants want exactly five, for White as well as Black, so six wins in the free
    // variant alone. Blocked ends do not matter to a five.
    const Case cases[] = {
        {"White five", 1, {7, 7}, {{5, 7, 1}, {6, 7, 1}, {8, 7, 1}, {9, 7, 1}}, true, true},
        {"White six", 1, {7, 7}, {{4, 7, 1}, {5, 7, 1}, {6, 7, 1}, {8, 7, 1}, {9, 7, 1}}, true, false},
        {"Black seven",
         0,
         {7, 7},
         {{4, 7, 0}, {5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 0}, {10, 7, 0}},
         true,
         false},
        {"blocked five still wins",
         0,
         {7, 7},
         {{4, 7, 1}, {5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 0}, {10, 7, 1}},
         true,
         true},
        {"five on a column", 0, {7, 7}, {{7, 3, 0}, {7, 4, 0}, {7, 5, 0}, {7, 6, 0}}, true, true},
        {"five on the rising diagonal",
         1,
         {7, 7},
         {{8, 6, 1}, {9, 5, 1}, {10, 4, 1}, {11, 3, 1}},
         true,
         true},
        {"five into the corner",
         0,
         {14, 14},
         {{10, 10, 0}, {11, 11, 0}, {12, 12, 0}, {13, 13, 0}},
         true,
         true},
        {"five along the edge", 1, {0, 0}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, true, true},
        {"a gap is no five",
         0,
         {7, 7},
         {{5, 7, 0}, {6, 7, 0}, {9, 7, 0}, {10, 7, 0}, {11, 7, 0}},
         false,
         false},
        {"four of each colour", 0, {7, 7}, {{5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 1}}, false, false},
        {"other colour's five", 0, {7, 7}, {{5, 7, 1}, {6, 7, 1}, {8, 7, 1}, {9, 7, 1}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        PutAll(c.stones);
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        EXPECT_EQ(Wins(c.side, c.point), c.winsFree);
        for (short subType : {0, 2, 3, 5, 7}) {
            CSingletonGameParas::m_nSubType = subType;
            EXPECT_EQ(Wins(c.side, c.point), c.winsStrict) << "subtype " << subType;
        }
    }
}

TEST_F(RuleTest, EveryVariantButTheFreeOneForbids) {
    PutAll({{6, 7, 0}, {8, 7, 0}, {7, 6, 0}, {7, 8, 0}});
    struct Case {
        short subType;
        bool forbidden;
    };
    // The value -1 shows that a subtype has to be the free one to be exempt; an unknown one
    // forbids like the rest.
    for (const Case c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{3, true}, Case{5, true},
                         Case{7, true}, Case{-1, true}}) {
        CSingletonGameParas::m_nSubType = c.subType;
        EXPECT_EQ(Forbidden(kCentre), c.forbidden) << "subtype " << c.subType;
    }
}

TEST_F(RuleTest, PlacesAreValidOnlyWhenEmpty) {
    Put(7, 7, 1);
    CBasePoint taken(7, 7), empty(7, 8);
    // The destination alone decides: 708 to 707 fails because 707 is taken, while 707 to 708
    // passes although it starts on a stone.
    MoveRecord onTaken = Move(MOVE_PLACE, 0, 708, 707, 2);
    MoveRecord onEmpty = Move(MOVE_PLACE, 0, 707, 708, 2);
    EXPECT_FALSE(m_rule.IsValidMove(&onTaken, &m_board, 0));
    EXPECT_TRUE(m_rule.IsValidMove(&onEmpty, &m_board, 0));
    EXPECT_FALSE(m_rule.IsValidPlace(0, &empty, &taken, &m_board, 0));
    EXPECT_TRUE(m_rule.IsValidPlace(0, &taken, &empty, &m_board, 0));
    for (CBasePoint* to : {&taken, &empty}) {
        EXPECT_FALSE(m_rule.IsWinFromTo(0, &taken, to, &m_board));
        EXPECT_FALSE(m_rule.IsWinFromTo(1, to, to, &m_board));
    }
}

TEST_F(RuleTest, NextPointStepsAlongTheFourLines) {
    struct Case {
        short direction;
        bool backward;
        short x, y;
    };
    const Case cases[] = {
        {0, false, 6, 4}, {0, true, 4, 4},  {1, false, 5, 5}, {1, true, 5, 3},  {2, false, 6, 3},
        {2, true, 4, 5},  {3, false, 6, 5}, {3, true, 4, 3},  {4, false, 5, 4}, {-1, true, 5, 4},
    };
    for (const auto& c : cases) {
        LineShape shape;
        shape.m_nDirection = c.direction;
        CBasePoint next = m_rule.NextPoint(CBasePoint(5, 4, 1), shape, c.backward);
        EXPECT_EQ(next, CBasePoint(c.x, c.y)) << "direction " << c.direction << " backward " << c.backward;
        // Point equality ignores the layer, so it needs a check of its own.
        EXPECT_EQ(next.GetZ(), 1);
    }
}

// For a direction outside 0 to 3 NextPoint returns the point it was given. A scan that went on
// while it met its own colour would find the centre stone again and again, so it has to stop with
// a count of 1.
TEST_F(RuleTest, ScanWithoutALineEnds) {
    Put(7, 7, 0);
    for (short direction : {4, -1}) {
        LineShape shape = Scan(kCentre, direction, 5, 0);
        EXPECT_EQ(shape.m_nCount, 1);
    }
}

// The grid holds layer 0; a point of another layer is asked of the board, which has no stones there.
TEST_F(RuleTest, PointOfAnotherLayerSeesOnlyItsOwnLayer) {
    PutAll({{5, 7, 0}, {6, 7, 0}, {8, 7, 0}, {9, 7, 0}, {7, 6, 0}, {7, 8, 0}, {6, 6, 0}, {8, 8, 0}});
    const CBasePoint upper(7, 7, 1);
    EXPECT_TRUE(Wins(0, kCentre));
    EXPECT_FALSE(Wins(0, upper));
    m_diagram.Reset();
    PutAll({{6, 7, 0}, {8, 7, 0}, {7, 6, 0}, {7, 8, 0}});
    EXPECT_TRUE(Forbidden(kCentre));
    EXPECT_FALSE(Forbidden(upper));
}

TEST_F(RuleTest, TrialStonesHoldEachPointOnceAndAtMostThree) {
    CTrialStones trial;
    EXPECT_TRUE(trial.Put(707, 1));
    EXPECT_FALSE(trial.Put(707, 0));
    trial[808] = 1;
    EXPECT_TRUE(trial.Put(909, 0));
    EXPECT_EQ(trial.size(), 3u);
    EXPECT_THROW(trial.Put(1010, 0), std::length_error);
    EXPECT_THROW(trial[1010], std::length_error);
    trial.Erase(707);
    trial.Erase(707);
    EXPECT_FALSE(trial.Contains(707));
    EXPECT_EQ(trial.size(), 2u);
    EXPECT_EQ(trial[808], 1);
    EXPECT_EQ(trial[909], 0);
    trial.clear();
    EXPECT_TRUE(trial.empty());
    EXPECT_FALSE(trial.Contains(808));
}

}  // namespace
