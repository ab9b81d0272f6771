// The playing board's window, apart from what depends on the game: the geometry and the mapping
// between pixels and points, the marked and crossed points, the drawing pipeline the study board
// uses, and the blinking of the marks. The position drawn is the shared diagram of the game type.
// The geometry is set by the hosting adapter, before the window exists and at each layout.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/BasePiece.h"
#include "model/BasePoint.h"
#include "model/ModelBoard.h"
#include "platform/base/Geometry.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/Wnd.h"

struct MessageHeader;
struct MoveRecord;
class CDialogManual;

// Blinks the marks of the last move after every applied move.
inline constexpr UINT_PTR BLINK_TIMER = 100;
inline constexpr UINT BLINK_PERIOD = 500;

class CBaseBoard : public CWnd, public CModelBoard {
public:
    CBaseBoard();
    ~CBaseBoard() override;

    void SetOrigin(int x, int y) { m_ptOrigin = CPoint(x, y); }
    void SetBoardSize(int cx, int cy) { m_szBoard = CSize(cx, cy); }
    void SetOffset(int x, int y) { m_ptOffset = CPoint(x, y); }
    void SetCellSize(int cx, int cy) { m_szCell = CSize(cx, cy); }
    void SetRowCount(short n) { m_nRowCount = n; }
    void SetColumnCount(short n) { m_nColumnCount = n; }
    void SetSkewX(short n) { m_nSkewX = n; }
    void SetSkewY(short n) { m_nSkewY = n; }
    void SetPairStarted(BOOL started) { m_bPairStarted = started ? 1 : 0; }
    // The window size.
    CSize GetBoardSize() const { return m_szBoard; }

    // Locked from a sent move until the next move message, the game start or a recovery message.
    void SetLocked(BOOL locked) { m_bLocked = locked ? 1 : 0; }
    BOOL IsLocked() const { return m_bLocked; }
    // The intersection last tested by the mouse may be played.
    void SetValidFlag(BOOL valid) { m_bValidFlag = valid ? 1 : 0; }
    BOOL GetValidFlag() const { return m_bValidFlag; }
    // Off, the arrow cursor comes back.
    void SetDragging(BOOL dragging);
    // Whether the rule lets a stone of the side to play from this window onto the point: mine, or
    // in review mode the side of the seat to move.
    virtual BOOL CanPlace(CBasePoint* point);

    // A line of the grid's pen between two points, in window pixels.
    void DrawLine(CDC* pDC, CBasePoint from, CBasePoint to);
    // A new record-study window at each call; the board keeps the last one until it closes.
    void OpenManual();

    // A piece of my play order stands on the point.
    virtual BOOL IsMyPiece(CBasePoint* point);
    // The whole pipeline, background to the last marks; without a DC a message box and nothing else.
    virtual void Draw(CDC* pDC);
    virtual void DrawGrid(CDC*) {}
    // The board tile laid over the window and framed by its edges and corners.
    virtual void DrawBackground(CDC* pDC);
    virtual void DrawPieces(CDC* pDC);
    // One stone of the diagram's, and where it covers the window.
    void DrawPiece(CDC* pDC, PointIndex index, const CBasePiece& piece);
    CRect PieceRect(PointIndex index, const CBasePiece& piece);
    virtual void DrawBeforePieces(CDC*) {}
    // The mark frames (none while the blink phase is set), then the red crosses.
    virtual void DrawMarks(CDC* pDC);
    virtual void DrawAfterMarks(CDC*) {}
    virtual void DrawLabels(CDC*) {}
    BOOL IsValidPoint(CBasePoint point) override = 0;
    virtual CPoint BoardToScreen(CBasePoint point);
    // The nearest intersection, possibly off the board; (-1, -1) for a mapping that cannot be
    // inverted.
    virtual CBasePoint ScreenToBoard(int x, int y);
    // The point as the viewer of that play order sees it.
    virtual CBasePoint ViewTransform(short firstSeat, short viewOrder, CBasePoint point) = 0;
    // A new game: no marks, crosses, blinking or move count.
    virtual void ResetBoard();
    BOOL GetPieceAt(CBasePoint point, CBasePiece* out) override;
    // The diagram's piece on the point; null off the board.
    virtual CBasePiece* FindPiece(CBasePoint point);
    // A game message as the frame distributes it: the header in host order, the body as received.
    // Types the board does not handle, a null header and a body too short for its record are
    // ignored; the body is read from copies and never changed.
    virtual void ProcessGameMessage(const MessageHeader* header, const void* body);
    // Puts the move (host order, its side a colour) on the shared diagram; a move that ends the
    // game marks its line and reports the mover's win. 0 when applied; -1, applying nothing, when
    // its from or to point is off the board.
    short ApplyMove(const MoveRecord* move);
    // m_vecMarkPoints holds the line of five or more through the move's to point, that point
    // first; without one, the run of the last direction tried.
    void FindWinningLine(const MoveRecord* move);
    // The last steps of the shared diagram undone, then a repaint.
    void TakeBack(short steps, short counter, short seat);

