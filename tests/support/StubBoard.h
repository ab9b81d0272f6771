// A 15 x 15 board that answers from a diagram, as the boards do; the playing variant also keeps the
// pair offered at the fifth move.
#pragma once

#include "model/BaseDiagram.h"
#include "model/ModelBoard.h"

class CStubBoard : public CModelBoard {
public:
    explicit CStubBoard(CBaseDiagram* diagram) : m_pDiagram(diagram) {}

    BOOL IsValidPoint(CBasePoint point) override {
        return point.GetX() >= 0 && point.GetX() < 15 && point.GetY() >= 0 && point.GetY() < 15;
    }
    BOOL GetPieceAt(CBasePoint point, CBasePiece* out) override {
        return IsValidPoint(point) && m_pDiagram->HasPiece(&point, out);
    }
    const CBaseDiagram* GetDiagram() override { return m_pDiagram; }

private:
    CBaseDiagram* m_pDiagram;
};

class CStubPlayingBoard : public CStubBoard {
public:
    using CStubBoard::CStubBoard;

    void SetOfferedPair(PointIndex from, PointIndex to) override {
        m_nOfferedFrom = from;
        m_nOfferedTo = to;
    }

    PointIndex m_nOfferedFrom = -1;
    PointIndex m_nOfferedTo = -1;
};
