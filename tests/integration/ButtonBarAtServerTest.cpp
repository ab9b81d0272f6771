// The game buttons at a table of the real table server, pressed on the headless screen, with a
// scripted opponent: the bar listens after the table's other windows, as the table view registers it.
#include <functional>
#include <memory>
#include <set>

#include "app/SkinManager.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "platform/base/PathMap.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ModuleFileName.h"
#include "tests/support/TableAtServer.h"
#include "ui/ButtonBoardImp.h"

namespace {

using Bar = CButtonBoard;
using Ids = std::set<int>;

MoveRecord Stone(short side, short x, short y, short round) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = x * 100 + y;
    move.m_nTo = move.m_nFrom;
    move.m_nUsedTime = 1;
    move.m_nRound = round;
    return move;
}

class ButtonBarAtServer : public TableAtServer {
protected:
    void SetUp() override {
        TableAtServer::SetUp();
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        ASSERT_TRUE(CSkinManager::GetInstance()->LoadSkin());
    }
    void TearDown() override {
        m_host.DestroyWindow();
        m_pAdapter.reset();
        TableAtServer::TearDown();
        SetModuleFileNameOverride(nullptr);
    }

    void MakeBar() {
        const CSkinManager* skin = CSkinManager::GetInstance();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    CRect(CPoint(0, 0), skin->m_szSize), nullptr, 0));
        m_pAdapter = std::make_unique<CButtonBoardImp>();
        ASSERT_TRUE(m_pAdapter->CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), &m_host,
                                         IDC_BUTTONBOARD_IMP));
        ASSERT_TRUE(m_pAdapter->CreateComponent(&m_host, &m_host));
        m_pAdapter->LayoutComponent(skin->m_rcButtonBoardRect.left, skin->m_rcButtonBoardRect.top, 0, 0);
        frame->AddMessageListener(m_pAdapter->GetComponentWnd());
    }

    // The fixture's listener sees a message before the bar does: the bar's turn comes after.
    bool RunUntilBarHasIt(const std::function<bool()>& done) {
        const bool ok = RunUntil(done);
        Pump();
        return ok;
    }

    Ids Enabled() const {
        Ids ids;
        for (const auto& [nId, pButton] : m_pAdapter->m_pBoard->GetButtons()) {
            if (pButton->m_bEnabled) {
                ids.insert(nId);
            }
        }
        return ids;
    }
    void Press(int nId) {
        CRect rect;
        m_pAdapter->m_pBoard->GetViewer(nId)->GetWindowRect(&rect);
        CHeadlessScreen::Instance().Click(rect.CenterPoint());
    }

private:
    CWnd m_host;
    std::unique_ptr<CButtonBoardImp> m_pAdapter;
};

TEST_F(ButtonBarAtServer, ReadyStartMovesAndMyResignationSwitchTheButtons) {
    LogIn();
    MakeBar();
    SeatOpponent();
    EXPECT_EQ(Enabled(), Ids{}) << "a new round";

    SendMine(MSG_READY, ReadyBody{kMySeat, 1});
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_READY) == 1; }));
    EXPECT_EQ(Enabled(), Ids{}) << "one seat ready";
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_READY);
    opponent->SendRecord(MSG_READY, ReadyBody{kOpponentSeat, 1});
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_READY) == 2; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TIME, Bar::ID_SWAP, Bar::ID_START}));

    Press(Bar::ID_START);
    ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_START) == 1 && Received(MSG_START) == 1; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TIME, Bar::ID_SWAP})) << "my start came back";
    opponent->SendRecord(MSG_START, StartBody{kOpponentSeat, 1});
    ASSERT_TRUE(
        RunUntilBarHasIt([&] { return Count(MSG_GAME_START) == 1 && Received(MSG_GAME_START) == 1; }));
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_SAVE, Bar::ID_RECORD}));

    // Five stones each, far apart; my fifth raises the round counter to 6.
    for (short n = 1; n <= 5; ++n) {
        SendMine(MSG_MOVE, Stone(0, static_cast<short>(2 * n), 1, n));
        ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_MOVE) == 2 * n - 1; }));
        EXPECT_EQ(Enabled().count(Bar::ID_PASS), 0u) << "my move " << n;
        opponent->SendRecord(MSG_MOVE, Stone(1, static_cast<short>(2 * n), 8, n));
        ASSERT_TRUE(RunUntilBarHasIt([&] { return Count(MSG_MOVE) == 2 * n; }));
    }
    EXPECT_EQ(Enabled(), (Ids{Bar::ID_TAKEBACK, Bar::ID_RESIGN, Bar::ID_DRAW, Bar::ID_SAVE, Bar::ID_RECORD,
                              Bar::ID_PASS}));

    boxes.Answer(IDYES);
    Press(Bar::ID_RESIGN);
    ASSERT_TRUE(
        RunUntilBarHasIt([&] { return Count(MSG_NEW_ROUND) == 2 && Received(MSG_GAME_RESULT) == 1; }));
    const auto result = LastReceived<GameResultBody>(MSG_GAME_RESULT);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->m_nSeat, kMySeat);
    EXPECT_EQ(result->m_nWinnerSeat, kOpponentSeat);
    EXPECT_EQ(result->m_nReason, 8);
    EXPECT_EQ(Enabled(), Ids{}) << "the next round";
    EXPECT_EQ(SavedRecords().size(), 1u) << "saved as the setting says";
}

}  // namespace
