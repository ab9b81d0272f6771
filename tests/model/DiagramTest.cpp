/*
 * Tests the diagram that keeps a Gobang position, its move records and the pieces each step added
 * or removed. Records enter through Play, which hands them to DoMoveRecord with the stub board;
 * some tests call AddPiece, RemovePiece, DoMove or PutPiece directly, then read the maps back.
 * Moves and changes are keyed by step, round * 2 + side, so White's round 3 is step 7; points are
 * keyed by x * 100 + y, so (4, 5) is 405. Game parameters are globals and have to be set before
 * the call they steer.
 */
#include <gtest/gtest.h>

#include "model/GobangDiagram.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/StubBoard.h"

namespace {

using Position = std::map<PointIndex, short>;

class DiagramTest : public ModelTest {
protected:
    // The address passed on is often that of a temporary, which is valid only until the calling
    // statement ends.
    void Play(const MoveRecord& move) { m_diagram.DoMoveRecord(&move, &m_board); }

    CGobangDiagram m_diagram;
    // Declared after the diagram because its initialiser takes the diagram's address; members are
    // built in this order and destroyed in reverse.
    CStubPlayingBoard m_board{&m_diagram};
};

TEST_F(DiagramTest, RecordOfTypeMinusOneChangesAndRecordsNothing) {
    Play(Stone(0, 707, 1));
    // This would be step 1 * 2 + 1 = 3, yet the move map keeps its single entry and the last step
    // stays 2, from the stone before it.
    Play(Move(-1, 1, 708, 708, 1));
    EXPECT_EQ(Colours(m_diagram), (Position{{707, 0}}));
    EXPECT_EQ(m_diagram.m_mapMove.size(), 1u);
    EXPECT_EQ(m_diagram.m_nLastStep, 2);
}

TEST_F(DiagramTest, PassAndSwapAreRecordedUnderTheirStepWithoutStones) {
    struct Case {
        const char* name;
        MoveRecord move;
        int key;
    };
    const Case cases[] = {
        {"pass", Move(MOVE_PASS, 1, -1, -1, 2, 14), 5},
        {"pass naming a point", Move(MOVE_PASS, 0, 707, 707, 3), 6},
        {"swap", Move(MOVE_SWAP, 1, -1, -1, 2), 5},
        {"placement without a point", Move(MOVE_PLACE, 0, -1, 707, 4), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        Play(c.move);
        EXPECT_TRUE(m_diagram.m_mapPiece.empty());
        ASSERT_EQ(m_diagram.m_mapMove.count(c.key), 1u);
        const DiagramMove& recorded = m_diagram.m_mapMove.at(c.key);
        EXPECT_EQ(recorded.m_nType, c.move.m_nType);
        EXPECT_EQ(recorded.m_nFrom, c.move.m_nFrom);
        EXPECT_EQ(recorded.m_nTo, c.move.m_nTo);
        EXPECT_EQ(recorded.m_nSide, c.move.m_nSide);
        EXPECT_EQ(recorded.m_nRound, c.move.m_nRound);
        EXPECT_EQ(recorded.m_nUsedTime, c.move.m_nUsedTime);
        // Reset leaves m_nLastStep alone, so going from the second case (6) to the third (5) shows
        // that a record sets the last step rather than raising it to a maximum.
        EXPECT_EQ(m_diagram.m_nLastStep, c.key);
    }
}

TEST_F(DiagramTest, LaterRecordOfTheSameStepReplacesTheEarlierOne) {
    Play(Move(MOVE_PLACE, 1, 707, 707, 3, 10));
    // Same round and side, so again step 3 * 2 + 1 = 7: the entry is overwritten as a whole, not
    // merged and not refused.
    Play(Move(MOVE_FORBIDDEN, 1, 808, 808, 3, 20));
    ASSERT_EQ(m_diagram.m_mapMove.size(), 1u);
    const DiagramMove& recorded = m_diagram.m_mapMove.at(7);
    EXPECT_EQ(recorded.m_nType, MOVE_FORBIDDEN);
    EXPECT_EQ(recorded.m_nFrom, 808);
    EXPECT_EQ(recorded.m_nUsedTime, 20);
}

TEST_F(DiagramTest, StoneOnAnOccupiedPointLeavesTheOldStone) {
    Play(Stone(0, 707, 1));
    // The stone is refused but its move is still recorded, under step 3. The move map can
    // therefore hold more entries than there are stones.
    Play(Stone(1, 707, 1));
    EXPECT_EQ(Colours(m_diagram), (Position{{707, 0}}));
    EXPECT_EQ(m_diagram.m_mapMove.size(), 2u);
}

// A Black stone stands on 112; then a record from 112 to 212 arrives.
TEST_F(DiagramTest, FifthMoveRoundDependsOnTheVariantAndTheSwap) {
    // Plain puts a stone on the from point only, which is occupied here, so nothing changes. Offer
    // adds the side's stones on both points and tells the board the pair. Choice takes the from
    // stone off and puts White's stone on the to point.
    enum Outcome { Plain, Offer, Choice };
    struct Case {
        const char* name;
        short subType;
        bool swapped;
        short side, round;
        Outcome outcome;
    };
    // In these subtypes the 2 bit is the fifth-move flag and the 4 bit the swap variant: 7 has
    // both, 5 lacks the fifth move. White's choice moves from round 3 to round 4 only when the
    // swap variant is on and a swap has happened; Black's offer stays in round 3 either way.
    const Case cases[] = {
        {"free variant has no fifth move", 1, false, 0, 3, Plain},
        {"forbidden moves only", 0, false, 1, 3, Plain},
        {"Black offers in round 3", 3, false, 0, 3, Offer},
        {"White chooses in round 3", 3, false, 1, 3, Choice},
        {"fifth-move flag alone", 2, false, 1, 3, Choice},
        {"other rounds are plain", 3, false, 1, 4, Plain},
        {"swapped without the swap variant", 3, true, 1, 3, Choice},
        {"swap variant, not swapped", 7, false, 1, 3, Choice},
        {"after a swap White chooses in round 4", 7, true, 1, 4, Choice},
        {"after a swap White's round 3 is plain", 7, true, 1, 3, Plain},
        {"after a swap Black still offers in round 3", 7, true, 0, 3, Offer},
        {"swap variant without the fifth-move flag", 5, true, 1, 4, Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        // The diagram's Reset does not touch the board, so without this the pair 112 and 212 of an
        // Offer case would still be there when the next case expects -1.
        m_board.m_nOfferedFrom = m_board.m_nOfferedTo = -1;
        CSingletonGameParas::m_nSubType = c.subType;
        CSingletonGameParas::m_bSwapped = c.swapped;
        Play(Stone(0, 112, 1));
        Play(Move(MOVE_PLACE, c.side, 112, 212, c.round));
        int key = c.round * 2 + c.side;
        switch (c.outcome) {
            case Plain:
                EXPECT_EQ(Colours(m_diagram), (Position{{112, 0}}));
                EXPECT_EQ(m_board.m_nOfferedFrom, -1);
                break;
            case Offer:
                EXPECT_EQ(Colours(m_diagram), (Position{{112, 0}, {212, 0}}));
                EXPECT_EQ(m_board.m_nOfferedFrom, 112);
                EXPECT_EQ(m_board.m_nOfferedTo, 212);
                // Point 112 is listed among the step's additions although its stone came from
                // round 1, so taking this step back would remove both stones.
                EXPECT_EQ(m_diagram.m_mapAddPiece.at(key).size(), 2u);
                break;
            case Choice:
                EXPECT_EQ(Colours(m_diagram), (Position{{212, 1}}));
                EXPECT_EQ(m_diagram.m_mapDeletePiece.at(key).count(112), 1u);
                EXPECT_EQ(m_diagram.m_mapAddPiece.at(key).count(212), 1u);
                EXPECT_EQ(m_board.m_nOfferedFrom, -1);
                break;
        }
    }
}

TEST_F(DiagramTest, FifthMovePairAndChoiceAreRecordedUnderTheirSteps) {
    CSingletonGameParas::m_nSubType = 3;
    Play(Move(MOVE_PLACE, 0, 112, 113, 3));
    EXPECT_EQ(Colours(m_diagram), (Position{{112, 0}, {113, 0}}));
    EXPECT_EQ(m_diagram.m_mapAddPiece.at(6).size(), 2u);
    EXPECT_EQ(m_board.m_nOfferedFrom, 112);
    EXPECT_EQ(m_board.m_nOfferedTo, 113);

    Play(Move(MOVE_PLACE, 1, 112, 212, 3));
    EXPECT_EQ(Colours(m_diagram), (Position{{113, 0}, {212, 1}}));
    // A removed piece stays readable through the step's entry after it has left the position;
    // TakeBack needs it there to bring the stone back.
    EXPECT_EQ(m_diagram.m_mapDeletePiece.at(7).at(112)->GetColour(), 0);
    EXPECT_EQ(m_diagram.m_mapAddPiece.at(7).at(212)->GetColour(), 1);
}

TEST_F(DiagramTest, BoardWithoutAPairStillGetsTheOfferedStones) {
    CSingletonGameParas::m_nSubType = 3;
    // Unlike the fixture's playing board, this one has no offered pair to read back, yet both
    // stones must still reach the diagram.
    CStubBoard study(&m_diagram);
    MoveRecord offer = Move(MOVE_PLACE, 0, 112, 113, 3);
    m_diagram.DoMoveRecord(&offer, &study);
    EXPECT_EQ(Colours(m_diagram), (Position{{112, 0}, {113, 0}}));
    MoveRecord choice = Move(MOVE_PLACE, 1, 113, 214, 3);
    // A choice needs no board at all. It names 113 this time, so 112 is the Black stone that
    // stays.
    m_diagram.DoMoveRecord(&choice, nullptr);
    EXPECT_EQ(Colours(m_diagram), (Position{{112, 0}, {214, 1}}));
}

// After every kind of change the colour grid says what the position says, point by point; points
// off the grid (another layer, a column past the edge) stay off it.
TEST_F(DiagramTest, ColourGridFollowsThePosition) {
    // Compares the grid with GetPiece on every grid point and counts the differences, so a broken
    // grid gives one failure per stage instead of one per point.
    auto expectGridFollows = [this](const char* step) {
        SCOPED_TRACE(step);
        int differing = 0;
        for (short x = 0; x < CBaseDiagram::kGridSize; ++x) {
            for (short y = 0; y < CBaseDiagram::kGridSize; ++y) {
                CBasePoint point(x, y);
                CBasePiece* piece = m_diagram.GetPiece(&point);
                int colour = piece != nullptr ? piece->GetColour() : CBaseDiagram::kNoColour;
                differing += m_diagram.GetColourAt(x, y) != colour ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    };
    expectGridFollows("new diagram");
    CSingletonGameParas::m_nSubType = 3;
    Play(Stone(0, 0, 1));
    Play(Stone(1, 1414, 1));
    Play(Stone(0, 14, 2));
    Play(Stone(1, 1400, 2));
    Play(Move(MOVE_PLACE, 0, 707, 708, 3));
    Play(Move(MOVE_PLACE, 1, 707, 808, 3));
    expectGridFollows("corners and the fifth move");
    // White's choice took 707 off and left Black's 708 standing, so this stone is refused and the
    // grid must keep Black there.
    Play(Stone(1, 708, 4));
    expectGridFollows("a stone on an occupied point");
    m_diagram.PutPiece(CBasePoint(3, 3), new CBasePiece());
    m_diagram.PutPiece(CBasePoint(3, 4, 1), new CBasePiece(1, 1, 1));
    m_diagram.PutPiece(CBasePoint(15, 4), new CBasePiece(1, 1, 1));
    m_diagram.PutPiece(CBasePoint(4, -1), new CBasePiece(1, 1, 1));
    EXPECT_EQ(m_diagram.GetColourAt(3, 3), -1);
    EXPECT_EQ(m_diagram.GetColourAt(3, 4), CBaseDiagram::kNoColour);
    expectGridFollows("a piece without a colour and pieces off the grid");
    m_diagram.SetRound(5);
    // The last step is 9, so two rounds back undo steps 9 to 6: the refused stone, the empty step
    // 8, White's choice and Black's offer. Point 707 thus returns and leaves again within one
    // call.
    m_diagram.TakeBack(2, 0, 0, &m_board);
    expectGridFollows("taking back the fifth move");
    CBasePoint corner(0, 0), offGrid(3, 4, 1);
    m_diagram.RemovePiece(4, 0, &corner, false);
    // A piece on another layer has the same x and y as a grid point; removing it must not disturb
    // that point's entry.
    m_diagram.RemovePiece(4, 0, &offGrid, false);
    expectGridFollows("removals");
    CSingletonGameParas::m_nPieceState = 0;
    CBasePoint from(14, 14), to(13, 13);
    // With piece state 0 this moves the White stone from 1414 to 1313, so the grid has to change
    // at both ends.
    m_diagram.DoMove(4, 1, &from, &to, &m_board);
    expectGridFollows("a piece moved");
    m_diagram.Clear();
    expectGridFollows("cleared");
    // The position is already empty after Clear; this stone gives Reset something to wipe from the
    // grid.
    m_diagram.PutPiece(CBasePoint(5, 5), new CBasePiece(1, 0, 1));
    m_diagram.Reset();
    expectGridFollows("reset");
}

// Eight stones, rounds 1 to 4 of both sides (steps 2 to 9).
class TakeBackTest : public DiagramTest {
protected:
    // Playing records does not advance the diagram's round, so the tests below call SetRound
    // themselves before taking back.
    void SetUp() override {
        DiagramTest::SetUp();
        PlayEightStones();
    }

    void PlayEightStones() {
        for (short round = 1; round <= 4; ++round) {
            Play(Stone(0, kBlack[round - 1], round));
            Play(Stone(1, kWhite[round - 1], round));
        }
    }

    static constexpr PointIndex kBlack[] = {707, 708, 709, 710};
    static constexpr PointIndex kWhite[] = {807, 808, 809, 810};
};

// Nothing is undone below round 5, for a count of zero or less, or when the round would fall below
// 1, as with 5 - 5 = 0. Otherwise the round drops by the count and two steps per round are undone,
// counted from the last step and not from the round: from round 6 with last step 9, five rounds
// back cover steps 9 to 0, of which 1 and 0 are empty.
TEST_F(TakeBackTest, UndoesWholeRoundsOnlyFromRoundFiveOn) {
    struct Case {
        short round, rounds;
        size_t stonesLeft;
        short roundAfter;
        std::vector<PointIndex> crossPoints;
    };
    // The cross points are those of the earliest step undone.
    const Case cases[] = {
        {4, 1, 8, 4, {}},
        {5, 1, 6, 4, {710}},
        {5, 2, 4, 3, {709}},
        {5, 5, 8, 5, {}},
        {5, 4, 0, 1, {707}},
        // The fifth round finds only empty steps before the first move.
        {6, 5, 0, 1, {}},
        {5, 0, 8, 5, {}},
        {5, -1, 8, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << ", " << c.rounds << " rounds back");
        // Replaying the stones also puts the last step back to 9, which Reset alone would leave
        // wherever the previous case's take-back had moved it.
        m_diagram.Reset();
        PlayEightStones();
        m_diagram.SetRound(c.round);
        // The board keeps its cross points between cases, and a refused take-back must be seen to
        // add none.
        m_board.m_vecCrossPoints.clear();
        m_diagram.TakeBack(c.rounds, 0, 0, &m_board);
        EXPECT_EQ(m_diagram.m_mapPiece.size(), c.stonesLeft);
        EXPECT_EQ(m_diagram.m_mapMove.size(), c.stonesLeft);
        EXPECT_EQ(m_diagram.GetRound(), c.roundAfter);
        EXPECT_EQ(m_board.m_vecCrossPoints, c.crossPoints);
    }
}

TEST_F(TakeBackTest, ForgetsTheUndoneStepsSoTheNextTakeBackGoesOn) {
    // Starting at round 6 leaves the second call at round 5, the lowest from which a take-back
    // works. The last step goes 9, 7, 5.
    m_diagram.SetRound(6);
    m_diagram.TakeBack(1, 0, 0, &m_board);
    EXPECT_EQ(m_diagram.m_nLastStep, 7);
    EXPECT_EQ(m_diagram.m_mapAddPiece.count(8), 0u);
    EXPECT_EQ(m_diagram.m_mapAddPiece.count(9), 0u);
    m_diagram.TakeBack(1, 0, 0, &m_board);
    EXPECT_EQ(Colours(m_diagram), (Position{{707, 0}, {708, 0}, {807, 1}, {808, 1}}));
    EXPECT_EQ(m_diagram.GetRound(), 4);
    EXPECT_EQ(m_diagram.m_nLastStep, 5);
}

TEST_F(TakeBackTest, NeedsNoBoard) {
    m_diagram.SetRound(5);
    m_diagram.TakeBack(1, 0, 0, nullptr);
    EXPECT_EQ(m_diagram.m_mapPiece.size(), 6u);
}

TEST_F(DiagramTest, TakingBackWhitesFifthMoveChoiceBringsTheBlackStoneBack) {
    CSingletonGameParas::m_nSubType = 3;
    Play(Stone(0, 707, 1));
    Play(Stone(1, 708, 1));
    Play(Stone(0, 806, 2));
    Play(Stone(1, 606, 2));
    Play(Move(MOVE_PLACE, 0, 112, 113, 3));
    Play(Move(MOVE_PLACE, 1, 112, 212, 3));
    Play(Stone(0, 909, 4));
    m_diagram.SetRound(5);
    // The last step is Black's 8, so one round back undoes steps 8 and 7, not a round of Black and
    // White together: 909 and 212 go, 112 returns, and the offer of step 6 stays.
    m_diagram.TakeBack(1, 0, 0, &m_board);
    EXPECT_EQ(Colours(m_diagram), (Position{{707, 0}, {708, 1}, {806, 0}, {606, 1}, {112, 0}, {113, 0}}));
    // The cross points are those White's choice changed.
    EXPECT_EQ(m_board.m_vecCrossPoints, (std::vector<PointIndex>{212, 112}));
}

TEST_F(DiagramTest, OfferedStoneShownBeforeSendingLeavesWithTheTakeBack) {
    CSingletonGameParas::m_nSubType = 3;
    Play(Stone(0, 707, 1));
    Play(Stone(1, 708, 1));
    Play(Stone(0, 806, 2));
    Play(Stone(1, 606, 2));
    CBasePoint shown = PointFromIndex(112);
    // The final false keeps this stone out of the step's additions. The offer then finds 112
    // occupied but lists it under step 6 all the same, which is why the take-back removes it. Step
    // 5 is undone as well, so 606 goes too.
    m_diagram.AddPiece(3, 0, &shown, &shown, false);
    Play(Move(MOVE_PLACE, 0, 112, 113, 3));
    EXPECT_EQ(m_diagram.m_mapPiece.size(), 6u);
    m_diagram.SetRound(5);
    m_diagram.TakeBack(1, 0, 0, &m_board);
    EXPECT_EQ(Colours(m_diagram), (Position{{707, 0}, {708, 1}, {806, 0}}));
}

TEST_F(DiagramTest, StonesPutWithoutRecordAreNotTakenBack) {
    for (short round = 1; round <= 3; ++round) {
        Play(Stone(0, 700 + round, round));
        Play(Stone(1, 800 + round, round));
    }
    CBasePoint shown = PointFromIndex(1010);
    // Round 3 and side 1 name step 7, which is undone below together with step 6, but an
    // unrecorded stone is in no step's list and so survives.
    m_diagram.AddPiece(3, 1, &shown, &shown, false);
    m_diagram.SetRound(5);
    m_diagram.TakeBack(1, 0, 0, &m_board);
    EXPECT_EQ(Colours(m_diagram), (Position{{701, 0}, {702, 0}, {801, 1}, {802, 1}, {1010, 1}}));
}

TEST_F(DiagramTest, ResetStartsANewGameButKeepsTheLastStep) {
    Play(Stone(0, 707, 1));
    Play(Stone(1, 708, 1));
    // Moves the round to 2, so that the check after Reset can tell a restored 1 from a round that
    // never changed.
    m_diagram.IncRound();
    m_diagram.Reset();
    EXPECT_TRUE(m_diagram.m_mapPiece.empty());
    EXPECT_TRUE(m_diagram.m_mapMove.empty());
    EXPECT_TRUE(m_diagram.m_mapAddPiece.empty());
    EXPECT_TRUE(m_diagram.m_vecPiece.empty());
    EXPECT_EQ(m_diagram.GetRound(), 1);
    EXPECT_EQ(m_diagram.m_nLastStep, 3);
}

TEST_F(DiagramTest, ClearEmptiesThePositionButKeepsMovesAndRound) {
    CSingletonGameParas::m_nSubType = 3;
    Play(Move(MOVE_PLACE, 0, 112, 113, 3));
    Play(Move(MOVE_PLACE, 1, 112, 212, 3));
    m_diagram.IncRound();
    // Unlike Reset, Clear keeps the moves and the round. The per-step additions and removals go
    // with the pieces, so the steps still recorded have no changes left to undo.
    m_diagram.Clear();
    EXPECT_TRUE(m_diagram.m_mapPiece.empty());
    EXPECT_TRUE(m_diagram.m_mapAddPiece.empty());
    EXPECT_TRUE(m_diagram.m_mapDeletePiece.empty());
    EXPECT_TRUE(m_diagram.m_vecPiece.empty());
    EXPECT_EQ(m_diagram.m_mapMove.size(), 2u);
    EXPECT_EQ(m_diagram.GetRound(), 2);
}

TEST_F(DiagramTest, SetStepForgetsOnlyAMoveThatIsThere) {
    Play(Stone(0, 707, 1));
    Play(Stone(1, 708, 1));
    // No move is recorded under step 9, so neither the map nor the last step changes.
    m_diagram.SetStep(9);
    EXPECT_EQ(m_diagram.m_mapMove.size(), 2u);
    EXPECT_EQ(m_diagram.m_nLastStep, 3);
    // Step 2 exists: its move is erased and the last step becomes the one before it, 2 - 1 = 1.
    m_diagram.SetStep(2);
    EXPECT_EQ(m_diagram.m_mapMove.count(2), 0u);
    EXPECT_EQ(m_diagram.m_nLastStep, 1);
    // The stone itself stays.
    EXPECT_EQ(m_diagram.m_mapPiece.size(), 2u);
}

TEST_F(DiagramTest, MoveByTwoPointsAddsAStoneOnTheFirst) {
    CBasePoint from(4, 5), to(9, 9);
    // The fixture's piece state adds stones rather than moving them, so the second point is only
    // recorded, under step 2 * 2 + 1 = 5, and gets no stone.
    m_diagram.DoMove(2, 1, &from, &to, &m_board);
    EXPECT_EQ(Colours(m_diagram), (Position{{405, 1}}));
    const DiagramMove& recorded = m_diagram.m_mapMove.at(5);
    EXPECT_EQ(recorded.m_nFrom, 405);
    EXPECT_EQ(recorded.m_nTo, 909);
    EXPECT_EQ(recorded.m_nKind, 1);
    EXPECT_EQ(recorded.m_nRound, 2);
}

TEST_F(DiagramTest, MoveByTwoPointsRecordsTheKindStandingOnTheFirst) {
    CBasePoint from(4, 5), to(4, 6);
    m_diagram.PutPiece(from, new CBasePiece(6, 0, 1));
    m_diagram.RecordMoveFromTo(1, 0, &from, &to);
    EXPECT_EQ(m_diagram.m_mapMove.at(2).m_nKind, 6);
    // Recording moves no piece, so (4, 6) is still empty and the kind falls back to 1. A null
    // second point is recorded as -1.
    m_diagram.RecordMoveFromTo(1, 1, &to, nullptr);
    EXPECT_EQ(m_diagram.m_mapMove.at(3).m_nKind, 1);
    EXPECT_EQ(m_diagram.m_mapMove.at(3).m_nTo, -1);
}

TEST_F(DiagramTest, CreatePieceGoesThroughTheGamesFactory) {
    CBasePoint point(3, 3);
    // The kind and flag come out as 1 whatever was asked for; of 7, 1 and 9 only the colour is
    // carried over.
    CBasePiece* piece = m_diagram.CreatePiece(&point, 7, 1, 9);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(m_diagram.GetPiece(&point), piece);
    EXPECT_EQ(piece->GetKind(), 1);
    EXPECT_EQ(piece->GetColour(), 1);
    EXPECT_EQ(piece->GetFlag(), 1);

    // With no factory for this game type CreatePiece returns null, and a played stone then leaves
    // the position and the piece list as they were.
    CSingletonGameParas::m_nGameType = -1;
    CBasePoint other(4, 4);
    EXPECT_EQ(m_diagram.CreatePiece(&other, 1, 0, 1), nullptr);
    Play(Stone(0, 505, 1));
    EXPECT_EQ(Colours(m_diagram), (Position{{303, 1}}));
    EXPECT_EQ(m_diagram.m_vecPiece.size(), 1u);
}

TEST_F(DiagramTest, PieceQueriesAnswerForEmptyAndNullPoints) {
    Play(Stone(1, 707, 1));
    CBasePoint stone(7, 7), empty(8, 8);
    CBasePiece out;
    // The out piece receives the kind, colour and flag of the piece found; it may be null when
    // only the yes or no matters.
    EXPECT_TRUE(m_diagram.HasPiece(&stone, &out));
    EXPECT_EQ(out.GetKind(), 1);
    EXPECT_EQ(out.GetColour(), 1);
    EXPECT_EQ(out.GetFlag(), 1);
    EXPECT_TRUE(m_diagram.HasPiece(&stone, nullptr));
    EXPECT_FALSE(m_diagram.HasPiece(&empty, &out));
    EXPECT_FALSE(m_diagram.HasPiece(nullptr, &out));
    EXPECT_EQ(m_diagram.GetPiece(nullptr), nullptr);
    EXPECT_EQ(m_diagram.GetPiece(&empty), nullptr);
    // Zero is also the answer for two opponents of equal kind, so a caller needs IsOpponentAt or
    // GetPiece to tell that from an empty point.
    EXPECT_EQ(m_diagram.ComparePieces(&stone, &empty), 0);
    EXPECT_FALSE(m_diagram.IsOpponentAt(&stone, &empty));
}

TEST_F(DiagramTest, OpponentsAreToldByColour) {
    Play(Stone(0, 707, 1));
    Play(Stone(1, 708, 1));
    Play(Stone(0, 709, 2));
    CBasePoint black(7, 7), white(7, 8), otherBlack(7, 9);
    EXPECT_TRUE(m_diagram.IsOpponentAt(&black, &white));
    EXPECT_FALSE(m_diagram.IsOpponentAt(&black, &otherBlack));
    EXPECT_EQ(m_diagram.ComparePieces(&black, &white), 0);
    EXPECT_EQ(m_diagram.ComparePieces(&black, &otherBlack), -1);
}

// Piece state 0: pieces move, and capture by rank.
TEST_F(DiagramTest, MovingPieceCapturesByRankAndComesBackOnTakeBack) {
    struct Case {
        const char* name;
        CBasePiece mover;
        bool target;
        CBasePiece standing;
        bool onTo;
        // Read only when onTo is true; the zeros in the row where both pieces go are never
        // compared.
        short kindOnTo, colourOnTo;
    };
    // Pieces are written as kind, colour, flag, and the higher kind wins: 4 takes 2, 2 is lost to
    // 4, and 3 against 3 removes both. In each row the mover leaves its starting point, even when
    // it is lost.
    const Case cases[] = {
        {"to an empty point", {3, 0, 1}, false, {}, true, 3, 0},
        {"equal opponents both go", {3, 0, 1}, true, {3, 1, 1}, false, 0, 0},
        {"stronger mover takes the point", {4, 0, 1}, true, {2, 1, 1}, true, 4, 0},
        {"weaker mover is lost", {2, 0, 1}, true, {4, 1, 1}, true, 4, 1},
        {"own piece of the same kind stays", {3, 0, 1}, true, {3, 0, 1}, true, 3, 0},
    };
    CSingletonGameParas::m_nPieceState = 0;
    CBasePoint from(2, 2), to(2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_diagram.Reset();
        // The diagram gets copies, so the table still holds the original kinds and colours to
        // compare with after the take-back.
        m_diagram.PutPiece(from, new CBasePiece(c.mover));
        if (c.target) {
            m_diagram.PutPiece(to, new CBasePiece(c.standing));
        }
        m_diagram.DoMove(1, c.mover.GetColour(), &from, &to, &m_board);
        EXPECT_EQ(m_diagram.GetPiece(&from), nullptr);
        CBasePiece* onTo = m_diagram.GetPiece(&to);
        ASSERT_EQ(onTo != nullptr, c.onTo);
        if (onTo != nullptr) {
            EXPECT_EQ(onTo->GetKind(), c.kindOnTo);
            EXPECT_EQ(onTo->GetColour(), c.colourOnTo);
        }

        // The move is step 2 of round 1, but a take-back is refused below round 5, so the round is
        // raised first.
        m_diagram.SetRound(5);
        m_diagram.TakeBack(1, 0, 0, &m_board);
        ASSERT_NE(m_diagram.GetPiece(&from), nullptr);
        EXPECT_EQ(m_diagram.GetPiece(&from)->GetKind(), c.mover.GetKind());
        EXPECT_EQ(m_diagram.GetPiece(&to) != nullptr, c.target);
        if (c.target) {
            EXPECT_EQ(m_diagram.GetPiece(&to)->GetKind(), c.standing.GetKind());
            EXPECT_EQ(m_diagram.GetPiece(&to)->GetColour(), c.standing.GetColour());
        }
    }
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(DiagramTest, MovingPieceThatCannotBeFoundIsReportedAndNothingIsPlaced) {
    CSingletonGameParas::m_nPieceState = 0;
    CBasePoint from(2, 2), to(2, 3), elsewhere(5, 5);
    // A moving piece is looked up among those removed in the same step. Nothing has been removed
    // in step 2 yet, so the step has no entry at all and the first message appears.
    m_diagram.AddPiece(1, 0, &from, &to, true);
    EXPECT_EQ(s_boxes, (std::vector<std::string>{"ERROR! itermove=m_mapDeletePiece.end()"}));

    m_diagram.PutPiece(elsewhere, new CBasePiece(1, 0, 1));
    // Now step 2 has an entry, but for (5, 5) and not for (2, 2), which leads to the second
    // message.
    m_diagram.RemovePiece(1, 0, &elsewhere, true);
    m_diagram.AddPiece(1, 0, &from, &to, true);
    EXPECT_EQ(s_boxes.back(), "ERROR! NULL==piece");
    EXPECT_TRUE(m_diagram.m_mapPiece.empty());
    EXPECT_TRUE(m_diagram.m_mapAddPiece.empty());
}

TEST_F(DiagramTest, PieceTakenOffInTheStepIsFoundAgain) {
    CSingletonGameParas::m_nPieceState = 0;
    CBasePoint from(2, 2), to(2, 3);
    m_diagram.PutPiece(from, new CBasePiece(1, 1, 1));
    // The removal has to come first, be recorded, and use the same round and side as the addition:
    // AddPiece finds the piece under step 3 by its from point and sets that piece on the to point.
    m_diagram.RemovePiece(1, 1, &from, true);
    m_diagram.AddPiece(1, 1, &from, &to, true);
    ASSERT_NE(m_diagram.GetPiece(&to), nullptr);
    EXPECT_EQ(m_diagram.GetPiece(&to)->GetColour(), 1);
    EXPECT_TRUE(s_boxes.empty());
}

}  // namespace
