// The application as the lobby finds it: a CLorvaneApp with the table's document template, the
// server module serving StartGame, a registry and a runtime folder of the test's own, the socket
// control a recording stand-in (or the real one on request), and every value the lobby's calls
// change put back after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "app/StartGame.h"
#include "model/SingletonGameParas.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/TransportLine.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/SingleDocTemplate.h"
#include "platform/mfc/View.h"
#include "platform/net/GameSocketControl.h"
#include "table/PlayerManager.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/net/NetTest.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

// Everything the lobby's calls may change, to compare before and after.
struct LobbyState {
    // Now fills these members by position. A member added or moved here needs the same change in
    // Now, or values of like type trade places without a compile error.
    short seats, gameType, subType, subTypeParam, serviceType, desk, role, review;
    std::string serverIp;
    int serverPort, useProxy;
    short proxyType;
    int proxyAuth;
    std::string proxyIp;
    int proxyPort;
    std::string proxyUser, proxyPassword;
    std::string gameAdv, tableAdv, page, help;
    // listHead holds the whole array, zeros included, so bytes after the text count in the
    // comparison too; the other texts end at their first zero.
    std::string listHead, dll, directory;
    short roomId, sendTime;
    int isDouble, scorePerLevel;
    std::vector<std::string> levels;
    // Counts, not contents. people covers the seated players, so adding a watcher does not show
    // here.
    std::size_t people, lines, advMessages;
    // The local user's id, or 0 when there is none.
    std::uint32_t me;

    bool operator==(const LobbyState&) const = default;

    // The table's chat control once the table is open.
    static const CFakeChatControl* Chat() { return CFakeChatControl::Last(); }

    // Gathers the state from its four owners: the static game parameters, the application, the
    // player manager and the chat control. Strings are copied, so a snapshot keeps its values when
    // the originals change.
    static LobbyState Now(const CLorvaneApp& app) {
        using P = CSingletonGameParas;
        std::vector<std::string> levels;
        for (const CString& level : app.m_levelInfo) {
            levels.emplace_back(level.GetString());
        }
        CPlayerManager* players = CPlayerManager::GetInstance();
        const PlayerInfo* me = players->GetMe();
        return LobbyState{P::m_nSeatNum,
                          P::m_nGameType,
                          P::m_nSubType,
                          P::m_nSubTypeParam,
                          P::m_nServiceType,
                          P::m_nDeskNo,
                          P::m_nMyRole,
                          P::m_nReviewMode,
                          P::m_strServerIp.GetString(),
                          P::m_nServerPort,
                          P::m_bUseProxy,
                          P::m_nProxyType,
                          P::m_bProxyAuth,
                          P::m_strProxyIp.GetString(),
                          P::m_nProxyPort,
                          P::m_strProxyUser.GetString(),
                          P::m_strProxyPassword.GetString(),
                          P::m_szGameAdvUrl,
                          P::m_szTableAdvUrl,
                          P::m_szPageUrl,
                          P::m_szHelpUrl,
                          std::string(app.m_szListHead, sizeof app.m_szListHead),
                          app.m_strDllFileName.GetString(),
                          app.m_strCurrentDirectory.GetString(),
                          app.m_nRoomId,
                          app.m_nSendTime,
                          app.m_nIsDouble,
                          app.m_nScorePerLevel,
                          levels,
                          players->GetSeatPlayers().size(),
                          Chat() != nullptr ? Chat()->lines.size() : 0,
                          Chat() != nullptr ? Chat()->advertisements.size() : 0,
                          me != nullptr ? me->id : 0};
    }
};

