/*
 * Replays scripted games move by move on a Gobang diagram, with the rule asked before a move is
 * applied and the diagram checked after it. A game's table gives the moves, the expected answers
 * and the final position. At the end the colours, the two points offered for the fifth move and
 * the stored move records are compared with that table. The subtype and the swapped flag are
 * static, so they are set anew before a game starts.
 */
#include <gtest/gtest.h>

#include "model/GobangDiagram.h"
#include "model/GobangRule.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/StubBoard.h"

namespace {

using Position = std::map<PointIndex, short>;

// The key is the step number the diagram must give the move: twice the round plus the side, so
// White in round 4 gets 2 * 4 + 1 = 9. It follows the round, not the order of play: after the swap
// White's 7 comes before Black's 6.
struct Step {
    int key;
    MoveRecord move;
    // Asked before the move is applied, as the playing board does.
    bool wins;
    // Checked for Black placements only.
    bool forbidden;
};

struct Game {
    const char* name;
    short subType;
    std::vector<Step> steps;
    Position position;
    PointIndex offeredFrom, offeredTo;
};

MoveRecord Timed(short side, int point, short round, short seconds) {
    return Move(MOVE_PLACE, side, point, point, round, seconds);
}

// A fifth move with different from and to points offers both. In the second game Black offers 805
// and 1212; White's move from 1212 to 1313 takes 1212 away and puts White on 1313, so 805 stays
// Black.
const Game kGames[] = {
    {"free variant, Black's column of five",
     SUBTYPE_FREE,
     {
         {2, Timed(0, 707, 1, 3), false, false},
         {3, Timed(1, 806, 1, 5), false, false},
         {4, Timed(0, 708, 2, 8), false, false},
         {5, Timed(1, 807, 2, 2), false, false},
         {6, Timed(0, 706, 3, 4), false, false},
         {7, Timed(1, 808, 3, 9), false, false},
         {8, Timed(0, 709, 4, 1), false, false},
         {9, Timed(1, 809, 4, 6), false, false},
         {10, Timed(0, 705, 5, 7), true, false},
     },
     {{707, 0}, {806, 1}, {708, 0}, {807, 1}, {706, 0}, {808, 1}, {709, 0}, {809, 1}, {705, 0}},
     -1,
     -1},
    {"fifth move, then a forbidden double three",
     3,
     {
         {2, Stone(0, 707, 1), false, false},
         {3, Stone(1, 708, 1), false, false},
         {4, Stone(0, 806, 2), false, false},
         {5, Stone(1, 303, 2), false, false},
         {6, Move(MOVE_PLACE, 0, 805, 1212, 3), false, false},
         {7, Move(MOVE_PLACE, 1, 1212, 1313, 3), false, false},
         {8, Stone(0, 907, 4), false, false},
         {9, Stone(1, 101, 4), false, false},
         {10, Move(MOVE_FORBIDDEN, 0, 807, 807, 5), false, true},
         {11, Move(MOVE_PASS, 1, -1, -1, 5), false, false},
     },
     {{707, 0}, {708, 1}, {806, 0}, {303, 1}, {805, 0}, {1313, 1}, {907, 0}, {101, 1}, {807, 0}},
     805,
     1212},
    {"colour swap before the fifth move",
     7,
     {
         {2, Stone(0, 707, 1), false, false},
         {3, Stone(1, 808, 1), false, false},
         {4, Stone(0, 606, 2), false, false},
         {5, Move(MOVE_SWAP, 1, -1, -1, 2), false, false},
         {7, Stone(1, 909, 3), false, false},
         {6, Move(MOVE_PLACE, 0, 505, 1111, 3), false, false},
         {9, Move(MOVE_PLACE, 1, 1111, 1010, 4), false, false},
         {8, Stone(0, 312, 4), false, false},
     },
     {{707, 0}, {808, 1}, {606, 0}, {909, 1}, {505, 0}, {1010, 1}, {312, 0}},
     505,
     1111},
};

using GameReplayTest = ModelTest;

TEST_F(GameReplayTest, WholeGamesReplayMoveByMove) {
    for (const auto& game : kGames) {
        SCOPED_TRACE(game.name);
        CSingletonGameParas::m_nSubType = game.subType;
        CSingletonGameParas::m_bSwapped = false;
        CGobangDiagram diagram;
        CStubPlayingBoard board(&diagram);
        CGobangRule rule;
        for (const auto& step : game.steps) {
            SCOPED_TRACE(testing::Message() << "step " << step.key);
            EXPECT_EQ(rule.IsWin(&step.move, &board), step.wins);
            // An offer has two different points and is left out. A pass has -1 for both and would
            // look like a placement, so its type is tested. MOVE_FORBIDDEN stays in, as it puts
            // down a stone.
            bool blackPlacement = step.move.m_nSide == 0 && step.move.m_nFrom == step.move.m_nTo &&
                                  step.move.m_nType != MOVE_PASS;
            if (blackPlacement) {
                EXPECT_EQ(rule.IsForbidden(PointFromIndex(step.move.m_nFrom), &board), step.forbidden);
            }
            diagram.DoMoveRecord(&step.move, &board);
            // The flag changes after the swap is recorded, so White's 909 is the first move played
            // with it set.
            if (step.move.m_nType == MOVE_SWAP) {
                CSingletonGameParas::m_bSwapped = true;
            }
            EXPECT_EQ(diagram.m_nLastStep, step.key);
        }
        EXPECT_EQ(Colours(diagram), game.position);
        EXPECT_EQ(board.m_nOfferedFrom, game.offeredFrom);
        EXPECT_EQ(board.m_nOfferedTo, game.offeredTo);

        // Equal sizes together with a hit for each key rule out extra records.
        ASSERT_EQ(diagram.m_mapMove.size(), game.steps.size());
        for (const auto& step : game.steps) {
            ASSERT_EQ(diagram.m_mapMove.count(step.key), 1u) << step.key;
            const DiagramMove& recorded = diagram.m_mapMove.at(step.key);
            EXPECT_EQ(recorded.m_nType, step.move.m_nType) << step.key;
            EXPECT_EQ(recorded.m_nFrom, step.move.m_nFrom) << step.key;
            EXPECT_EQ(recorded.m_nTo, step.move.m_nTo) << step.key;
            EXPECT_EQ(recorded.m_nSide, step.move.m_nSide) << step.key;
            EXPECT_EQ(recorded.m_nKind, step.move.m_nKind) << step.key;
            EXPECT_EQ(recorded.m_nRound, step.move.m_nRound) << step.key;
            EXPECT_EQ(recorded.m_nUsedTime, step.move.m_nUsedTime) << step.key;
        }
    }
}

}  // namespace
