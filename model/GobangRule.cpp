/*
 * Judges wins and Black's forbidden moves by scanning the four lines through a point. ScanLine
 * fills a LineShape with a forward and a backward ScanSide, and the shape tests read its counts.
 * Fours and threes need more than counts: CompletesFive and CompletesOpenFour put down another
 * trial stone and scan again, so a live three rests on an open four, and that on an exact five.
 * These nested tests share m_mapTrial, and each must leave it as it found it.
 */
#include "model/GobangRule.h"

#include "model/BaseDiagram.h"
#include "model/SingletonGameParas.h"

namespace {

constexpr short kDirections = 4;
// Forward steps as (x, y): direction 2 goes from (7, 7) to (8, 6), direction 3 to (8, 8); backward
// is the same step negated.
constexpr short kStepX[kDirections] = {1, 0, 1, 1};
constexpr short kStepY[kDirections] = {0, 1, -1, 1};

LineShape MakeShape(short direction, short wanted, short gapSide) {
    LineShape shape;
    shape.m_nDirection = direction;
    shape.m_nWanted = wanted;
    shape.m_nGapSide = gapSide;
    return shape;
}

bool IsLineDirection(short direction) {
    return direction >= 0 && direction < kDirections;
}

// A trial stone for the length of a test; a point that already has one keeps it.
class CTrialStone {
public:
    // Put answers false for a point already held, and then the destructor must not erase, because
    // the stone belongs to an outer test.
    CTrialStone(CTrialStones& trial, const CBasePoint& point, short colour)
        : m_trial(trial), m_nIndex(point.GetIndex()), m_bPut(trial.Put(m_nIndex, colour)) {}
    CTrialStone(const CTrialStone&) = delete;
    CTrialStone& operator=(const CTrialStone&) = delete;
    ~CTrialStone() {
        if (m_bPut) {
            m_trial.Erase(m_nIndex);
        }
    }

private:
    CTrialStones& m_trial;
    // Must stay declared before m_bPut, whose initialiser reads it: members are initialised in
    // declaration order.
    PointIndex m_nIndex;
    bool m_bPut;
};

}  // namespace

bool CGobangRule::IsValidMove(const MoveRecord* move, CModelBoard* board, int) {
    return !board->GetPieceAt(PointFromIndex(move->m_nTo), nullptr);
}

bool CGobangRule::IsValidPlace(short, CBasePoint*, CBasePoint* to, CModelBoard* board, int) {
    return !board->GetPieceAt(*to, nullptr);
}

bool CGobangRule::IsWin(const MoveRecord* move, CModelBoard* board) {
    CBasePoint point = PointFromIndex(move->m_nFrom);
    CTrialStone trial(m_mapTrial, point, move->m_nSide);
    for (short direction = 0; direction < kDirections; ++direction) {
        LineShape shape = MakeShape(direction, 5, 0);
        ScanLine(point, move->m_nSide, board, &shape);
        if (IsFive(shape, board)) {
            return true;
        }
        // The shape scanned for wanted 5 serves here too: a run of 6 passes both 6 >= 5 and 6 >=
        // 6.
        if (CSingletonGameParas::m_nSubType == SUBTYPE_FREE && IsOverline(shape, board)) {
            return true;
        }
    }
    return false;
}

bool CGobangRule::IsWinFromTo(short, CBasePoint*, CBasePoint*, CModelBoard*) {
    return false;
}

bool CGobangRule::IsForbidden(CBasePoint point, CModelBoard* board) {
    if (CSingletonGameParas::m_nSubType == SUBTYPE_FREE) {
        return false;
    }
    const short black = 0;
    // Stays down for the whole test, because the rescans start from other points and must count
    // this one as Black.
    CTrialStone trial(m_mapTrial, point, black);
    // One walk of each line answers both: wanted 5 and 6 scan the same unbroken run. An overline
    // anywhere is forbidden even when another line makes five.
    bool five = false;
    for (short direction = 0; direction < kDirections; ++direction) {
        LineShape shape = MakeShape(direction, 6, 0);
        ScanLine(point, black, board, &shape);
        if (IsOverline(shape, board)) {
            return true;
        }
        // IsFive would say no here, since it wants the count to equal m_nWanted, which is 6. No
        // gap is bridged for wanted 6, so the count is that of an unbroken run.
        five = five || shape.m_nCount == 5;
    }
    if (five) {
        return false;
    }
    // Each line is scanned bridging a gap backward, then forward; one four found by both scans
    // counts once, two different ones on the same line count twice.
    int fours = 0;
    for (short direction = 0; direction < kDirections; ++direction) {
        LineShape backward = MakeShape(direction, 4, 0);
        LineShape forward = MakeShape(direction, 4, 1);
        ScanLine(point, black, board, &backward);
        ScanLine(point, black, board, &forward);
        bool first = TestShape(backward, 4, board);
        bool second = TestShape(forward, 4, board);
        fours += static_cast<int>(first) + static_cast<int>(second);
        // Example: Black at x = 3, 5, 7 and 9 of a row, tested at 6. The backward bridge finds 3
        // to 7 with gap 4, the forward one 5 to 9 with gap 8; the ends differ, so two fours count.
        // For an unbroken 4 to 7 both scans end at 7 and 4, and one is taken off.
        if (first && second && backward.m_ptEndA == forward.m_ptEndA &&
            backward.m_ptEndB == forward.m_ptEndB) {
            --fours;
        }
        if (fours > 1) {
            return true;
        }
    }
    int threes = 0;
    for (short direction = 0; direction < kDirections; ++direction) {
        LineShape shape = MakeShape(direction, 3, 0);
        ScanLine(point, black, board, &shape);
        if (IsLiveThree(shape, board)) {
            ++threes;
        }
        if (threes > 1) {
            return true;
        }
    }
    return false;
}