    std::vector<PointIndex> m_vecMarkPoints;
    CBasePoint m_ptMoveTo;
    // No intersection tested yet: the first one the mouse finds is tested, (0, 0) too.
    CBasePoint m_ptMoveFrom = PointFromIndex(-1);
    BYTE m_bPairStarted = 0;
    BYTE m_bValidFlag = 0;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hCrossCursor = nullptr;
    // The study board's labels.
    CFont m_fontLabel;
    BYTE m_bDragging = 0;
    short m_nResultSeat = 0;
    short m_nResultReason = 0;
    BYTE m_bLocked = 0;
    // The last record-study window opened, null once it has closed.
    CDialogManual* m_pManualDlg = nullptr;
    // While set, the mark frames are not drawn.
    BYTE m_bBlinkPhase = 0;
    short m_nMoveCount = 0;

protected:
    // What a move may change in the board's picture: the stones' colours by point, the marks and
    // the crosses.
    struct Shown {
        // (point, colour) in the diagram's order of points.
        std::vector<std::pair<PointIndex, short>> stones;
        std::vector<PointIndex> marks;
        std::vector<PointIndex> crosses;
    };
    Shown Showing();
    // After a move: repaints what may differ from before; here the whole board.
    virtual void RepaintChanges(const Shown& before);
    // Where a mark frame or a cross on the point may draw.
    CRect MarkRect(PointIndex index);

    // Every tick inverts the blink phase and repaints; outside a running game the timer ends too.
    void OnTimer(UINT_PTR id) override;
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CSize m_szBoard;
    CSize m_szCell;
    short m_nSkewX = 0;
    short m_nSkewY = 0;
    short m_nColumnCount = 15;
    short m_nRowCount = 15;
    CPoint m_ptOffset;
    CPoint m_ptOrigin;

private:
    // A marked or crossed point as the viewer sees it; the review mode shows it as it stands.
    CBasePoint MarkPoint(PointIndex index);
    void Repaint();

    // The handlers of ProcessGameMessage, each with the announced length and the shared body.
    void OnNewRound();
    void OnGameStart(std::int32_t length, const void* body);
    void OnSwapRequest(std::int32_t length, const void* body);
    void OnSwapAnswer(std::int32_t length, const void* body);
    void OnResumeRequest(std::int32_t length, const void* body);
    void OnResumeAnswer(std::int32_t length, const void* body);
    void OnMove(std::int32_t length, const void* body);
    void OnTakeBackRequest(std::int32_t length, const void* body);
    void OnTakeBackAnswer(std::int32_t length, const void* body);
    void OnDrawRequest(std::int32_t length, const void* body);
    void OnDrawAnswer(std::int32_t length, const void* body);
    void OnSealAnswer(std::int32_t length, const void* body);
    void OnGameResult(std::int32_t length, const void* body);
    void OnLossNotice(std::int32_t length, const void* body);
    void OnTimeOver(std::int32_t length, const void* body);
    void OnGameScore(std::int32_t length, const void* body);
    void OnRecoverGame(std::int32_t length, const void* body);
    void OnRecoverMoves(std::int32_t length, const void* body);
    // The notices of the opening procedures after the opponent's move.
    void ShowOpeningHints(short myOrder);
    // The win of the move's mover, reported from my seat.
    void ReportWin(const MoveRecord& move);
};
