// The table client against the real table server program: the server runs on a loopback port of its
// own with its own configuration and roster and takes control commands on its standard input, the
// frame logs the local user in through the real socket control as the lobby starts it, the table view
// with its board, button bar and panels receives the game's messages (the fixture's listener after
// them), a scripted opponent takes the other seat, and a game can be started.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/wire/ChatBody.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "tests/net/NetTest.h"
#include "tests/support/ViewBoard.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TableClient.h"
#include "tests/support/TableServerProcess.h"

class TableAtServer : public NetTest {
protected:
    static constexpr std::uint32_t kMe = 1001;
    static constexpr std::uint32_t kOpponent = 1002;
    static constexpr short kDesk = 3;
    static constexpr short kMySeat = 0;
    static constexpr short kOpponentSeat = 1;

    bool UsesRealControl() const override { return true; }

    void SetUp() override {
        NetTest::SetUp();
        m_saved = Saved{CSingletonGameParas::m_strServerIp,
                        CSingletonGameParas::m_nServerPort,
                        CSingletonGameParas::m_bUseProxy,
                        CSingletonGameParas::m_nDeskNo,
                        CSingletonGameParas::m_nSubType,
                        CSingletonGameParas::m_nSubTypeParam,
                        CSingletonGameParas::m_nGameType,
                        CSingletonGameParas::m_nFirstSeat,
                        CSingletonGameParas::m_bSwapped,
                        g_nClickLock,
                        g_nTakeBackLimit,
                        g_nMaxTakeBackSteps};
        m_folder.Put("roster.ini",
                     "[1001]\nusername = black\nnickname = Black\nscore = 100\n"
                     "[1002]\nusername = white\nnickname = White\nscore = 100\n");
        // Totals far above any countdown: a return after a drop counts at least 30 s as used.
        m_folder.Put("server.ini",
                     "[server]\nbind = 127.0.0.1\nroster = roster.ini\nrecover_done_delay_ms = 100\n"
                     "[table]\ntotal = 600\nextra = 0\ncountdown = 30\nmin_moves = 1\n");
        server = std::make_unique<CTableServerProcess>(std::vector<std::string>{
            "--config", m_folder.Native("server.ini"), "--port", "0", "--seed", "11", "--control", "stdin"});
        m_nPort = server->ReadListeningPort();
        ASSERT_GT(m_nPort, 0);

        CSingletonGameParas::m_strServerIp = "127.0.0.1";
        CSingletonGameParas::m_nServerPort = m_nPort;
        CSingletonGameParas::m_bUseProxy = 0;
        CSingletonGameParas::m_nDeskNo = kDesk;
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nFirstSeat = 0;
        CSingletonGameParas::m_bSwapped = false;
        SetSubType(SUBTYPE_FREE);
        g_nClickLock = 1;
        hosted = std::make_unique<CViewBoard>();
        ReopenFrame([this] { BeforeTheView(); });
        frame->ActivateFrame();
        Pump();
        Diagram()->Reset();
        frame->bOwnHandling = true;
    }

    void TearDown() override {
        Pump();  // what is still queued is handled under this table's parameters
        opponent.reset();
        server.reset();
        Diagram()->Reset();
        CSingletonGameParas::m_strServerIp = m_saved.ip;
        CSingletonGameParas::m_nServerPort = m_saved.port;
        CSingletonGameParas::m_bUseProxy = m_saved.useProxy;
        CSingletonGameParas::m_nDeskNo = m_saved.desk;
        CSingletonGameParas::m_nSubType = m_saved.subType;
        CSingletonGameParas::m_nSubTypeParam = m_saved.subTypeParam;
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        CSingletonGameParas::m_nFirstSeat = m_saved.firstSeat;
        CSingletonGameParas::m_bSwapped = m_saved.swapped;
        g_nClickLock = m_saved.clickLock;
        g_nTakeBackLimit = m_saved.takeBackLimit;
        g_nMaxTakeBackSteps = m_saved.maxTakeBackSteps;
        NetTest::TearDown();
        hosted.reset();
    }

    // What a test knows before the frame makes its view (the view reads the seated people when it is
    // made): the old frame's view has taken the process's players with it by then.
    virtual void BeforeTheView() {}

