// The board of the record-study window: a position of its own, in a diagram of its own, on which
// both sides play. A move is applied here at once and reported to the window; nothing reaches the
// server or the game's diagram. The board is never registered for the game's messages.
#pragma once

#include <memory>
#include <vector>

#include "board/BaseBoard.h"
#include "model/BaseDiagram.h"

class CDialogManual;

class CBaseBoardStudy : public CBaseBoard {
public:
    struct SeatEntry {
        short m_nSeat;
        short m_nOrder;
    };

    CBaseBoardStudy();
    ~CBaseBoardStudy() override;

    // The piece on the point has the colour of the seat to move.
    BOOL IsMyPiece(CBasePoint* point) override;
    // The own diagram's stones from the stone bitmaps, centred on their points.
    void DrawPieces(CDC* pDC) override;
    // Mark and cross points as square outlines of the stone size, whatever the blink phase.
    void DrawMarks(CDC* pDC) override;
    short GetFirstSeat() const { return m_nFirstSeat; }
    // The rule's answer for the seat to move: the point is free.
    BOOL CanPlace(CBasePoint* point) override;
    // Unlike the playing board's, the marks, crosses, move count and blinking stay.
    void ResetBoard() override;
    // Asked of the own diagram, with no bounds test.
    BOOL GetPieceAt(CBasePoint point, CBasePiece* out) override;
    CBasePiece* FindPiece(CBasePoint point) override;
    // A MSG_MOVE with a host-order move record, applied and reported to the window.
    void ProcessGameMessage(const MessageHeader* header, const void* body) override;

    CBaseDiagram* GetDiagram() override { return m_pDiagram.get(); }
    // -1, changing nothing, when the from point is off the board.
    virtual short ApplyStudyMove(const MoveRecord* move);

    // The board takes the diagram over and frees the one it replaces.
    void SetDiagram(CBaseDiagram* diagram);
    // The next seat moves; without seats the turn stays.
    void NextTurn();
    // -1 for a seat the table does not hold.
    short GetSeatOrder(short seat) const;
    // The start seat and the colours move on by one seat; the next seat moves.
    void RotateSeats();
    void TakeBack(short rounds, int, int);

    void SetStoneSize(int cx, int cy) { m_szStone = CSize(cx, cy); }

    std::unique_ptr<CBaseDiagram> m_pDiagram;
    short m_nStartSeat = -1;
    // The seat whose side plays the next stone.
    short m_nTurnSeat = -1;
    short m_nFirstSeat = 0;
    short m_nMySeat = -1;
    short m_nMyOrder = -1;
    short m_nSeatNum = 0;
    // My seat first, then the seats after it, at most one entry per seat.
    std::vector<SeatEntry> m_vecSeats;
    // The window told of every applied move; null while a line is replayed.
    CDialogManual* m_pStudyDlg = nullptr;

protected:
    CSize m_szStone;
};
