// Saves every process-wide value a test may change and puts it back when it goes: the game's
// parameters (the proxy settings among them), the game's flags, the settings, the sequence state,
// the registry's file and the screen's choice in the environment. A fixture that changes any of
// them holds one for the test's life, so that no test sees what another left.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "app/Settings.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/wire/SequenceState.h"
#include "tests/support/EnvironmentGuard.h"

class CGlobalsGuard {
public:
    CGlobalsGuard() {
        using P = CSingletonGameParas;
        Keep(P::m_nSeatNum, P::m_nGameType, P::m_nSubType, P::m_nSubTypeParam, P::m_nServiceType,
             P::m_nDeskNo, P::m_nMyRole, P::m_nReviewMode, P::m_nGameState, P::m_nFirstSeat, P::m_bSwapped,
             P::m_nPieceState, P::m_nQuietMoves, P::m_pResumeRecord, P::m_bConnectionLost);
        Keep(P::m_strServerIp, P::m_nServerPort, P::m_bUseProxy, P::m_nProxyType, P::m_bProxyAuth,
             P::m_strProxyIp, P::m_nProxyPort, P::m_strProxyUser, P::m_strProxyPassword);
        Keep(P::m_szGameAdvUrl, P::m_szTableAdvUrl, P::m_szPageUrl, P::m_szHelpUrl);
        Keep(g_nClickLock, g_nTakeBackCount, g_nTakeBackLimit, g_nMaxTakeBackSteps, g_bForbiddenClaimable,
             g_bOpponentDisconnected);
        Keep(g_bSound, g_bShowOnTop, g_nSaveType, g_strManualPath, g_strDllFileName);
        Keep(m_nSequence_Client, m_nSequence_Comm, m_nSequence_Server, g_bSequenceSynced);
    }
    ~CGlobalsGuard() {
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it) {
            (*it)();
        }
    }
    CGlobalsGuard(const CGlobalsGuard&) = delete;
    CGlobalsGuard& operator=(const CGlobalsGuard&) = delete;

private:
    template <class... T>
    void Keep(T&... places) {
        (KeepOne(places), ...);
    }
    template <class T>
    void KeepOne(T& place) {
        m_restore.push_back([&place, value = place] { place = value; });
    }
    template <std::size_t N>
    void KeepOne(char (&place)[N]) {
        std::array<char, N> value;
        std::memcpy(value.data(), place, N);
        m_restore.push_back([&place, value] { std::memcpy(place, value.data(), N); });
    }

    std::vector<std::function<void()>> m_restore;
    CEnvironmentGuard m_registryFile{"TARVIK_REGISTRY"};
    CEnvironmentGuard m_screenChoice{"TARVIK_DISPLAY"};
};
