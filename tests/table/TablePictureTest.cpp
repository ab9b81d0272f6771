// The whole table as the headless screen shows it, on both skins, with both players seated and their
// head pictures from the lobby's library: before a game, and while one runs with my move in
// progress. Checked by eye once and kept as reference pictures.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/LorvaneApp.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ReferencePicture.h"
#include "tests/table/TableViewFixture.h"

namespace {

struct PictureCase {
    int cx;
    int cy;
    bool playing;
};

class TablePicture : public TableViewTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        m_registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
        ASSERT_TRUE(m_lorvane.EnsureHeadPictures());
        Reopen(GetParam().cx, GetParam().cy);
        m_lorvane.m_pMainWnd = frame;
        CPlayerManager::GetInstance()->GetPlayerById(kMe)->headpicid = 3;
        CPlayerManager::GetInstance()->GetPlayerById(kOther)->headpicid = 10;
    }
    void TearDown() override {
        m_lorvane.m_pMainWnd = nullptr;
        TableViewTest::TearDown();
    }

    // Shown as the lobby shows it, once both pictures have drawn their first frame.
    void Show() {
        auto drawn = std::make_shared<std::atomic<int>>(0);
        for (CPictureEx* picture : {&View().m_picBottom, &View().m_picTop}) {
            picture->SetFrameHook([drawn](int frame, DWORD) {
                if (frame == 0) {
                    ++*drawn;
                }
            });
        }
        frame->ActivateFrame();
        ASSERT_TRUE(RunLoopUntil([&] { return drawn->load() >= 2; }));
        Pump();
    }

    CLobbyRegistry m_registry;
    CLorvaneApp m_lorvane;
};

MoveRecord Move(short side, short round, short used) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = move.m_nTo = (100 + 7) * 100 + 7 + round;
    move.m_nRound = round;
    move.m_nUsedTime = used;
    return move;
}

TEST_P(TablePicture, LooksAsChecked) {
    const PictureCase& c = GetParam();
    CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 0, 30, 1);
    if (c.playing) {
        // The bar takes the game's time settings from the configuration.
        GameConfigBody config;
        config.m_nTotalTime = 600;
        config.m_nCountdown = 30;
        config.m_nMinMoves = 1;
        config.m_nFirstSeat = 0;
        Post(MSG_GAME_CONFIG, config);
        Post(MSG_GAME_START, GameStartBody{0, 0});
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        Post(MSG_MOVE, Move(0, 1, 14));
        Post(MSG_MOVE, Move(1, 1, 75));
        CPlayerTimeControl::GetInstance()->SetElapsed(7);
    }
    Show();
    ExpectLooksAsChecked(frame->GetSafeHwnd(), "table_" + std::to_string(c.cx) + (c.playing ? "_playing" : "_idle"));
}

INSTANTIATE_TEST_SUITE_P(View, TablePicture,
                         ::testing::Values(PictureCase{1024, 768, false}, PictureCase{1024, 768, true},
                                           PictureCase{800, 600, false}, PictureCase{800, 600, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.cx) + (info.param.playing ? "Playing" : "Idle");
                         });

}  // namespace
