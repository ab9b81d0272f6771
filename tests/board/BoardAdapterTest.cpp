// The board adapter hosted as the table view hosts it, the board factory, and the teardown of the
// process's singletons.
#include <gtest/gtest.h>

#include <memory>

#include "board/GobangBoardImp.h"
#include "board/SingletonBoardFactory.h"
#include "net/CommunicationLayer.h"
#include "table/PlayerTimeControl.h"
#include "tests/board/BoardFixture.h"

namespace {

// Owns a visible host window and the adapters placed in it, on top of the skin, diagram and game
// parameters that BoardFixture prepares.
class BoardAdapter : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The board outlives a single test in its factory, so each test starts without one.
        CSingletonBoardFactory::DestroyInstance();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 738), nullptr, 0));
    }
    void TearDown() override {
        // The adapters go first, while their parent window still exists. The factory is emptied
        // after them, because asking it for the board once they are gone makes a new one.
        adapters.clear();
        CSingletonBoardFactory::DestroyInstance();
        host.DestroyWindow();
        BoardFixture::TearDown();
    }

    // As the host makes it: hidden, id 101, then the board through it.
    CGobangBoardImp* Host() {
        adapters.push_back(std::make_unique<CGobangBoardImp>());
        CGobangBoardImp* adapter = adapters.back().get();
        // Without WS_VISIBLE and with an empty rectangle the adapter takes no room in the host.
        // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(adapter->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                      CRect(0, 0, 0, 0), &host, IDC_BOARD_ADAPTER));
        return adapter;
    }

    static CRect RectInHost(HWND child) {
        CRect rc;
        GetWindowRect(child, &rc);
        return rc;  // the host sits at the screen's corner
    }

    // Declared before the adapters, so that members are destroyed with the adapters first and the
    // host after them.
    CWnd host;
    std::vector<std::unique_ptr<CGobangBoardImp>> adapters;
};

TEST_F(BoardAdapter, TheBoardIsAVisibleChildOfTheHostBesideTheHiddenAdapter) {
    // Set to other values beforehand, so that the checks after Host() show the adapter's creation
    // putting them back.
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nFirstSeat = 1;
    CSingletonGameParas::m_nPieceState = 0;
    CGobangBoardImp* adapter = Host();
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
    EXPECT_EQ(CSingletonGameParas::m_nFirstSeat, 0);
    EXPECT_EQ(CSingletonGameParas::m_nPieceState, PIECESTATE_ADD);
    ASSERT_NE(adapter->m_pBoard, nullptr);
    EXPECT_EQ(adapter->m_pBoard, CSingletonBoardFactory::GetInstance());
    // The board object comes with the adapter, its window only with CreateComponent.
    EXPECT_EQ(adapter->GetComponentWnd(), nullptr);

    // The geometry before any layout.
    EXPECT_EQ(adapter->m_pBoard->GetBoardSize(), CSize(476, 476));
    // With an offset of 28 and cells of 30 the last line lies at 28 + 14 * 30 = 448, and another
    // 28 beyond it makes the size of 476.
    EXPECT_EQ(adapter->m_pBoard->BoardToScreen(CBasePoint(0, 0)), CPoint(28, 28));
    EXPECT_EQ(adapter->m_pBoard->BoardToScreen(CBasePoint(14, 14)), CPoint(448, 448));
    EXPECT_EQ(CGameStyle::GetInstance()->GetPieceShowElements()->m_nPieceWidth, 25);
    EXPECT_EQ(CGameStyle::GetInstance()->GetPieceShowElements()->m_nPieceHeight, 25);

    ASSERT_TRUE(adapter->CreateComponent(&host, &host));
    const HWND board = adapter->GetComponentWnd();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board, adapter->m_pBoard->GetSafeHwnd());
    EXPECT_EQ(adapter->m_pParent, &host);
    EXPECT_EQ(adapter->m_pOwner, &host);
    EXPECT_EQ(GetParent(board), host.GetSafeHwnd());
    EXPECT_EQ(GetDlgCtrlID(board), static_cast<int>(IDC_BOARD));
    EXPECT_TRUE(IsWindowVisible(board));
    const DWORD style = static_cast<DWORD>(GetWindowLong(board, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(GetParent(adapter->GetSafeHwnd()), host.GetSafeHwnd());
    EXPECT_EQ(adapter->GetDlgCtrlID(), static_cast<int>(IDC_BOARD_ADAPTER));
    EXPECT_FALSE(adapter->IsWindowVisible());
}

// The size follows from the grid as 2 * (7 * interval + offset): an interval of 25 and an offset
// of (30, 25) give 2 * (175 + 30) = 410 by 2 * (175 + 25) = 400. One adapter goes through all the
// cases, so each layout also has to replace the geometry of the one before.
TEST_F(BoardAdapter, TheLayoutTakesTheSkinsGridAndIgnoresTheGrantedSize) {
    struct Case {
        const char* name;
        int screenWidth;  // 0: the values below in place of the skin's
        CSize interval;
        CPoint offset;
        CSize size;
    };
    const Case cases[] = {
        {"30 and 28", 0, {30, 30}, {28, 28}, {476, 476}},
        {"25 and 30,25", 0, {25, 25}, {30, 25}, {410, 400}},
        {"30,25 and 30,25", 0, {30, 25}, {30, 25}, {480, 400}},
        {"skin 1024", 1024, {}, {}, {544, 544}},
        {"skin 800", 800, {}, {}, {416, 416}},
    };
    CGobangBoardImp* adapter = Host();
    ASSERT_TRUE(adapter->CreateComponent(&host, &host));
    CSkinManager* skin = CSkinManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so that values overwritten by an earlier case do not carry
        // over.
        LoadSkinOf(c.screenWidth == 0 ? 1024 : c.screenWidth);
        if (c.screenWidth == 0) {
            skin->m_szPieceIntervalSize = c.interval;
            skin->m_ptChessOffset = c.offset;
            // The stones are 3 smaller than the cells, 27 for 30 and 22 for 25, so the check below
            // can tell the two sizes apart.
            skin->m_szPieceSize = CSize(c.interval.cx - 3, c.interval.cy - 3);
        }
        // Nothing, too little and too much room: only the position (239, 40) may have an effect.
        for (const CSize granted : {CSize(0, 0), CSize(100, 50), CSize(2000, 2000)}) {
            adapter->LayoutComponent(239, 40, granted.cx, granted.cy);
            EXPECT_EQ(RectInHost(adapter->GetComponentWnd()), CRect(CPoint(239, 40), c.size));
            EXPECT_EQ(adapter->m_pBoard->GetBoardSize(), c.size);
        }
        EXPECT_EQ(adapter->m_pBoard->BoardToScreen(CBasePoint(0, 0)), CPoint(skin->m_ptChessOffset));
        // One cell on from the offset in both directions; for the second case (30, 25) + (25, 25)
        // = (55, 50).
        EXPECT_EQ(adapter->m_pBoard->BoardToScreen(CBasePoint(1, 1)),
                  CPoint(skin->m_ptChessOffset) + skin->m_szPieceIntervalSize);
        const CGobangPieceShowElements* stones = CGameStyle::GetInstance()->GetPieceShowElements();
        EXPECT_EQ(CSize(stones->m_nPieceWidth, stones->m_nPieceHeight), skin->m_szPieceSize);
    }
}