class StartGameTest : public WindowTest {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so that the window support surrounds
        // everything this fixture makes.
        WindowTest::SetUp();
        m_saved = Saved::Take();
        // Set before the module starts and before a test registers class objects, so that the
        // runtime folder in use is the test's own.
        setenv("XDG_RUNTIME_DIR", m_runtime.Native().c_str(), 1);
        CServerModule::Instance().Init(ObjectMap, nullptr);
        // The two virtual questions are asked here and not in a constructor, where a derived
        // fixture's answers would not yet be in force.
        CFakeChatControl::Register(ChatControlOffersInterface());
        RegisterSocketControl(UsesRealControl(), socket);
        // ShowWindow needs this template for the frame; with an application that has none it fails
        // with E_FAIL.
        app.AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMainFrame),
                                                  RUNTIME_CLASS(CView)));
    }

    void TearDown() override {
        // Released while the module and the application still exist, since an object holds a lock
        // on the one and may be pointed to by the other.
        if (object != nullptr) {
            object->Release();
        }
        CServerModule::Instance().Term();
        // Handles the messages still waiting while the frame is alive; the second Pump below does
        // so for those that destroying it leaves behind.
        Pump();
        // The frame object may be there without a window, so both are checked.
        if (app.m_pMainWnd != nullptr && app.m_pMainWnd->GetSafeHwnd() != nullptr) {
            app.m_pMainWnd->DestroyWindow();
        }
        app.m_pMainWnd = nullptr;
        Pump();
        if (socket != nullptr) {
            socket->Release();
        }
        CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
        CFakeChatControl::Unregister();
        CCommunicationLayer::DestroyInstance();
        // The player manager is shared by the whole process: without this the people of one test
        // would still be found in the next.
        CPlayerManager::DestroyInstance();
        m_saved.Restore();
        unsetenv("XDG_RUNTIME_DIR");
        WindowTest::TearDown();
    }

    // SetUp asks this before the test body runs, so a test chooses the real control by overriding
    // it in a fixture of its own.
    virtual bool UsesRealControl() const { return false; }
    // False: the chat control the table's panel makes offers only IUnknown.
    virtual bool ChatControlOffersInterface() const { return true; }

    // A new object through the module, as the lobby's creation request makes one.
    IStartGame* Create() {
        // Stays null if creation fails. The caller owns the reference returned; kept in object, it
        // is released by TearDown.
        IStartGame* made = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_StartGame, nullptr, CLSCTX_ALL, IID_IStartGame,
                                   reinterpret_cast<void**>(&made)),
                  S_OK);
        return made;
    }

    // A call through Invoke with the arguments given as the transport's tokens, first to last.
    static HRESULT InvokeTokens(IDispatch* target, DISPID dispid, const std::vector<std::string>& tokens,
                                UINT* argErr = nullptr) {
        std::vector<std::string_view> views(tokens.begin(), tokens.end());
        std::vector<TransportLine::Argument> args;
        EXPECT_TRUE(TransportLine::ReadArguments(views, args)) << "a test's token is not well formed";
        std::vector<VARIANT> placed;
        // DISPPARAMS wants the last argument first, so the tokens are placed in reverse: font, 44,
        // link, chat becomes chat, link, 44, font.
        for (auto it = args.rbegin(); it != args.rend(); ++it) {
            // Copies the VARIANT but not what it points to. args has to stay alive until Invoke
            // returns.
            placed.push_back(it->v);
        }
        DISPPARAMS params{placed.data(), nullptr, static_cast<UINT>(placed.size()), 0};
        return target->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, argErr);
    }

    // The table's frame made as ShowWindow makes it, without connecting (local replay).
    CMainFrame* OpenTable() {
        // The review mode is put aside and restored, so that the caller's own choice still holds
        // for the calls it makes afterwards.
        const short review = CSingletonGameParas::m_nReviewMode;
        CSingletonGameParas::m_nReviewMode = 1;
        IStartGame* opener = Create();
        EXPECT_EQ(opener->ShowWindow(), S_OK);
        // The frame does not depend on the object that opened it and remains in the application.
        opener->Release();
        CSingletonGameParas::m_nReviewMode = review;
        // Null if there is no frame or it is of another type, which is why callers assert on the
        // result.
        return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    }

    static void AddSomeone(std::uint32_t id, const char* name, short seat,
                           short status = PERSONSTATUS_SEATED) {
        auto player = std::make_unique<PlayerInfo>();
        player->id = id;
        // Copies at most one byte less than the field. The record was zeroed when made, so a long
        // name still ends with a zero.
        std::strncpy(player->username, name, sizeof(player->username) - 1);
        player->seatno = seat;
        player->status = status;
        // The manager takes the record over, and the flag tells it whether the person has a seat.
        // Watchers can be found by id but are not among the seated.
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), status == PERSONSTATUS_SEATED);
    }

    CLorvaneApp app;
    CLobbyRegistry registry;
    CMessageBoxQueue boxes;
    CRecordingSocket* socket = nullptr;
    // The one reference that TearDown releases. A test that needs several objects keeps them in
    // locals and releases them itself.
    IStartGame* object = nullptr;

private:
    struct Saved {
        LobbyState state;
        static Saved Take() { return Saved{}; }
        void Restore() const;
    };
    CScratchFolder m_runtime;
    Saved m_saved;
};

// The game parameters as a fresh process has them.
inline void StartGameTest::Saved::Restore() const {
    using P = CSingletonGameParas;
    // Fixed values, written whatever the test did. A test therefore starts from these and cannot
    // build on what an earlier one left.
    P::m_nSeatNum = 0;
    P::m_nGameType = -1;
    P::m_nSubType = 1;
    P::m_nSubTypeParam = 0;
    P::m_nServiceType = 0;
    P::m_nDeskNo = 0;
    P::m_nMyRole = PERSONSTATUS_SEATED;
    // Review mode is the starting point, so a test that wants a connection has to call
    // SetWatchStyle(0) first.
    P::m_nReviewMode = 1;
    P::m_strServerIp = "";
    P::m_nServerPort = 0;
    P::m_bUseProxy = 0;
    P::m_nProxyType = 0;
    P::m_bProxyAuth = 0;
    P::m_strProxyIp = "";
    P::m_nProxyPort = 0;
    P::m_strProxyUser = "";
    P::m_strProxyPassword = "";
    std::memset(P::m_szGameAdvUrl, 0, sizeof P::m_szGameAdvUrl);
    std::memset(P::m_szTableAdvUrl, 0, sizeof P::m_szTableAdvUrl);
    std::memset(P::m_szPageUrl, 0, sizeof P::m_szPageUrl);
    std::memset(P::m_szHelpUrl, 0, sizeof P::m_szHelpUrl);
    // This flag and the game state below are reset although LobbyState does not compare them.
    P::m_bConnectionLost = 0;
    P::m_nGameState = GAMESTATE_IDLE;
}

// Token makers: a record holds the text from its start, zeros after it.
inline std::string Rec(const std::string& bytes, std::size_t size) {
    std::string record(size, '\0');
    // A text longer than the record is cut to its size and then has no terminator: 100 letters in
    // a 100-byte record leave no zero. A shorter one keeps the zeros behind it.
    record.replace(0, std::min(bytes.size(), size), bytes.substr(0, size));
    return "rec:" + TransportLine::HexOf(record.data(), record.size());
}
inline std::string Text(const std::string& text) {
    return Rec(text, 100);
}
inline std::string BigText(const std::string& text) {
    return Rec(text, 500);
}
inline std::string I2(int n) {
    // The number is written as it is given, sign included, so a port above 32767 has to be passed
    // as its negative 16-bit value.
    return "i2:" + std::to_string(n);
}
inline std::string I4(long n) {
    return "i4:" + std::to_string(n);
}
inline const std::string kNull = "rec:null";
