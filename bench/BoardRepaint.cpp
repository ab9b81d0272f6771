// The playing board repainted with the 1024 skin (a memory DC stands in for the window): with 40
// stones, the last move framed and one cross, and with all 225 points taken, against the two copies
// of the board rectangle every repaint makes (the background slice in, the finished board out).
#include <benchmark/benchmark.h>

#include "app/GameStyle.h"
#include "app/SkinManager.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangBoard.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/ScreenMetrics.h"

namespace {

class Board {
public:
    explicit Board(int stones) {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        SetScreenSize(1024, 768);
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        m_skin = CSkinManager::GetInstance();
        CGameStyle* style = CGameStyle::GetInstance();
        style->GetBoardShowElements()->LoadBitmaps(AfxGetResourceHandle());
        CGobangPieceShowElements* images = style->GetPieceShowElements();
        images->LoadPieceImages();
        images->m_nPieceWidth = static_cast<short>(m_skin->m_szPieceSize.cx);
        images->m_nPieceHeight = static_cast<short>(m_skin->m_szPieceSize.cy);

        const CSize cell = m_skin->m_szPieceIntervalSize;
        const CPoint offset = m_skin->m_ptChessOffset;
        m_size = CSize(2 * (7 * cell.cx + offset.x), 2 * (7 * cell.cy + offset.y));
        m_board.SetBoardSize(m_size.cx, m_size.cy);
        m_board.SetOffset(offset.x, offset.y);
        m_board.SetCellSize(cell.cx, cell.cy);

        CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
        diagram->Reset();
        // Spread over the board: every 225th step of a walk by 7 visits each point once.
        PointIndex last = -1;
        for (int i = 0; i < stones; ++i) {
            const int n = i * 7 % 225;
            const CBasePoint point(static_cast<short>(n % 15), static_cast<short>(n / 15));
            diagram->PutPiece(point, new CBasePiece(1, static_cast<short>(i % 2), 1));
            last = point.GetIndex();
        }
        m_board.m_vecMarkPoints = {last};
        m_board.m_vecCrossPoints = {last};

        m_window.CreateCompatibleDC(nullptr);
        m_windowBitmap.CreateBitmap(m_size.cx, m_size.cy, 1, 32, nullptr);
        m_window.SelectObject(&m_windowBitmap);
    }
    ~Board() {
        CSingletonDiagramFactory::GetInstance()->Reset();
        CGameStyle::DestroyInstance();
        SetModuleFileNameOverride(nullptr);
    }

    void Repaint() { m_board.PaintBuffered(&m_window); }

    // The repaint's own copies, with the memory DC made once.
    void Copies() {
        if (m_memory.GetSafeHdc() == nullptr) {
            m_memory.CreateCompatibleDC(nullptr);
            m_memoryBitmap.CreateBitmap(m_size.cx, m_size.cy, 1, 32, nullptr);
            m_memory.SelectObject(&m_memoryBitmap);
            m_back.CreateCompatibleDC(nullptr);
            m_back.SelectObject(CBitmap::FromHandle(m_skin->m_hbmFrmBack));
        }
        const CRect& under = m_skin->m_rcChessBoardRect;
        m_memory.BitBlt(0, 0, under.Width(), under.Height(), &m_back, under.left, under.top, SRCCOPY);
        m_window.BitBlt(0, 0, m_size.cx, m_size.cy, &m_memory, 0, 0, SRCCOPY);
    }

private:
    CSkinManager* m_skin = nullptr;
    CGobangBoard m_board;
    CSize m_size;
    CDC m_window;
    CBitmap m_windowBitmap;
    CDC m_memory;
    CBitmap m_memoryBitmap;
    CDC m_back;
};

void BM_BoardRepaint(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        board.Repaint();
    }
}
BENCHMARK(BM_BoardRepaint)->Arg(0)->Arg(40)->Arg(225)->Unit(benchmark::kMicrosecond);

void BM_BoardRectangleCopies(benchmark::State& state) {
    Board board(0);
    for (auto _ : state) {
        board.Copies();
    }
}
BENCHMARK(BM_BoardRectangleCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
