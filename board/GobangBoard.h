// The Gobang playing board: the 15 x 15 grid with its star points and labels (the table's
// background picture already shows them; the study board draws them), the bounds, and a paint that
// builds the whole window off screen and copies it in one transfer, so it never flickers.
#pragma once

#include <utility>
#include <vector>

#include "board/BaseBoard.h"
#include "platform/mfc/Bitmap.h"

class CGobangBoard : public CBaseBoard {
public:
    void DrawGrid(CDC* pDC) override;
    // Only once a start seat is known.
    void DrawLabels(CDC* pDC) override;
    // Any layer.
    BOOL IsValidPoint(CBasePoint point) override;
    // The Gobang board is never turned for the viewer.
    CBasePoint ViewTransform(short, short, CBasePoint point) override { return point; }
    void SetOfferedPair(PointIndex from, PointIndex to) override;

    // The background under the board, the stones and the marks, built off screen and copied to the
    // DC at (0, 0), as far as the DC's clip box reaches. The off-screen bitmaps are kept for the next
    // paint while the size stays.
    void PaintBuffered(CDC* pDC);

    // -1 until a pair is offered, so that no point matches.
    PointIndex m_nOfferedFrom = -1;
    PointIndex m_nOfferedTo = -1;

protected:
    void OnPaint() override;
    // Only stones that came, the marks and the crosses before and after, when no stone went or
    // changed colour; anything else repaints the whole board.
    void RepaintChanges(const Shown& before) override;
    // Tests the intersection under the mouse: the valid flag, the cursor and the cross.
    void OnMouseMove(UINT flags, CPoint point) override;
    // A click on a valid intersection sends the move and locks the board; the fifth move takes two.
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    // The intersection under the pixel; off the board when outside it.
    CBasePoint PointAt(CPoint pixel);
    // The side of the move being built: mine, or in review mode the side of the seat to move.
    static short MoverOrder();
    // Both clicks of the fifth move are to be made now.
    static bool InFifthMove();
    // Whether the side of the move being built offers the fifth-move pair, rather than chooses.
    static bool Offers();
    void ShowCross(CBasePoint point);
    // Builds, judges and sends the move from m_ptMoveFrom to m_ptMoveTo; locks the board once sent.
    void SendMove();

    // Brings the stone layer up to the diagram: stones that came and touch no other are laid on it
    // as they are, anything else lays the background and every stone afresh (a whole board of them
    // is most of a paint, and the marks' blink repaints twice a second).
    void LayStones();

    // The bitmaps outlive the DCs they are selected into.
    CBitmap m_bmBuffer;
    CDC m_dcBuffer;
    CSize m_szBuffer;
    // The background under the board with the stones on it.
    CBitmap m_bmStones;
    CDC m_dcStones;
    // What the layer was laid with: the stones' colours by point, the background picture and its
    // part, the stones' pictures and where the grid lies.
    struct Laid {
        // (point, colour) in the diagram's order of points.
        std::vector<std::pair<PointIndex, short>> stones;
        HBITMAP background = nullptr;
        CRect part;
        const void* pictures = nullptr;
        CPoint first;
        CPoint last;
        // The same ground, pictures and geometry.
        bool SameGround(const Laid& other) const {
            return background == other.background && part == other.part && pictures == other.pictures &&
                   first == other.first && last == other.last;
        }
    };
    Laid m_laid;
};

// The 15 x 15 lines and the five star points in the grid's pen; the study board draws it too.
void DrawGobangGrid(CBaseBoard* board, CDC* pDC);
