// The forbidden-move test on a mid-game position: one call, and every empty point of the board.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/GobangDiagram.h"
#include "model/GobangRule.h"
#include "model/SingletonGameParas.h"
#include "tests/support/StubBoard.h"

namespace {

// Forty stones, alternating colours, scattered over the centre of the board the way a game clusters;
// no stone completes five.
class MidGame {
public:
    // Builds the same position on every run, because the seed is fixed and a rejected draw depends
    // only on the stones already placed. The game parameters are static members and are set before
    // the loop first asks the rule about a move.
    MidGame() : m_board(&m_diagram) {
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nPieceState = PIECESTATE_ADD;
        CSingletonGameParas::m_nSubType = 0;
        std::uint32_t seed = 12345;
        short side = 0;
        short round = 1;
        while (m_diagram.m_mapPiece.size() < 40) {
            seed = seed * 1103515245u + 12345u;
            short x = static_cast<short>(3 + (seed >> 16) % 9);
            seed = seed * 1103515245u + 12345u;
            short y = static_cast<short>(3 + (seed >> 16) % 9);
            CBasePoint point(x, y);
            MoveRecord move;
            move.m_nType = MOVE_PLACE;
            move.m_nSide = side;
            move.m_nKind = 1;
            move.m_nFrom = move.m_nTo = point.GetIndex();
            move.m_nRound = round;
            // A taken point or a winning move is dropped before side and round change, so the
            // colours still alternate strictly. The win is tested before the stone is put down.
            if (m_board.GetPieceAt(point, nullptr) || m_rule.IsWin(&move, &m_board)) {
                continue;
            }
            m_diagram.DoMoveRecord(&move, &m_board);
            // The round grows only after side 1 has moved, so the first four stones carry rounds
            // 1, 1, 2, 2.
            round = static_cast<short>(round + side);
            side = static_cast<short>(1 - side);
        }
        for (short x = 0; x < 15; ++x) {
            for (short y = 0; y < 15; ++y) {
                if (!m_board.GetPieceAt(CBasePoint(x, y), nullptr)) {
                    m_empty.emplace_back(x, y);
                }
            }
        }
    }

    CGobangDiagram m_diagram;
    CStubBoard m_board;
    CGobangRule m_rule;
    std::vector<CBasePoint> m_empty;
};

void IsForbiddenPerCall(benchmark::State& state) {
    MidGame game;
    // The points next to the stones, where a player actually clicks.
    std::vector<CBasePoint> near;
    for (const CBasePoint& point : game.m_empty) {
        if (point.GetX() >= 2 && point.GetX() <= 12 && point.GetY() >= 2 && point.GetY() <= 12) {
            near.push_back(point);
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.m_rule.IsForbidden(near[next], &game.m_board));
        next = (next + 1) % near.size();
    }
}
BENCHMARK(IsForbiddenPerCall);

void WholeBoardScan(benchmark::State& state) {
    MidGame game;
    int forbidden = 0;
    for (auto _ : state) {
        // Cleared in each pass, so the counter reported at the end is that of one scan and not a
        // sum over the passes.
        forbidden = 0;
        for (const CBasePoint& point : game.m_empty) {
            forbidden += game.m_rule.IsForbidden(point, &game.m_board) ? 1 : 0;
        }
        benchmark::DoNotOptimize(forbidden);
    }
    state.counters["empty points"] = static_cast<double>(game.m_empty.size());
    state.counters["forbidden"] = forbidden;
}
BENCHMARK(WholeBoardScan)->Unit(benchmark::kMicrosecond);

}  // namespace
