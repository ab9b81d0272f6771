/*
 * Resets the shared game state, loads the pictures and gives the playing board a default geometry,
 * which each layout replaces with the skin's. InitGameBoard has to run first, because it fetches
 * the board that LayoutComponent works on; without one a layout does nothing.
 */
#include "board/GobangBoardImp.h"

#include "app/GameStyle.h"
#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangPieceShowElements.h"
#include "board/SingletonBoardFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/mfc/WinApp.h"

namespace {

// Fourteen intervals between the first and the last line, and the offset on both sides.
int BoardExtent(int interval, int offset) {
    // An interval of 30 and an offset of 28 give 2 * (210 + 28) = 476, the size InitGameBoard
    // starts with.
    return 2 * (7 * interval + offset);
}

}  // namespace

void CGobangBoardImp::InitGameBoard() {
    CSingletonGameParas::m_nPieceState = PIECESTATE_ADD;
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    CSingletonGameParas::m_nFirstSeat = 0;
    m_pBoard = CSingletonBoardFactory::GetInstance();

    CGameStyle* style = CGameStyle::GetInstance();
    style->GetBoardShowElements()->LoadBitmaps(AfxGetResourceHandle());
    // A style made under another game type has no stones.
    if (CGobangPieceShowElements* stones = style->GetPieceShowElements()) {
        stones->LoadPieceImages();
        stones->LoadPieceNames();
        stones->m_nPieceWidth = 25;
        stones->m_nPieceHeight = 25;
    }

    // The state reset and the loading above take place even when there is no board.
    if (m_pBoard == nullptr) {
        return;
    }
    m_pBoard->SetOrigin(0, 0);
    m_pBoard->SetBoardSize(476, 476);
    m_pBoard->SetOffset(28, 28);
    m_pBoard->SetCellSize(30, 30);
    m_pBoard->SetRowCount(15);
    m_pBoard->SetColumnCount(15);
    m_pBoard->SetSkewX(0);
    m_pBoard->SetSkewY(0);
    m_pBoard->ResetBoard();
    m_pBoard->SetPairStarted(FALSE);
}

// The width and height granted are ignored: the skin's interval and offset fix the size, so that
// the grid matches its picture.
void CGobangBoardImp::LayoutComponent(int x, int y, int, int) {
    if (m_pBoard == nullptr) {
        return;
    }
    const CSkinManager* skin = CSkinManager::GetInstance();
    const CSize stone = skin->m_szPieceSize;
    const CSize interval = skin->m_szPieceIntervalSize;
    const CPoint offset = skin->m_ptChessOffset;
    // The stone size is a property of the picture set, not of the board, and has to change along
    // with the cells.
    if (CGobangPieceShowElements* stones = CGameStyle::GetInstance()->GetPieceShowElements()) {
        stones->m_nPieceWidth = static_cast<short>(stone.cx);
        stones->m_nPieceHeight = static_cast<short>(stone.cy);
    }
    const int cx = BoardExtent(interval.cx, offset.x);
    const int cy = BoardExtent(interval.cy, offset.y);
    m_pBoard->SetOrigin(0, 0);
    m_pBoard->SetBoardSize(cx, cy);
    m_pBoard->SetOffset(offset.x, offset.y);
    m_pBoard->SetCellSize(interval.cx, interval.cy);
    m_pBoard->SetRowCount(15);
    m_pBoard->SetColumnCount(15);
    m_pBoard->SetSkewX(0);
    m_pBoard->SetSkewY(0);
    // The geometry above is stored even before the window exists; only moving and sizing need a
    // window.
    if (m_pBoard->GetSafeHwnd() != nullptr) {
        m_pBoard->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
    }
}