void CGobangRule::ScanLine(CBasePoint origin, short colour, CModelBoard* board, LineShape* shape) {
    shape->m_ptOrigin = origin;
    shape->m_ptEndA = shape->m_ptEndB = origin;
    shape->m_ptFreeA = shape->m_ptFreeB = origin;
    shape->m_ptGap = origin;
    shape->m_nColour = colour;
    // The origin counts as an own stone without a look at the board; the sides start at its
    // neighbours.
    shape->m_nCount = 1;
    shape->m_nFreeCountA = shape->m_nFreeCountB = 0;
    shape->m_nGapUsed = 0;
    // Without a line the scan would step on the spot for ever.
    if (!IsLineDirection(shape->m_nDirection)) {
        return;
    }
    // The grid mirrors layer 0 only.
    const CBaseDiagram* diagram = origin.GetZ() == 0 ? board->GetDiagram() : nullptr;
    // Both sides share one gap: if the forward scan bridges one, m_nGapUsed keeps the backward
    // scan from bridging another. Stones at 4, 6 and 8 scanned from 6 for wanted 3 thus count 2,
    // not 3.
    ScanSide(diagram, board, shape, false);
    ScanSide(diagram, board, shape, true);
}

void CGobangRule::ScanSide(const CBaseDiagram* diagram, CModelBoard* board, LineShape* shape, bool backward) {
    short& freeCount = backward ? shape->m_nFreeCountB : shape->m_nFreeCountA;
    CBasePoint& freePoint = backward ? shape->m_ptFreeB : shape->m_ptFreeA;
    CBasePoint& end = backward ? shape->m_ptEndB : shape->m_ptEndA;
    const short wanted = shape->m_nWanted;
    // A four bridges its gap only on the side the gap side names.
    const bool gapAllowed = wanted != 4 || shape->m_nGapSide != (backward ? 1 : 0);

    CBasePoint prev = shape->m_ptOrigin;
    CBasePoint point = NextPoint(prev, *shape, backward);
    for (;; prev = point, point = NextPoint(point, *shape, backward)) {
        Cell cell = Classify(point, shape->m_nColour, diagram, board);
        if (cell == Cell::Off || cell == Cell::Foreign) {
            return;
        }
        if (cell == Cell::Free) {
            // For wanted 4 one free point per side is enough. After a bridged gap none is noted,
            // because IsFour then tries the gap alone.
            if (wanted == 4) {
                if (shape->m_nGapUsed == 1 || freeCount == 1) {
                    return;
                }
                freePoint = point;
                freeCount = 1;
            } else if (wanted == 3) {
                // The second free point is counted but not noted, so the noted one stays next to
                // the run; IsLiveThree needs the count to see whether there is room for an open
                // four.
                ++freeCount;
                if (freeCount > 1 || shape->m_nGapUsed == 1) {
                    return;
                }
                freePoint = point;
            } else {
                return;
            }
            continue;
        }
        if (freeCount > 0 && shape->m_nGapUsed == 1) {
            return;
        }
        if (freeCount > 1) {
            return;
        }
        if (freeCount == 1) {
            if (!gapAllowed) {
                return;
            }
            // An own stone right after a single free point turns that point into the gap, and the
            // free count restarts beyond it. Scanning forward from 5 with 6 free and 7 own, prev
            // is 6, so the gap is 6 and the end becomes 7.
            shape->m_ptGap = prev;
            freeCount = 0;
            shape->m_nGapUsed = 1;
        }
        ++shape->m_nCount;
        end = point;
    }
}

CBasePoint CGobangRule::NextPoint(CBasePoint point, const LineShape& shape, bool backward) {
    if (!IsLineDirection(shape.m_nDirection)) {
        return point;
    }
    short dx = kStepX[shape.m_nDirection];
    short dy = kStepY[shape.m_nDirection];
    if (backward) {
        dx = static_cast<short>(-dx);
        dy = static_cast<short>(-dy);
    }
    return CBasePoint(static_cast<short>(point.GetX() + dx), static_cast<short>(point.GetY() + dy),
                      point.GetZ());
}

bool CGobangRule::TestShape(const LineShape& shape, short wanted, CModelBoard* board) {
    switch (wanted) {
        case 3:
            return IsLiveThree(shape, board);
        case 4:
            return IsOpenFour(shape, board) || IsFour(shape, board);
        case 5:
            return IsFive(shape, board);
        default:
            return IsOverline(shape, board);
    }
}

