// The table window: a child of the main frame that shows the whole table on the skin's
// background. It makes and places the board and the table's panels, paints the two player panels
// (the opponent on top, the local player at the bottom) with names, head pictures, clocks, move
// counts and the turn marker, draws the caption and link buttons, turns clicks on its empty parts
// into dragging the main window, and follows the game through the messages the frame posts to it:
// the seats, colours, move counts and used times of both sides, the clock of the move in progress
// (CLOCK_TIMER) and the pulse of the turn marker (MARKER_TIMER).
#pragma once

#include <cstdint>
#include <memory>

#include "app/GdipImage.h"
#include "app/PictureEx.h"
#include "platform/base/Geometry.h"
#include "platform/controls/ChatActionLine.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/Wnd.h"
#include "show/ActionManager.h"
#include "show/AnimationImage.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "table/GameActionListion.h"
#include "table/TableSide.h"
#include "table/WebView.h"
#include "ui/BaseChatView.h"
#include "ui/BaseGameinfoView.h"

struct ActionRecord;
class CDC;
class CButtonBoardImp;
class CGobangBoardImp;
class CMainFrame;
class CMessageRev;

inline constexpr UINT_PTR CLOCK_TIMER = 1;
inline constexpr UINT_PTR MARKER_TIMER = 2;
inline constexpr UINT CLOCK_PERIOD = 1000;
inline constexpr UINT MARKER_PERIOD = 100;

// The link buttons of DoToolButton.
inline constexpr short TOOL_HALL = 1;
inline constexpr short TOOL_SET = 2;
inline constexpr short TOOL_EXIT = 3;
inline constexpr short TOOL_HELP = 4;

class CMainView : public CWnd {
public:
    CMainView();
    ~CMainView() override;

    // The chat panel's adapter; null before the panel exists.
    CZuqChatImp* GetChatView() {
        return m_chatView.GetSafeHwnd() != nullptr ? m_chatView.GetChatImp() : nullptr;
    }

    // The button bar's adapter; null before the view's window is made.
    CButtonBoardImp* GetButtonImp() { return m_pButtonImp.get(); }

    // 1 raises the lobby's window, 2 opens the options, 3 leaves the table, 4 opens the help page.
    void DoToolButton(short nButton);
    // The move counters and both sides' steps and used times start again.
    void ClearClocks();
    void CheckTimeout();

    // The countdown shown for the side to move: the full countdown while its running total stays
    // within the total time, what is left of total and countdown once the move passes the total,
    // the countdown less the move's seconds when the total was used before the move; never below 0.
    static int ShownCountdown(std::int16_t nUsedBefore, int nTotal, int nCountdown, int nElapsed);
    // Half the side of a turn marker w pixels wide: w div 2 when still, else pulsing with the counter
    // through ten steps between w/2 and about (w + w/3)/2.
    static int MarkerHalfSide(int w, int nCounter, bool bPulsing);
    // Where the side's turn marker goes and which colour image it shows; false when it gets none.
    bool GetMarker(bool bMine, CRect& square, bool& bColour1);

