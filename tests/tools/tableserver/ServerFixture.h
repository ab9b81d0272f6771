// A table server on loopback, stepped turn by turn on the manual clock, with scripted clients.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/Clock.h"
#include "tests/support/TableClient.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/TableServer.h"

using namespace tableserver;

constexpr std::int32_t kBlack = 1001;
constexpr std::int32_t kWhite = 1002;
constexpr std::int32_t kViewer = 1003;
constexpr std::int32_t kOther = 1004;
constexpr std::int32_t kFifth = 1005;
constexpr int kGraceSeconds = 20;

// Text in UTF-8 whatever the program's execution character set, as the roster file holds it.
inline std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

inline std::string TestRoster() {
    return Utf8(
        u8"[1001]\nusername = black\nnickname = 黑方\nscore = 100\navatar = black.swf\n"
        u8"[1002]\nusername = white\nnickname = 白方\nscore = 100\n"
        u8"[1003]\nusername = viewer\n"
        u8"[1004]\nusername = other\n"
        u8"[1005]\nusername = fifth\n");
}

// The server writes every fixed-size record at its size.
template <typename Record>
Record BodyAs(const FramedMessage& message) {
    if constexpr (std::is_trivially_copyable_v<Record>) {
        EXPECT_EQ(message.body.size(), static_cast<std::size_t>(Record::GetSize()))
            << "type " << message.nType;
    }
    const auto record = ReadBody<Record>(static_cast<std::int64_t>(message.body.size()), message.body.data());
    EXPECT_TRUE(record.has_value()) << "type " << message.nType << " with " << message.body.size()
                                    << " bytes";
    return record.value_or(Record{});
}

inline std::vector<short> Types(const std::vector<FramedMessage>& messages) {
    std::vector<short> types;
    for (const FramedMessage& message : messages) {
        types.push_back(message.nType);
    }
    return types;
}

// The messages of one type among those received.
inline std::vector<FramedMessage> OfType(const std::vector<FramedMessage>& messages, short type) {
    std::vector<FramedMessage> found;
    for (const FramedMessage& message : messages) {
        if (message.nType == type) {
            found.push_back(message);
        }
    }
    return found;
}

inline MoveRecord Stone(short side, int point, short type = MOVE_PLACE) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = point;
    move.m_nTo = point;
    move.m_nUsedTime = 3;
    return move;
}

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override { CClock::UseManual(1'000'000); }

    void TearDown() override {
        if (HasFailure()) {
            for (const std::string& line : m_log) {
                std::cerr << "server: " << line << "\n";
            }
        }
        m_clients.clear();
        m_server.reset();
        CClock::UseReal();
    }

    static ServerConfig TestConfig() {
        ServerConfig config;
        config.bind = "127.0.0.1";
        config.port = 0;
        config.seed = 7;
        // Shorter than the silence that closes the remaining players.
        config.graceSeconds = kGraceSeconds;
        return config;
    }

    void StartServer(ServerConfig config = TestConfig()) {
        m_server = std::make_unique<TableServer>(std::move(config), Roster::Parse(TestRoster(), "roster"),
                                                 [this](const std::string& line) { m_log.push_back(line); });
        m_port = m_server->Listen();
    }

    TableClient& Connect() {
        m_clients.push_back(std::make_unique<TableClient>(m_port));
        return *m_clients.back();
    }

    // Steps the server and reads every client until nothing moves any more.
    void Settle() {
        for (int idle = 0, round = 0; idle < 3 && round < 100000; ++round) {
            bool busy = m_server->RunOnce(0);
            for (const auto& client : m_clients) {
                busy = client->Pump() > 0 || busy;
            }
            idle = busy ? 0 : idle + 1;
        }
    }

    void Advance(std::uint64_t ms) {
        CClock::Advance(ms);
        Settle();
    }

    // Logged in and synchronised; what the login brought is taken away.
    TableClient& Join(std::int32_t uid, short desk, short seat, short watch = -1, short subtype = 1) {
        TableClient& client = Connect();
        client.Login(uid, desk, seat, watch, subtype);
        Settle();
        client.Take();
        return client;
    }

    // Both players through ready and start; every inbox at the table is emptied. The configuration
    // the first player got.
    GameConfigBody Begin(TableClient& a, TableClient& b) {
        a.SendRecord(MSG_READY, ReadyBody{0, 1});
        b.SendRecord(MSG_READY, ReadyBody{1, 1});
        Settle();
        a.SendRecord(MSG_START, StartBody{0, 1});
        b.SendRecord(MSG_START, StartBody{1, 1});
        Settle();
        const auto configs = OfType(a.Take(), MSG_GAME_CONFIG);
        TakeAll();
        EXPECT_EQ(configs.size(), 1u);
        return configs.empty() ? GameConfigBody{} : BodyAs<GameConfigBody>(configs[0]);
    }

    void Place(TableClient& client, short side, int point, short type = MOVE_PLACE) {
        client.SendRecord(MSG_MOVE, Stone(side, point, type));
        Settle();
    }

    void TakeAll() {
        for (const auto& client : m_clients) {
            client->Take();
        }
    }

    int Dropped(DropReason reason) const {
        return m_server->GetCounters().drops[static_cast<std::size_t>(reason)];
    }

    std::unique_ptr<TableServer> m_server;
    int m_port = 0;
    std::vector<std::unique_ptr<TableClient>> m_clients;
    std::vector<std::string> m_log;
};

// Two players logged in at desk 1 and a watcher of seat 0, in the ready phase with empty inboxes.
class TableFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
        black = &Join(kBlack, 1, 0);
        white = &Join(kWhite, 1, 1);
        viewer = &Join(kViewer, 1, 0, 0);
        TakeAll();
    }

    TableClient* black = nullptr;
    TableClient* white = nullptr;
    TableClient* viewer = nullptr;
};

// The same with a running game, seat 0 to move.
class GameFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        Begin(*black, *white);
    }
};
