// One move as the diagram records it, and the key of a move within a game.
#pragma once

#include "model/BasePoint.h"
#include "model/SingletonGameParas.h"

struct DiagramMove {
    // A MOVE_ type of the move record.
    short m_nType = 0;
    PointIndex m_nFrom = -1;
    PointIndex m_nTo = -1;
    short m_nSide = 0;
    short m_nKind = 0;
    short m_nRound = 0;
    short m_nUsedTime = 0;
};

// round * seats + side: with two seats, White's move of round 3 is step 7.
inline int StepKey(short round, short side) {
    return round * CSingletonGameParas::m_nSeatNum + side;
}
