/*
 * Pins the values that the static game parameters and the global flags hold at program start. It
 * uses plain TEST, because ModelTest::SetUp would overwrite seats, game type, subtype, piece state
 * and the swapped flag before they could be read. The statics are shared by the whole process, so
 * a test run earlier in it has to restore what it changes, as ModelTest does for those five.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"

namespace {

// Before the lobby calls anything the client is a player in local replay, with the free variant and
// no game type.
TEST(GameParameters, StartWithTheValuesOfAClientNobodyHasConfigured) {
    using P = CSingletonGameParas;
    // Flags and numbers share one int column so that a single loop can compare them.
    const struct {
        const char* name;
        int value, initial;
    } cases[] = {
        {"seats", P::m_nSeatNum, 0},
        {"game type", P::m_nGameType, -1},
        {"subtype", P::m_nSubType, 1},
        {"subtype parameter", P::m_nSubTypeParam, 0},
        {"service type", P::m_nServiceType, 0},
        {"desk", P::m_nDeskNo, 0},
        {"role", P::m_nMyRole, PERSONSTATUS_SEATED},
        {"review mode", P::m_nReviewMode, 1},
        {"game state", P::m_nGameState, GAMESTATE_IDLE},
        {"first seat", P::m_nFirstSeat, 0},
        {"swapped", P::m_bSwapped, 0},
        {"piece state", P::m_nPieceState, 0},
        {"quiet moves", P::m_nQuietMoves, -1},
        {"connection lost", P::m_bConnectionLost, 0},
        {"server port", P::m_nServerPort, 0},
        {"use proxy", P::m_bUseProxy, 0},
        {"proxy type", P::m_nProxyType, 0},
        {"proxy authentication", P::m_bProxyAuth, 0},
        {"proxy port", P::m_nProxyPort, 0},
        {"click lock", g_nClickLock, 1},
        {"take-backs made", g_nTakeBackCount, 0},
        {"take-back limit", g_nTakeBackLimit, 3},
        {"take-back steps", g_nMaxTakeBackSteps, 3},
        {"forbidden move claimable", g_bForbiddenClaimable, 0},
        {"opponent disconnected", g_bOpponentDisconnected, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, c.initial) << c.name;
    }
    EXPECT_EQ(P::m_pResumeRecord, nullptr);
    for (const CString* text :
         {&P::m_strServerIp, &P::m_strProxyIp, &P::m_strProxyUser, &P::m_strProxyPassword}) {
        EXPECT_TRUE(text->IsEmpty());
    }
    // strlen needs a valid pointer, so an unset address has to be an empty text and not null.
    for (const char* address : {P::m_szGameAdvUrl, P::m_szTableAdvUrl, P::m_szPageUrl, P::m_szHelpUrl}) {
        EXPECT_EQ(std::strlen(address), 0u);
    }
    EXPECT_EQ(RECORD_VERSION, 1.0);
}

}  // namespace
