// The record-study window over a full 225-move game with the 1024 skin: selecting the last move
// (the study board reset, the whole line replayed, the board repainted) against one repaint of the
// full study board alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameStyle.h"
#include "app/SkinManager.h"
#include "board/ChnChessBoardShowElements.h"
#include "board/GobangBoard.h"
#include "board/GobangPieceShowElements.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/PlayerManager.h"
#include "ui/DialogManual.h"

namespace {

// Puts the shared singletons into the state of a two-player game, fills the game's diagram and
// opens the record window on it. The destructor clears that state again, so two of these must not
// be alive at once.
class Study {
public:
    Study() {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        SetScreenSize(1024, 768);
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nPieceState = PIECESTATE_ADD;
        CSkinManager::GetInstance();
        CGameStyle* style = CGameStyle::GetInstance();
        style->GetBoardShowElements()->LoadBitmaps(AfxGetResourceHandle());
        style->GetPieceShowElements()->LoadPieceImages();
        style->GetPieceShowElements()->LoadPieceNames();

        CPlayerManager* players = CPlayerManager::GetInstance();
        for (short seat = 0; seat < 2; ++seat) {
            auto player = std::make_unique<PlayerInfo>();
            // Seat 0 gets id 1 and seat 1 gets id 2, so SetMyId(1) below makes the player at seat
            // 0 the local one.
            player->id = static_cast<std::uint32_t>(seat + 1);
            player->seatno = seat;
            player->status = PERSONSTATUS_SEATED;
            players->InsertPlayer(std::move(player), true);
        }
        players->SetMyId(1);
        players->SetStartSeat(0);
        players->AssignPlayOrder(0);

        // Every point taken, in a walk by 7 that visits each once.
        CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
        diagram->Reset();
        for (int i = 0; i < 225; ++i) {
            // 7 shares no factor with 225, so no point repeats before the walk is complete. Move
            // 33 gives 231 % 225 = 6, which is column 6 of row 0.
            const int n = i * 7 % 225;
            MoveRecord move;
            move.m_nType = MOVE_PLACE;
            move.m_nSide = static_cast<short>(i % 2);
            move.m_nKind = 1;
            move.m_nFrom = move.m_nTo =
                CBasePoint(static_cast<short>(n % 15), static_cast<short>(n / 15)).GetIndex();
            // Two moves make a round: moves 0 and 1 are in round 1, and move 224 is alone in round
            // 113.
            move.m_nRound = static_cast<short>(i / 2 + 1);
            diagram->DoMoveRecord(&move, &m_playing);
        }
        m_pDialog = new CDialogManual;
        m_pDialog->ShowModeless();
        m_hDialog = m_pDialog->GetSafeHwnd();
    }
    // The window goes first, while the diagram, the players and the style it was built on still
    // exist.
    ~Study() {
        ::DestroyWindow(m_hDialog);
        CSingletonDiagramFactory::GetInstance()->Reset();
        CPlayerManager::DestroyInstance();
        CGameStyle::DestroyInstance();
        SetModuleFileNameOverride(nullptr);
    }

    HTREEITEM First() const { return m_pDialog->m_treeRecord.GetRootItem(); }
    HTREEITEM Last() const {
        HTREEITEM item = First();
        while (HTREEITEM next = m_pDialog->m_treeRecord.GetNextVisibleItem(item)) {
            item = next;
        }
        return item;
    }
    void Select(HTREEITEM item) { m_pDialog->m_treeRecord.SelectItem(item); }
    // Invalidate only marks the area; UpdateWindow makes the paint happen before the call returns,
    // so its cost falls inside the measured step.
    void Paint() {
        CWnd* board = m_pDialog->m_studyImp.m_pBoard.get();
        board->Invalidate(FALSE);
        board->UpdateWindow();
    }
    size_t Stones() const { return m_pDialog->m_studyImp.m_pBoard->GetDiagram()->m_mapPiece.size(); }

private:
    CWinApp m_app{"Tarvik"};
    CGobangBoard m_playing;
    CDialogManual* m_pDialog = nullptr;
    HWND m_hDialog = nullptr;
};

void BM_SelectLastOf225Moves(benchmark::State& state) {
    Study study;
    const HTREEITEM first = study.First();
    const HTREEITEM last = study.Last();
    for (auto _ : state) {
        // Selecting the item that is already selected changes nothing, so the selection goes back
        // to the first move, untimed, before each measured jump.
        state.PauseTiming();
        study.Select(first);
        state.ResumeTiming();
        study.Select(last);
        study.Paint();
    }
    // All 225 points are taken, so any other count means the timing covered an incomplete replay.
    if (study.Stones() != 225) {
        state.SkipWithError("the line was not replayed whole");
    }
}
BENCHMARK(BM_SelectLastOf225Moves)->Unit(benchmark::kMicrosecond);

void BM_RepaintFullStudyBoard(benchmark::State& state) {
    Study study;
    // The replay happens once, before the loop, which leaves painting as the only measured work.
    study.Select(study.Last());
    for (auto _ : state) {
        study.Paint();
    }
}
BENCHMARK(BM_RepaintFullStudyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