    // What the action listener asks of the view.
    // The rectangle for an animation over the user's panel: the panel grown to the avatar
    // manager's animation size about its centre, then kept inside the frame's top, left and bottom.
    CRect GetActionRect(std::int32_t nUserId);
    // The bottom show rectangle for the local side's user, the top one for any other id.
    CRect GetPanelRect(std::int32_t nUserId);
    // The action board for the user, below and right of the screen point for the opponent, above
    // it for anybody else.
    void ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId);
    // Sends a copy as MSG_MAGIC_ACTION, only in local replay or once the sequence is synchronised;
    // before that the action is dropped.
    void SendMagicAction(ActionRecord* pRecord);

    // GetActionRect's arithmetic in 16-bit sizes: grown about the panel's centre, then a negative
    // left or top is moved to 0 with the size kept, and a bottom past the frame's height moved up
    // to it; the right edge stays where it falls.
    static CRect CentreActionRect(const CRect& panel, const CSize& animation, int nFrameHeight);
    // The chat line about a received magic action, its link value still 0: who gave it to whom and
    // the action's name, the name and its brackets the link.
    static ChatActionLine MagicActionLine(const ActionRecord& record, const CString& strItemName, HWND hView);
    // Where ShowActionBoard opens the board for the user.
    CRect GetActionBoardRect(std::int32_t x, std::int32_t y, std::int32_t nUserId) const;

    TableSide m_sideOpponent;
    TableSide m_sideMe;
    // Moves of a game the server restored, moves seen in this game, and the seconds already spent on
    // the move in progress of a restored game.
    std::int32_t m_nResumeMoveCount = 0;
    std::int32_t m_nMoveCount = 0;
    std::int32_t m_nRecoverUsedTime = 0;
    std::int32_t m_nMarkerCounter = 0;
    bool m_bActionsAllowed = false;

    // The animated pictures of the bottom and top panels; tests hook their drawing threads.
    CPictureEx m_picBottom;
    CPictureEx m_picTop;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    // The adapters and panels go with the view's window.
    void OnNcDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;
    void OnTimer(UINT_PTR nId) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnGameMessage(CMessageRev* pRev);
    void OnMove(const void* pBody, std::int32_t nLength);
    void OnRecoverGame(const void* pBody, std::int32_t nLength);
    void OnTablePlayers(const void* pBody, std::int32_t nLength);
    void OnActionFailed(const void* pBody, std::int32_t nLength);
    // Plays the action, then writes its line into the chat, linked to the remembered record.
    void OnMagicAction(const void* pBody, std::int32_t nLength);

    // Colour 0 to the side of the seat that moves first.
    void AssignColours(std::int32_t nFirstSeat);
    void SwapColours();
    // Whether the side's seat is a seat of the table's two and has its player.
    static bool HasPanel(const TableSide& side);
    bool OpponentToMove() const;
    void RestartMarker();
    void Repaint() { Invalidate(TRUE); }

    // Texts whose rectangles miss rect, the part being painted, are left out.
    void DrawPlayerPanels(CDC* pDC, const CRect& rect);
    void DrawHeadPictures(CDC* pDC);
    void DrawMarkers(CDC* pDC);
    void DrawButtons(CDC* pDC);
    void DrawTitle(CDC* pDC);
    // Frame 0 normal, 1 hovered, 2 pressed, straight from the button's bitmap.
    static void DrawButton(CDC* pDC, HBITMAP bitmap, const CRect& rect, int nFrame);
    // The action button's picture, a strip of two frames: normal, hovered.
    void DrawActionButton(CDC* pDC, bool bHovered);
    // Redraws the caption and link buttons on the window, hovered or pressed where the point is.
    void DrawButtonStates(CPoint point, int nFrameOnPoint, bool bCloseFirst);
    bool OnAnyButton(CPoint point) const;

    // Skin rectangles in view coordinates.
    static CRect InView(const CRect& rect);
    CRect ClockArea(bool bMine) const;
    CRect ColourRect(bool bMine) const;

    CMainFrame* MainFrame() const;

    std::unique_ptr<CGameActionListion> m_pListener;
    // The players the avatar show and the magic actions deal with.
    std::unique_ptr<CBaseTool> m_pTool;
    std::unique_ptr<CAvactManager> m_pAvactManager;
    std::unique_ptr<CActionManager> m_pActionManager;
    std::unique_ptr<CGobangBoardImp> m_pBoardImp;
    std::unique_ptr<CButtonBoardImp> m_pButtonImp;
    CBaseChatView m_chatView;
    CBaseGameinfoView m_personView;
    CFont m_font;
    GdipImage m_imgColor0;
    GdipImage m_imgColor1;
    CRect m_rcHall;
    CRect m_rcSet;
    CRect m_rcHelp;
    CRect m_rcExit;
    CRect m_rcClose;
    CRect m_rcMin;
    CRect m_rcAction;
    // The action button's strip as last read, and the file it came from.
    CAnimationImage m_picAction;
    CString m_strActionPicture;
    // What the view is composed on before the copy to the window, kept from paint to paint (the
    // marker's pulse repaints ten times a second); the bitmap outlives the DC it is selected into.
    CBitmap m_bmCanvas;
    CDC m_dcCanvas;
    CSize m_szCanvas;
    // The advertisement strip.
    CWebView m_webView;
};
