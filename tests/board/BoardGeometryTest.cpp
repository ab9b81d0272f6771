/*
 * Checks how the board maps intersections to pixels and back, which points it accepts, how it
 * finds pieces, what a reset clears and which pieces count as mine. The table tests set a whole
 * geometry on the fixture's board for each case and then compare one mapping or predicate. The
 * other tests lean on two shared singletons, the diagram that holds the stones and the player
 * manager that holds seats and play orders, so stones and players have to be in place before the
 * board is asked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/board/BoardFixture.h"

namespace {

struct Geometry {
    int cellX, cellY;
    short skewX, skewY;
};

const Geometry kDefault{30, 30, 0, 0};

void Apply(CBaseBoard& board, const Geometry& g) {
    board.SetOrigin(0, 0);
    board.SetOffset(28, 28);
    board.SetCellSize(g.cellX, g.cellY);
    board.SetSkewX(g.skewX);
    board.SetSkewY(g.skewY);
}

using BoardGeometry = BoardFixture;

TEST_F(BoardGeometry, PointsMapToTheirIntersections) {
    struct Case {
        Geometry g;
        CBasePoint point;
        CPoint pixel;
    };
    // The skewed row works out as x = 28 + 2 * 30 + 4 * 5 = 108 and y = 28 + 4 * 30 + 2 * 3 = 154.
    const Case cases[] = {
        {kDefault, {0, 0}, {28, 28}},
        {kDefault, {14, 14}, {448, 448}},
        {kDefault, {3, 11}, {118, 358}},
        // x shifts by 5 per row, y by 3 per column.
        {{30, 30, 5, 3}, {2, 4}, {108, 154}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << "," << c.point.GetY());
        Apply(board, c.g);
        EXPECT_EQ(board.BoardToScreen(c.point), c.pixel);
    }
}

TEST_F(BoardGeometry, PixelsMapToTheNearestIntersectionTruncatingTowardZero) {
    struct Case {
        Geometry g;
        CPoint pixel;
        short x, y;
        bool valid;
    };
    const Case cases[] = {
        {kDefault, {42, 42}, 0, 0, true},
        {kDefault, {43, 43}, 1, 1, true},
        {kDefault, {28, 28}, 0, 0, true},
        // Left of and above the first line by less than one and a half cells.
        {kDefault, {0, 0}, 0, 0, true},
        {kDefault, {-16, 118}, 0, 3, true},
        {kDefault, {118, -16}, 3, 0, true},
        {kDefault, {462, 462}, 14, 14, true},
        {kDefault, {463, 118}, 15, 3, false},
        {kDefault, {118, 463}, 3, 15, false},
        {{30, 30, 5, 3}, {108, 154}, 2, 4, true},
        // A mapping that cannot be inverted answers a point off the board.
        {{0, 0, 0, 0}, {100, 100}, -1, -1, false},
        {{2, 2, 2, 2}, {100, 100}, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << "," << c.pixel.y);
        Apply(board, c.g);
        const CBasePoint point = board.ScreenToBoard(c.pixel.x, c.pixel.y);
        EXPECT_EQ(point.GetX(), c.x);
        EXPECT_EQ(point.GetY(), c.y);
        EXPECT_EQ(point.GetZ(), 0);
        // The comparison with FALSE turns the BOOL into a bool, so any nonzero answer counts as
        // valid.
        EXPECT_EQ(board.IsValidPoint(point) != FALSE, c.valid);
    }
}

TEST_F(BoardGeometry, ValidPointsLieOnTheFifteenLinesInAnyLayer) {
    struct Case {
        CBasePoint point;
        bool valid;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{14, 14}, true}, {{7, 7, 1}, true}, {{3, 3, 99}, true},   {{-1, 0}, false},
        {{0, -1}, false}, {{15, 0}, false}, {{0, 15}, false},  {{15, 15, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << "," << c.point.GetY() << "," << c.point.GetZ());
        EXPECT_EQ(board.IsValidPoint(c.point) != FALSE, c.valid);
    }
}

TEST_F(BoardGeometry, PiecesAreFoundOnTheSharedDiagramOnlyOnTheBoard) {
    PutStone(7, 7, 0);
    PutStone(8, 7, 1);
    CPlayerManager::GetInstance()->SetStartSeat(0);

    CBasePiece out;
    EXPECT_TRUE(board.GetPieceAt(CBasePoint(8, 7), &out));
    EXPECT_EQ(out.GetColour(), 1);
    EXPECT_EQ(out.GetKind(), 1);
    EXPECT_TRUE(board.GetPieceAt(CBasePoint(7, 7), nullptr));
    EXPECT_FALSE(board.GetPieceAt(CBasePoint(6, 7), &out));
    EXPECT_EQ(board.FindPiece(CBasePoint(7, 7)), Diagram()->m_mapPiece.at(707));
    EXPECT_EQ(board.FindPiece(CBasePoint(6, 7)), nullptr);

    // A piece the diagram holds off the board is not the board's.
    Diagram()->PutPiece(CBasePoint(20, 3), new CBasePiece(1, 0, 1));
    EXPECT_FALSE(board.GetPieceAt(CBasePoint(20, 3), &out));
    EXPECT_EQ(board.FindPiece(CBasePoint(20, 3)), nullptr);
}

TEST_F(BoardGeometry, ResetBoardClearsMarksCrossesFlagsAndBlinking) {
    UseDefaultGeometry();
    ShowBoard();
    // Each field starts from a value other than its cleared one, otherwise a reset that skipped it
    // would go unnoticed.
    board.m_vecMarkPoints = {707, 708};
    board.m_vecCrossPoints = {101};
    board.m_bBlinkPhase = 1;
    board.m_nMoveCount = 12;
    board.SetPairStarted(TRUE);
    board.m_bValidFlag = 1;
    board.SetTimer(BLINK_TIMER, BLINK_PERIOD);

    board.ResetBoard();
    EXPECT_TRUE(board.m_vecMarkPoints.empty());
    EXPECT_TRUE(board.m_vecCrossPoints.empty());
    EXPECT_EQ(board.m_bBlinkPhase, 0);
    EXPECT_EQ(board.m_nMoveCount, 0);
    EXPECT_EQ(board.m_bPairStarted, 0);
    EXPECT_EQ(board.m_bValidFlag, 0);
    // The blink timer is gone.
    CClock::Advance(3 * BLINK_PERIOD);
    // Three periods are an odd number, so a phase that still flipped once per period would end at
    // 1 and not back at 0.
    Pump();
    EXPECT_EQ(board.m_bBlinkPhase, 0);

    // Without a window there is no timer to kill.
    CGobangBoard detached;
    detached.m_vecMarkPoints = {707};
    detached.ResetBoard();
    EXPECT_TRUE(detached.m_vecMarkPoints.empty());
}

TEST_F(BoardGeometry, MyPieceIsAPieceOfMyPlayOrder) {
    PutStone(7, 7, 0);
    PutStone(8, 8, 1);
    CBasePoint black(7, 7);
    CBasePoint white(8, 8);
    CBasePoint empty(9, 9);
    // Nobody known: my order is -1, so no piece is mine.
    EXPECT_FALSE(board.IsMyPiece(&black));
    EXPECT_FALSE(board.IsMyPiece(&white));

    auto me = std::make_unique<PlayerInfo>();
    me->id = 5;
    me->seatno = 1;
    me->status = PERSONSTATUS_SEATED;
    CPlayerManager::GetInstance()->InsertPlayer(std::move(me), true);
    CPlayerManager::GetInstance()->SetMyId(5);
    // With play order 1 for player 5 the stone of colour 1 becomes mine, while the stone of colour
    // 0, the empty point and a null point stay foreign.
    CPlayerManager::GetInstance()->SetPlayerOrder(5, 1);
    EXPECT_FALSE(board.IsMyPiece(&black));
    EXPECT_TRUE(board.IsMyPiece(&white));
    EXPECT_FALSE(board.IsMyPiece(&empty));
    EXPECT_FALSE(board.IsMyPiece(nullptr));
}

TEST_F(BoardGeometry, AnOfferedPairMatchesNoPointUntilOneIsOffered) {
    // -1 is no point's index, so a comparison with a real one such as 707 fails until a pair has
    // been set.
    EXPECT_EQ(board.m_nOfferedFrom, -1);
    EXPECT_EQ(board.m_nOfferedTo, -1);
    // The pair is set through the CModelBoard interface and read back from the board's own fields.
    CModelBoard& model = board;
    model.SetOfferedPair(707, 808);
    EXPECT_EQ(board.m_nOfferedFrom, 707);
    EXPECT_EQ(board.m_nOfferedTo, 808);
}

}  // namespace
