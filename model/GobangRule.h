// The Gobang rule: five in a row (and, in the free variant, an overline) wins; outside the free
// variant Black may not make an overline, two fours or two live threes with one stone.
#pragma once

#include "model/BaseRule.h"
#include "model/LineShape.h"
#include "model/TrialStones.h"

class CGobangRule : public CBaseRule {
public:
    // Both answer whether the target point is empty.
    bool IsValidMove(const MoveRecord* move, CModelBoard* board, int) override;
    bool IsValidPlace(short side, CBasePoint* from, CBasePoint* to, CModelBoard* board, int) override;
    bool IsWin(const MoveRecord* move, CModelBoard* board) override;
    bool IsWinFromTo(short side, CBasePoint* from, CBasePoint* to, CModelBoard* board) override;

    // Whether a Black stone on the point would be a forbidden move.
    bool IsForbidden(CBasePoint point, CModelBoard* board);

    // Fills the shape for the line through origin in the shape's direction, for its wanted length
    // and gap side.
    void ScanLine(CBasePoint origin, short colour, CModelBoard* board, LineShape* shape);
    // The neighbour in the shape's direction; a direction outside 0..3 gives the point itself.
    CBasePoint NextPoint(CBasePoint point, const LineShape& shape, bool backward);
    bool TestShape(const LineShape& shape, short wanted, CModelBoard* board);
    bool IsFive(const LineShape& shape, CModelBoard* board);
    bool IsOverline(const LineShape& shape, CModelBoard* board);
    // Four in an unbroken row whose both free ends each complete an exact five.
    bool IsOpenFour(const LineShape& shape, CModelBoard* board);
    // Four (not open) that one more stone makes an exact five.
    bool IsFour(const LineShape& shape, CModelBoard* board);
    // Three that one more stone makes an open four.
    bool IsLiveThree(const LineShape& shape, CModelBoard* board);

    // Trial stones a running test has put down; they count as the tested colour. Empty between tests.
    CTrialStones m_mapTrial;

private:
    enum class Cell { Off, Own, Foreign, Free };

    // With the board's diagram the colour grid answers; without one, the board point by point.
    Cell Classify(const CBasePoint& point, short colour, const CBaseDiagram* diagram, CModelBoard* board);
    void ScanSide(const CBaseDiagram* diagram, CModelBoard* board, LineShape* shape, bool backward);
    // With a trial stone on the point: does the rescan from it give an exact five, an open four.
    bool CompletesFive(const LineShape& shape, const CBasePoint& point, CModelBoard* board);
    bool CompletesOpenFour(const LineShape& shape, const CBasePoint& point, CModelBoard* board);
};