    // The rule variant the lobby hands over; the first player at the table fixes the server's.
    static void SetSubType(short subType) {
        CSingletonGameParas::m_nSubType = subType;
        CSingletonGameParas::m_nSubTypeParam = subType;
    }

    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }
    static CBaseBoard* Board() { return CSingletonBoardFactory::GetInstance(); }

    // Runs the loop, and reads what reaches the opponent, until done.
    bool RunUntil(const std::function<bool()>& done) {
        return RunLoopUntil(done, [this] { return opponent != nullptr && Collect() > 0; });
    }

    // The fixture's listener after the table's windows, then the frame connects and logs in as the
    // lobby starts it; back once the server has synchronised the sequence and answered the keep-alive
    // that follows.
    void LogIn() {
        AddMe(kMe, kMySeat);
        Listener();
        frame->ConnectGameServer();
        ASSERT_TRUE(RunUntil([&] { return Count(MSG_KEEPALIVE) >= 1; }));
    }

    // The opponent logs in to the other seat; both players are then told a new round begins, and my
    // ready is back.
    void SeatOpponent() {
        opponent = std::make_unique<TableClient>(m_nPort);
        opponent->Login(static_cast<std::int32_t>(kOpponent), kDesk, kOpponentSeat, -1,
                        CSingletonGameParas::m_nSubTypeParam);
        // The board answers the new round with my ready, which the server echoes.
        ASSERT_TRUE(RunUntil([&] {
            return Count(MSG_NEW_ROUND) >= 1 && Received(MSG_NEW_ROUND) >= 1 && Count(MSG_READY) >= 1;
        }));
    }

    // Both sides ready (mine from the board, on the new round) and start, as the button bar starts;
    // the game runs once its start has reached both.
    void StartGame() {
        opponent->SendRecord(MSG_READY, ReadyBody{kOpponentSeat, 1});
        ASSERT_TRUE(RunUntil([&] { return Count(MSG_READY) >= 2; }));
        SendMine(MSG_START, StartBody{kMySeat, 1});
        opponent->SendRecord(MSG_START, StartBody{kOpponentSeat, 1});
        // Each window gets its own copy: the game runs once the board has taken its copy too.
        ASSERT_TRUE(RunUntil([&] {
            return Count(MSG_GAME_START) >= 1 && Received(MSG_GAME_START) >= 1 &&
                   CSingletonGameParas::m_nGameState == GAMESTATE_PLAYING;
        }));
    }

    // From the local client, through the send path.
    template <typename Body>
    static void SendMine(short type, Body body) {
        MessageHeader header;
        header.m_nType = type;
        header.m_nLength = Body::GetSize();
        CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
    }
    // A chat line of mine, which the server sends back to everybody at the table after what it
    // received from me before.
    static void SendChat(const char* text) {
        ChatBody chat;
        chat.m_head.m_nUserId = static_cast<std::int32_t>(kMe);
        chat.m_head.m_nSeatNo = kMySeat;
        chat.m_head.m_nWatchNo = -1;
        chat.m_strText = text;
        MessageHeader header;
        header.m_nType = MSG_CHAT;
        header.m_nLength = chat.GetSize();
        CCommunicationLayer::GetInstance()->SendGameMessage(&header, &chat);
    }

    // Messages of the type posted to the table's windows so far.
    int Count(std::int16_t type) const {
        return static_cast<int>(std::count_if(delivered.begin(), delivered.end(),
                                              [type](const Delivered& d) { return d.nType == type; }));
    }
    // The types posted from that index on, keep-alive answers left out.
    std::vector<std::int16_t> TypesFrom(std::size_t first) const {
        std::vector<std::int16_t> types;
        for (std::size_t i = first; i < delivered.size(); ++i) {
            if (delivered[i].nType != MSG_KEEPALIVE) {
                types.push_back(delivered[i].nType);
            }
        }
        return types;
    }
    // The last body of the type posted to the table's windows, in host order.
    template <typename Body>
    std::optional<Body> LastPosted(std::int16_t type) const {
        for (auto it = delivered.rbegin(); it != delivered.rend(); ++it) {
            if (it->nType == type) {
                return ReadBody<Body>(static_cast<std::int64_t>(it->body.size()), it->body.data());
            }
        }
        return std::nullopt;
    }

    // What reached the opponent, in order.
    int Received(std::int16_t type) const {
        return static_cast<int>(std::count_if(toOpponent.begin(), toOpponent.end(),
                                              [type](const FramedMessage& m) { return m.nType == type; }));
    }
    template <typename Body>
    std::optional<Body> LastReceived(std::int16_t type) const {
        for (auto it = toOpponent.rbegin(); it != toOpponent.rend(); ++it) {
            if (it->nType == type) {
                return ReadBody<Body>(static_cast<std::int64_t>(it->body.size()), it->body.data());
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<CViewBoard> hosted;
    std::unique_ptr<CTableServerProcess> server;
    std::unique_ptr<TableClient> opponent;
    std::vector<FramedMessage> toOpponent;

private:
    std::size_t Collect() {
        const std::size_t n = opponent->Pump();
        for (FramedMessage& message : opponent->Take()) {
            toOpponent.push_back(std::move(message));
        }
        return n;
    }

    struct Saved {
        CString ip;
        int port;
        int useProxy;
        short desk, subType, subTypeParam, gameType, firstSeat;
        bool swapped;
        short clickLock, takeBackLimit, maxTakeBackSteps;
    };

    CScratchFolder m_folder;
    int m_nPort = 0;
    Saved m_saved{};
};
