// A game's position, the record of every move by step, and the per-step history that takes moves
// back. The diagram owns every piece it makes; the maps only refer to them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "model/BasePiece.h"
#include "model/BasePoint.h"
#include "model/DiagramMove.h"
#include "model/ModelBoard.h"
#include "net/wire/MoveRecord.h"
#include "platform/base/ArchiveFwd.h"

class CBaseDiagram {
public:
    using PieceMap = std::map<PointIndex, CBasePiece*>;

    // The points the colour grid mirrors: layer 0 of the 15 x 15 board.
    static constexpr int kGridSize = 15;
    // A colour no piece has (colours are shorts).
    static constexpr int kNoColour = -0x10000;
    // Point (x, y) at x * kGridSize + y.
    using ColourGrid = std::array<int, kGridSize * kGridSize>;

    CBaseDiagram() = default;
    CBaseDiagram(const CBaseDiagram&) = delete;
    CBaseDiagram& operator=(const CBaseDiagram&) = delete;
    virtual ~CBaseDiagram();

    virtual void DoMove(short round, short side, CBasePoint* from, CBasePoint* to, CModelBoard* board);
    virtual void DoMoveRecord(const MoveRecord* move, CModelBoard* board);
    virtual void SelectStep(int step);
    // Null, and nothing changes, when the game's factory makes no such piece.
    virtual CBasePiece* CreatePiece(CBasePoint* point, int kind, int colour, int flag);
    // Takes the piece over and puts it on the point.
    virtual void PutPiece(CBasePoint point, CBasePiece* piece);
    // 0 when a point is empty or the pieces are equal opponents, 1 when a's is stronger, else -1.
    virtual int ComparePieces(CBasePoint* a, CBasePoint* b);
    virtual bool IsOpponentAt(CBasePoint* a, CBasePoint* b);
    // Empties the position and the piece histories; the move record and the round stay.
    virtual void Clear();
    virtual void OnMoveDone(short round, short side, CBasePoint* point, CModelBoard* board, int);
    // A new game: no piece, no record, round 1.
    virtual void Reset();
    virtual void Serialize(CArchive& ar);

    CBasePiece* GetPiece(CBasePoint* point);
    // The colour of the piece on (x, y) of layer 0, kNoColour when none; x and y within the grid.
    int GetColourAt(int x, int y) const { return m_arrColour[x * kGridSize + y]; }
    bool HasPiece(CBasePoint* point, CBasePiece* out);

    // Puts a piece on to (a point that holds one keeps it); with record false a take-back does not
    // see it.
    void AddPiece(short round, short side, CBasePoint* from, CBasePoint* to, bool record);
    void RemovePiece(short round, short side, CBasePoint* point, bool record);
    void RecordMove(const MoveRecord* move);
    void RecordMoveFromTo(short round, short side, CBasePoint* from, CBasePoint* to);
    // Undoes the last rounds (each one step per seat); the board's cross points end up holding the
    // points of the earliest step undone. Does nothing before round 5, or unless 0 < rounds < round.
    void TakeBack(short rounds, int, int, CModelBoard* board);

    short GetRound() const { return m_nRound; }
    void SetRound(short round) { m_nRound = round; }
    void IncRound() { ++m_nRound; }
    // Forgets the move recorded under the step.
    void SetStep(short key);

    // Pieces put on and taken off the board, by step and point.
    std::map<int, PieceMap> m_mapAddPiece;
    std::map<int, PieceMap> m_mapDeletePiece;
    // Every piece the diagram made or was given.
    std::vector<std::unique_ptr<CBasePiece>> m_vecPiece;
    // The step of the last recorded move.
    int m_nLastStep = -1;
    short m_nRound = 1;
    // The position: at most one piece per point.
    PieceMap m_mapPiece;
    // The colours of m_mapPiece's pieces on the grid's points, kept with it, for readers that go
    // through many points (the rule).
    ColourGrid m_arrColour = EmptyGrid();
    std::map<int, DiagramMove> m_mapMove;

private:
    void Keep(CBasePiece* piece);
    // A point that holds a piece keeps it.
    void Place(PointIndex index, CBasePiece* piece);
    void Erase(PointIndex index);
    void Mirror(PointIndex index, int colour);
    static ColourGrid EmptyGrid();
    // The stones of a move by two points, as the piece state says.
    void ApplyPoints(short round, short side, CBasePoint* from, CBasePoint* to, CModelBoard* board);
};
