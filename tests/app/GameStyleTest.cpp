/*
 * Checks that the style singleton chooses its piece images by the game type set when it is
 * created, and holds on to that choice. The type is a static, so each case sets it first, destroys
 * the instance and only then asks for a new one.
 */
#include "app/GameStyle.h"

#include <gtest/gtest.h>

#include "model/SingletonGameParas.h"
#include "tests/support/GlobalsGuard.h"

namespace {

class GameStyleFixture : public ::testing::Test {
protected:
    // The body runs before m_globals is destroyed, and it runs after each test, so no style
    // created here reaches the next one.
    ~GameStyleFixture() override { CGameStyle::DestroyInstance(); }

    CGlobalsGuard m_globals;
};

TEST_F(GameStyleFixture, OnlyAGobangStyleHasTheStonesImageSet) {
    struct Case {
        short gameType;
        bool stones;
    };
    const Case cases[] = {{GAMETYPE_GOBANG, true}, {-1, false}, {101, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        CSingletonGameParas::m_nGameType = c.gameType;
        CGameStyle::DestroyInstance();
        CGameStyle* style = CGameStyle::GetInstance();
        EXPECT_NE(style->GetBoardShowElements(), nullptr);
        EXPECT_EQ(style->GetPieceShowElements() != nullptr, c.stones);
    }
}

TEST_F(GameStyleFixture, TheStyleKeepsTheGameTypeItWasCreatedUnder) {
    CSingletonGameParas::m_nGameType = -1;
    CGameStyle::DestroyInstance();
    CGameStyle* style = CGameStyle::GetInstance();
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    EXPECT_EQ(CGameStyle::GetInstance(), style);
    EXPECT_EQ(style->GetPieceShowElements(), nullptr);

    // A new style after DestroyInstance sees the game type of now.
    CGameStyle::DestroyInstance();
    EXPECT_NE(CGameStyle::GetInstance()->GetPieceShowElements(), nullptr);
}

}  // namespace
