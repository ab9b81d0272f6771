// A Gobang board on the headless screen with the project's skin of one screen width, its image
// sets loaded as the board adapter loads them, an empty shared diagram and the game's parameters,
// all put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/GameStyle.h"
#include "app/SkinManager.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangBoard.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/base/Clock.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/PlayerManager.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/WindowTest.h"

// The board counts its paints.
class CCountingBoard : public CGobangBoard {
public:
    int nPaints = 0;

protected:
    void OnPaint() override {
        ++nPaints;
        CGobangBoard::OnPaint();
    }
};

class BoardFixture : public WindowTest {
protected:
    // The skin of that screen width, loaded again for this test.
    void LoadSkinOf(int screenWidth) {
        SetScreenSize(screenWidth, screenWidth == 1024 ? 768 : 600);
        CSkinManager::GetInstance()->LoadSkin();
    }

    void SetUp() override {
        WindowTest::SetUp();
        m_saved = Saved{CSingletonGameParas::m_nGameType, CSingletonGameParas::m_nGameState,
                        CSingletonGameParas::m_nReviewMode, CSingletonGameParas::m_nFirstSeat};
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        LoadSkinOf(1024);
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CSingletonGameParas::m_nReviewMode = 0;
        CSingletonGameParas::m_nFirstSeat = 0;
        CGameStyle::DestroyInstance();
        LoadImageSets();
        Diagram()->Reset();
    }

    void TearDown() override {
        if (board.GetSafeHwnd() != nullptr) {
            board.DestroyWindow();
        }
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        Diagram()->Reset();
        CGameStyle::DestroyInstance();
        CPlayerManager::DestroyInstance();
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        CSingletonGameParas::m_nGameState = m_saved.state;
        CSingletonGameParas::m_nReviewMode = m_saved.review;
        CSingletonGameParas::m_nFirstSeat = m_saved.firstSeat;
        SetModuleFileNameOverride(nullptr);
        WindowTest::TearDown();
        SetScreenSize(1024, 768);
    }

    // As the board adapter loads them, with the stone size of the skin.
    static void LoadImageSets() {
        CGameStyle* style = CGameStyle::GetInstance();
        style->GetBoardShowElements()->LoadBitmaps(AfxGetResourceHandle());
        if (CGobangPieceShowElements* stones = style->GetPieceShowElements()) {
            stones->LoadPieceImages();
            stones->LoadPieceNames();
            const CSize size = CSkinManager::GetInstance()->m_szPieceSize;
            stones->m_nPieceWidth = static_cast<short>(size.cx);
            stones->m_nPieceHeight = static_cast<short>(size.cy);
        }
    }

    // The geometry the skin gives the board.
    void UseSkinGeometry() {
        const CSkinManager* skin = CSkinManager::GetInstance();
        const CSize cell = skin->m_szPieceIntervalSize;
        const CPoint offset = skin->m_ptChessOffset;
        board.SetBoardSize(2 * (7 * cell.cx + offset.x), 2 * (7 * cell.cy + offset.y));
        board.SetOffset(offset.x, offset.y);
        board.SetCellSize(cell.cx, cell.cy);
    }

    // The geometry before any layout.
    void UseDefaultGeometry() {
        board.SetBoardSize(476, 476);
        board.SetOffset(28, 28);
        board.SetCellSize(30, 30);
    }

    // A top-level board window at the screen's corner, painted.
    void ShowBoard() {
        const CSize size = board.GetBoardSize();
        ASSERT_TRUE(board.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy),
                                   nullptr, 0));
        Pump();
    }

    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }

    // A stone on the shared diagram.
    static void PutStone(short x, short y, short colour, short layer = 0) {
        CBasePoint point(x, y, layer);
        Diagram()->PutPiece(point, new CBasePiece(1, colour, 1));
    }

    CWinApp app{"Tarvik"};
    CMessageBoxQueue boxes;
    CCountingBoard board;

private:
    struct Saved {
        short gameType, state, review, firstSeat;
    };
    Saved m_saved{};
};
