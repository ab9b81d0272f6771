/*
 * Keeps the stored sample record and the game built in code in step, and checks that the game can
 * be replayed. The first test compares the file byte for byte with what the writer makes of
 * SampleGame; the second puts the same moves on a diagram one by one, questioning the rule before
 * each stone. The second never reads the file, so it speaks for the file only while the first test
 * passes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/GobangDiagram.h"
#include "model/GobangRule.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonPieceFactory.h"
#include "model/SingletonRuleFactory.h"
#include "tests/app/SampleRecord.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/StubBoard.h"

namespace {

const std::string kSample = TARVIK_SOURCE_DIR "/res/samples/sample.wzr";

TEST(SampleRecord, IsWhatTheRecordWriterWritesOfTheSampleGame) {
    // RecordBytes returns nothing when its file cannot be opened; stopping here keeps an empty
    // sample from being written below.
    const std::vector<char> written = RecordBytes(SampleGame());
    ASSERT_FALSE(written.empty());
    if (!std::filesystem::exists(kSample)) {
        std::ofstream(kSample, std::ios::binary)
            .write(written.data(), static_cast<std::streamsize>(written.size()));
        FAIL() << kSample << " was missing and has been written: commit it";
    }
    std::ifstream in(kSample, std::ios::binary);
    const std::vector<char> sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(sample, written) << "delete " << kSample << " and run this test to write it again";
}

// The replay must run to its end under either rule: no stone on a taken point, no five, and no
// Black stone the forbidden-move variant would refuse.
TEST(SampleRecord, IsAnUnfinishedGameOfPlainMovesUnderEitherRule) {
    CGlobalsGuard globals;
    using P = CSingletonGameParas;
    P::m_nSeatNum = 2;
    P::m_nGameType = GAMETYPE_GOBANG;
    P::m_nPieceState = PIECESTATE_ADD;
    P::m_bSwapped = false;
    const GameRecord game = SampleGame();
    ASSERT_GE(game.m_vecMoves.size(), 30u);
    {
        CGobangDiagram diagram;
        CStubBoard board(&diagram);
        CGobangRule rule;
        int index = 0;
        for (const MoveRecord& move : game.m_vecMoves) {
            SCOPED_TRACE(index);
            CBasePoint point = PointFromIndex(move.m_nTo);
            ASSERT_TRUE(board.IsValidPoint(point));
            ASSERT_FALSE(diagram.HasPiece(&point, nullptr));
            EXPECT_EQ(move.m_nSide, index % 2);
            // Both variants are asked before DoMoveRecord, while the point is still empty. Black
            // is side 0, and the forbidden-point question is put only for Black's stones under
            // variant 0.
            for (short subType : {SUBTYPE_FREE, short{0}}) {
                P::m_nSubType = subType;
                EXPECT_FALSE(rule.IsWin(&move, &board)) << "variant " << subType;
                if (move.m_nSide == 0 && subType != SUBTYPE_FREE) {
                    EXPECT_FALSE(rule.IsForbidden(point, &board));
                }
            }
            diagram.DoMoveRecord(&move, &board);
            ++index;
        }
        // One piece per move: a stone that replaced or removed another would leave the map
        // smaller.
        EXPECT_EQ(diagram.m_mapPiece.size(), game.m_vecMoves.size());
    }
    // The block above has ended, so the diagram, board and rule are gone before the factories are
    // destroyed.
    CSingletonDiagramFactory::DestroyInstance();
    CSingletonPieceFactory::DestroyInstance();
    CSingletonRuleFactory::DestroyInstance();
}

}  // namespace
