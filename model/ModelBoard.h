// What the diagram and the rule ask of a board window. The board classes implement it, so the model
// never knows a window.
#pragma once

#include <vector>

#include "model/BasePiece.h"
#include "model/BasePoint.h"
#include "platform/base/WinTypes.h"

class CBaseDiagram;

class CModelBoard {
public:
    virtual ~CModelBoard();

    virtual BOOL IsValidPoint(CBasePoint point) = 0;
    // Whether a piece stands on the point; its kind, colour and flag go to out when out is given.
    virtual BOOL GetPieceAt(CBasePoint point, CBasePiece* out) = 0;
    // The pair offered at the fifth move; only the playing board keeps it.
    virtual void SetOfferedPair(PointIndex /*from*/, PointIndex /*to*/) {}
    // The diagram GetPieceAt answers from on the 15 x 15 points IsValidPoint accepts, for readers
    // that go through many points (the rule reads its colour grid); null, and they ask point by
    // point, when the board does not say.
    virtual const CBaseDiagram* GetDiagram() { return nullptr; }

    // Points drawn with a red cross; a take-back leaves the points it changed here.
    std::vector<PointIndex> m_vecCrossPoints;
};
