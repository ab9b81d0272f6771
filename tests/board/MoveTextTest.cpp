/*
 * Checks the text made for moves: the label of a single coordinate, and the stone name, colon and
 * point of a whole move. Each move in the table goes through both MoveToText and StepToText, which
 * must give the same text. The names come from the current style's stone set, so the last test
 * builds a style without one and expects the point alone.
 */
#include <gtest/gtest.h>

#include "board/MoveText.h"
#include "model/DiagramMove.h"
#include "net/wire/MoveRecord.h"
#include "tests/board/BoardFixture.h"

namespace {

using MoveText = BoardFixture;

TEST_F(MoveText, CoordinateLabelsAreNumbersOrLettersOnTheBoardOnly) {
    struct Case {
        short numeric, index;
        const char* label;
    };
    // A number is the index plus one, a letter counts from A. Any index outside 0 to 14 gives an
    // empty label, and 7 as the first value works like 1.
    const Case cases[] = {
        {1, 0, "1"}, {1, 14, "15"}, {1, 9, "10"}, {0, 0, "A"},   {0, 14, "O"},
        {0, 7, "H"}, {0, 15, ""},   {1, -1, ""},  {7, 14, "15"}, {0, -32768, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numeric << "," << c.index);
        EXPECT_STREQ(GetCoordLabel(c.numeric, c.index).GetString(), c.label);
    }
}

TEST_F(MoveText, AMoveShowsItsStoneAndItsFromPointCountedFromTheBottomRow) {
    struct Case {
        short kind, side;
        PointIndex from, to;
        const char* text;
    };
    // In 707 the column 7 gives H and the row 7 gives 15 - 7 = 8; so 0 becomes A15 and 1414
    // becomes O1.
    const Case cases[] = {
        {1, 0, 707, 707, "黑子:H8"},
        {1, 1, 0, 0, "白子:A15"},
        {1, 1, 1414, 1414, "白子:O1"},
        // The to point and the layer play no part.
        {1, 0, 10707, 0, "黑子:H8"},
        {1, 0, 707, -1, "黑子:H8"},
        // Only kind 1 has names.
        {2, 0, 707, 707, ":H8"},
        {0, 1, 0, 0, ":A15"},
        // No point unpacks to column A of no row; a point off the board has no coordinates.
        {1, 0, -1, -1, "黑子:A"},
        {1, 1, 1515, 1515, "白子:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nKind = c.kind;
        move.m_nSide = c.side;
        move.m_nFrom = c.from;
        move.m_nTo = c.to;
        EXPECT_STREQ(MoveToText(&move, &board).GetString(), c.text);

        DiagramMove step;
        step.m_nType = MOVE_PLACE;
        step.m_nKind = c.kind;
        step.m_nSide = c.side;
        step.m_nFrom = c.from;
        step.m_nTo = c.to;
        // Round and time are set only here and must not show in the text.
        step.m_nRound = 3;
        step.m_nUsedTime = 12;
        EXPECT_STREQ(StepToText(&step, nullptr).GetString(), c.text);
    }
}

TEST_F(MoveText, WithoutAStoneSetTheNameIsEmpty) {
    CGameStyle::DestroyInstance();
    CSingletonGameParas::m_nGameType = 101;
    // Asserted while the other type is still set, so the style is sure to be built without stones
    // before the type goes back.
    ASSERT_EQ(CGameStyle::GetInstance()->GetPieceShowElements(), nullptr);
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    MoveRecord move;
    move.m_nKind = 1;
    move.m_nFrom = 707;
    EXPECT_STREQ(MoveToText(&move, nullptr).GetString(), ":H8");
}

}  // namespace