TEST_F(BoardAdapter, ALayoutBeforeTheBoardWindowExistsMovesNothing) {
    CGobangBoardImp* adapter = Host();
    // A mark left on the board, which a reset would clear.
    adapter->m_pBoard->m_vecMarkPoints = {707};
    adapter->LayoutComponent(239, 40, 544, 544);
    // The geometry is stored even without a window to move. The 544 comes from the 1024 skin the
    // fixture loaded, not from the equal size granted.
    EXPECT_EQ(adapter->m_pBoard->GetBoardSize(), CSize(544, 544));
    EXPECT_EQ(adapter->GetComponentWnd(), nullptr);
    // A layout does not reset the board.
    EXPECT_EQ(adapter->m_pBoard->m_vecMarkPoints, std::vector<PointIndex>{707});
}

TEST_F(BoardAdapter, ASecondAdapterGetsTheSameBoardAndResetsTheGameParameters) {
    CGobangBoardImp* first = Host();
    ASSERT_TRUE(first->CreateComponent(&host, &host));
    // The mark, the state and the seat are what the second adapter's creation has to clear on the
    // shared board and parameters.
    first->m_pBoard->m_vecMarkPoints = {707};
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    CSingletonGameParas::m_nFirstSeat = 1;

    CGobangBoardImp* second = Host();
    EXPECT_EQ(second->m_pBoard, first->m_pBoard);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_IDLE);
    EXPECT_EQ(CSingletonGameParas::m_nFirstSeat, 0);
    EXPECT_TRUE(second->m_pBoard->m_vecMarkPoints.empty());
    // Loading the stones a second time leaves four bitmaps and does not add to them.
    EXPECT_EQ(CGameStyle::GetInstance()->GetPieceShowElements()->m_mapPieceBitmap.size(), 4u);

    // The board's window exists: a second creation changes nothing.
    const HWND board = first->GetComponentWnd();
    EXPECT_FALSE(second->CreateComponent(&host, &host));
    EXPECT_EQ(second->GetComponentWnd(), board);
    // Counts the host's direct children, so that a second board window would show even if both
    // adapters reported the first one's handle.
    int children = 0;
    for (HWND child = GetWindow(host.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ++children;
    }
    EXPECT_EQ(children, 3) << "two adapters and one board";
}

