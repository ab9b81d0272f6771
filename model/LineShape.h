// What a scan of one line through a point found: the run of own stones, the free points around it
// and the one gap it bridged.
#pragma once

#include "model/BasePoint.h"

struct LineShape {
    CBasePoint m_ptOrigin;
    // The farthest stones of the run forward and backward.
    CBasePoint m_ptEndA;
    CBasePoint m_ptEndB;
    CBasePoint m_ptFreeA;
    CBasePoint m_ptFreeB;
    // The single free point bridged inside the run.
    CBasePoint m_ptGap;
    // The length the scan is made for: 3, 4, 5 or 6.
    short m_nWanted = 0;
    // 0 along a row, 1 along a column, 2 and 3 the diagonals.
    short m_nDirection = 0;
    // Wanted 4 only: 0 bridges a gap only backward, 1 only forward.
    short m_nGapSide = 0;
    short m_nFreeCountA = 0;
    short m_nFreeCountB = 0;
    short m_nGapUsed = 0;
    // Stones of the run, the origin included.
    short m_nCount = 0;
    short m_nColour = 0;
};
