// A 225-move record replayed on the playing board of the table's view, headless: the agreed resume
// posts every move to the table's windows and the loop runs until it is idle (each move handled as
// a received one, then the board painted), against applying the same moves to the diagram with the
// win test alone and painting the board once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonRuleFactory.h"
#include "net/MainFrame.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PacketBuffer.h"
#include "platform/mfc/WinApp.h"
#include "platform/net/GameSocketControl.h"
#include "platform/wm/ScreenMetrics.h"
#include "platform/wm/Window.h"
#include "table/GameRecord.h"
#include "table/PlayerManager.h"
#include "tests/support/ViewBoard.h"

namespace {

// Every point of the board, Black's and White's stones alternating, coloured so that no line ever
// holds more than two of one colour: no move ends the game.
std::vector<MoveRecord> FullBoard() {
    std::vector<CBasePoint> sides[2];
    for (short x = 0; x < 15; ++x) {
        for (short y = 0; y < 15; ++y) {
            sides[(x / 2 + y) % 2].emplace_back(x, y);
        }
    }
    std::vector<MoveRecord> moves;
    for (std::size_t i = 0; i < 225; ++i) {
        const short side = static_cast<short>(i % 2);
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nSide = side;
        move.m_nKind = 1;
        move.m_nFrom = move.m_nTo = sides[side][i / 2].GetIndex();
        move.m_nRound = static_cast<short>(i / 2 + 1);
        moves.push_back(move);
    }
    return moves;
}

// The local replay's table: two seated players, review mode, the frame shown with its view and the
// view's board.
class Table {
public:
    Table() {
        SetScreenSize(1024, 768);
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nReviewMode = 1;
        RegisterGameSocketControl();
        CPlayerManager* players = CPlayerManager::GetInstance();
        for (short seat = 0; seat < 2; ++seat) {
            auto player = std::make_unique<PlayerInfo>();
            player->id = static_cast<std::uint32_t>(seat + 1);
            player->seatno = seat;
            player->status = PERSONSTATUS_SEATED;
            players->InsertPlayer(std::move(player), true);
        }
        players->SetMyId(1);
        players->SetStartSeat(0);
        players->AssignPlayOrder(0);
        // The skin first: the view reads it when it is made.
        m_pViewBoard = std::make_unique<CViewBoard>();
        m_pFrame = new CMainFrame;
        m_pFrame->Create(nullptr, "table", WS_POPUP);
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->ActivateFrame();
        Pump();
    }
    ~Table() {
        m_pFrame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        Pump();
        m_pViewBoard.reset();
    }

    static CBaseBoard& Board() { return CViewBoard::Board(); }
    CMainFrame& Frame() const { return *m_pFrame; }

    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    }

private:
    CWinApp m_app{"Tarvik"};
    std::unique_ptr<CViewBoard> m_pViewBoard;
    CMainFrame* m_pFrame = nullptr;
};

void BM_ResumeReplayOf225Moves(benchmark::State& state) {
    Table table;
    const std::vector<MoveRecord> moves = FullBoard();
    ResumeAnswerBody agreed{-1, 1};
    PacketBuffer body;
    agreed.WritePacket(body);
    MessageHeader header;
    header.m_nType = MSG_RESUME_ANSWER;
    header.m_nLength = ResumeAnswerBody::GetSize();
    for (auto _ : state) {
        state.PauseTiming();
        auto* record = new GameRecord;
        record->m_nUserId[0] = 1;
        record->m_nUserId[1] = 2;
        record->m_nPlayOrder[1] = 1;
        record->m_vecMoves = moves;
        CSingletonGameParas::m_pResumeRecord = record;
        CSingletonGameParas::m_nQuietMoves = static_cast<short>(moves.size());
        state.ResumeTiming();
        table.Frame().PostToListeners(header, body.GetData());
        Table::Pump();
    }
    if (CSingletonDiagramFactory::GetInstance()->m_mapPiece.size() != 225 ||
        CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING) {
        state.SkipWithError("the record was not replayed whole");
    }
}
BENCHMARK(BM_ResumeReplayOf225Moves)->Unit(benchmark::kMicrosecond);

void BM_BareDiagramWithWinTestAndOnePaint(benchmark::State& state) {
    Table table;
    const std::vector<MoveRecord> moves = FullBoard();
    // The shared diagram, which the rule reads through the board.
    CBaseDiagram& diagram = *CSingletonDiagramFactory::GetInstance();
    CBaseRuleFactory* rules = CSingletonRuleFactory::GetInstance();
    CBaseBoard& board = Table::Board();
    int wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        diagram.Reset();
        state.ResumeTiming();
        for (const MoveRecord& move : moves) {
            CBasePoint from = PointFromIndex(move.m_nFrom);
            const std::unique_ptr<CBaseRule> rule(rules->CreateRule(&from, &diagram));
            wins += rule->IsWin(&move, &board) ? 1 : 0;
            diagram.DoMoveRecord(&move, &board);
        }
        board.Invalidate(FALSE);
        board.UpdateWindow();
    }
    if (diagram.m_mapPiece.size() != 225 || wins != 0) {
        state.SkipWithError("the moves were not applied as replayed");
    }
}
BENCHMARK(BM_BareDiagramWithWinTestAndOnePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