TEST_F(BoardAdapter, AnotherGameTypeGivesNoBoard) {
    // Set before Host(), since the board is chosen while the adapter is being created.
    // BoardFixture puts the type back.
    CSingletonGameParas::m_nGameType = 101;
    CGobangBoardImp* adapter = Host();
    EXPECT_EQ(adapter->m_pBoard, nullptr);
    EXPECT_EQ(CSingletonBoardFactory::GetInstance(), nullptr);
    EXPECT_FALSE(adapter->CreateComponent(&host, &host));
    // The parent is recorded even though the creation fails.
    EXPECT_EQ(adapter->m_pParent, &host);
    EXPECT_EQ(adapter->GetComponentWnd(), nullptr);
    // Has to return without a board to lay out.
    adapter->LayoutComponent(0, 0, 100, 100);
    // The adapter is the host's first child and has no sibling, so no board window was made.
    EXPECT_EQ(GetWindow(host.GetSafeHwnd(), GW_CHILD), adapter->GetSafeHwnd());
    EXPECT_EQ(GetWindow(adapter->GetSafeHwnd(), GW_HWNDNEXT), nullptr);
}

TEST_F(BoardAdapter, AStyleMadeUnderAnotherGameTypeLeavesTheBoardWithoutStones) {
    // The style settles on its stones when it is made. It is therefore made anew under the other
    // type, and the type is put back before the adapter asks for a board: a Gobang board then
    // meets a style without stones.
    CGameStyle::DestroyInstance();
    CSingletonGameParas::m_nGameType = 101;
    CGameStyle::GetInstance();
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    CGobangBoardImp* adapter = Host();
    ASSERT_NE(adapter->m_pBoard, nullptr);
    EXPECT_EQ(CGameStyle::GetInstance()->GetPieceShowElements(), nullptr);
    ASSERT_TRUE(adapter->CreateComponent(&host, &host));
    adapter->LayoutComponent(239, 40, 544, 544);
    // Runs the pending paint, which has to manage without the stones just as the layout did.
    Pump();
    EXPECT_EQ(adapter->m_pBoard->GetBoardSize(), CSize(544, 544));
}

TEST_F(BoardAdapter, TheLastAdapterToGoTearsDownTheSingletons) {
    CGobangBoardImp* first = Host();
    ASSERT_TRUE(first->CreateComponent(&host, &host));
    Host();
    // Each singleton is given something that a new instance would not have, so the checks below
    // can tell whether it was torn down.
    PutStone(7, 7, 0);
    CPlayerManager::GetInstance()->SetStartSeat(1);
    CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 0, 30, 1);
    // Kept apart from the adapter, which is destroyed before they are compared.
    CBaseBoard* board = first->m_pBoard;
    const HWND boardWindow = first->GetComponentWnd();

    // Another adapter still shows the board, the diagram and the players.
    adapters.erase(adapters.begin());
    EXPECT_EQ(CSingletonBoardFactory::GetInstance(), board);
    EXPECT_TRUE(IsWindow(boardWindow));
    EXPECT_EQ(Diagram()->m_mapPiece.size(), 1u);
    EXPECT_EQ(CPlayerManager::GetInstance()->GetStartSeat(), 1);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetTotalTime(), 600);
    EXPECT_NE(CGameStyle::GetInstance()->GetBoardShowElements()->GetBoardBitmap(), nullptr);

    adapters.clear();
    // The board's window goes with the last adapter although its parent, the host, is still open.
    EXPECT_FALSE(IsWindow(boardWindow));
    EXPECT_TRUE(Diagram()->m_mapPiece.empty());
    EXPECT_EQ(CPlayerManager::GetInstance()->GetStartSeat(), -1);
    EXPECT_EQ(CPlayerTimeControl::GetInstance()->GetTotalTime(), 0);
    EXPECT_EQ(CGameStyle::GetInstance()->GetBoardShowElements()->GetBoardBitmap(), nullptr);
    // Asking the factory again makes a new board. Its size and missing window are checked rather
    // than its address, as a new object may land where the old one was.
    EXPECT_EQ(CSingletonBoardFactory::GetInstance()->GetBoardSize(), CSize(0, 0));
    EXPECT_EQ(CSingletonBoardFactory::GetInstance()->GetSafeHwnd(), nullptr);
}

}  // namespace