bool CGobangRule::IsFive(const LineShape& shape, CModelBoard*) {
    return shape.m_nCount == shape.m_nWanted && shape.m_nCount == 5 && shape.m_nGapUsed == 0;
}

bool CGobangRule::IsOverline(const LineShape& shape, CModelBoard*) {
    return shape.m_nCount >= shape.m_nWanted && shape.m_nCount >= 6 && shape.m_nGapUsed == 0;
}

bool CGobangRule::IsOpenFour(const LineShape& shape, CModelBoard* board) {
    if (shape.m_nCount < shape.m_nWanted || shape.m_nCount != 4 || shape.m_nGapUsed != 0 ||
        shape.m_nFreeCountA < 1 || shape.m_nFreeCountB < 1 || shape.m_ptFreeA == shape.m_ptFreeB) {
        return false;
    }
    // Both ends must give exactly five: with stones 4 to 7 and another at 9, filling 8 makes six,
    // so this is no open four.
    return CompletesFive(shape, shape.m_ptFreeA, board) && CompletesFive(shape, shape.m_ptFreeB, board);
}

bool CGobangRule::IsFour(const LineShape& shape, CModelBoard* board) {
    if (shape.m_nCount != 4 || shape.m_nWanted != 4 ||
        shape.m_nGapUsed + shape.m_nFreeCountA + shape.m_nFreeCountB < 1) {
        return false;
    }
    if (IsOpenFour(shape, board)) {
        return false;
    }
    if (shape.m_nGapUsed != 0) {
        return CompletesFive(shape, shape.m_ptGap, board);
    }
    if (shape.m_nFreeCountA > 0 && CompletesFive(shape, shape.m_ptFreeA, board)) {
        return true;
    }
    return shape.m_nFreeCountB > 0 && CompletesFive(shape, shape.m_ptFreeB, board);
}

bool CGobangRule::IsLiveThree(const LineShape& shape, CModelBoard* board) {
    // Without a gap, the sum of 3 asks for a second free point on one side. Stones 5 to 7 with 4
    // and 8 free but 3 and 9 White give 0 + 1 + 1 = 2 and fail, as a stone on 4 or 8 would leave
    // the four closed at one end.
    if (shape.m_nCount < shape.m_nWanted || shape.m_nCount != 3 || shape.m_nFreeCountB < 1 ||
        shape.m_nFreeCountA < 1 || shape.m_nGapUsed > 1 ||
        shape.m_nGapUsed + shape.m_nFreeCountA + shape.m_nFreeCountB < 3) {
        return false;
    }
    if (shape.m_nGapUsed != 0) {
        return CompletesOpenFour(shape, shape.m_ptGap, board);
    }
    return CompletesOpenFour(shape, shape.m_ptFreeA, board) ||
           CompletesOpenFour(shape, shape.m_ptFreeB, board);
}

CGobangRule::Cell CGobangRule::Classify(const CBasePoint& point, short colour, const CBaseDiagram* diagram,
                                        CModelBoard* board) {
    int found;
    if (diagram != nullptr) {
        const int x = point.GetX();
        const int y = point.GetY();
        if (x < 0 || x >= CBaseDiagram::kGridSize || y < 0 || y >= CBaseDiagram::kGridSize) {
            return Cell::Off;
        }
        found = diagram->GetColourAt(x, y);
    } else {
        if (!board->IsValidPoint(point)) {
            return Cell::Off;
        }
        CBasePiece piece;
        found = board->GetPieceAt(point, &piece) ? piece.GetColour() : CBaseDiagram::kNoColour;
    }
    if (found != CBaseDiagram::kNoColour) {
        return found == colour ? Cell::Own : Cell::Foreign;
    }
    // The board's own stones answer first. Trial stones are looked up by point only, without their
    // stored colour, so nested tests have to keep to one colour.
    return m_mapTrial.Contains(point.GetIndex()) ? Cell::Own : Cell::Free;
}

bool CGobangRule::CompletesFive(const LineShape& shape, const CBasePoint& point, CModelBoard* board) {
    CTrialStone trial(m_mapTrial, point, shape.m_nColour);
    LineShape rescan = MakeShape(shape.m_nDirection, 5, shape.m_nGapSide);
    ScanLine(point, shape.m_nColour, board, &rescan);
    return IsFive(rescan, board);
}

// This is the second of three nested levels: IsForbidden's stone, this one, and the one IsOpenFour
// adds through CompletesFive fill the store. A further level would make Put throw.
bool CGobangRule::CompletesOpenFour(const LineShape& shape, const CBasePoint& point, CModelBoard* board) {
    CTrialStone trial(m_mapTrial, point, shape.m_nColour);
    LineShape rescan = MakeShape(shape.m_nDirection, 4, shape.m_nGapSide);
    ScanLine(point, shape.m_nColour, board, &rescan);
    return IsOpenFour(rescan, board);
}
