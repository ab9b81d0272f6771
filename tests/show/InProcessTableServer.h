// The table server run in the test's own process on a loopback port of its own, with the roster
// given (INI text). The game's parameters name it, the desk, and the game type and rule variant
// both players ask for. When the test has failed, the server's log is printed as the server goes.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/SingletonGameParas.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/TableServer.h"

class CInProcessTableServer : public tableserver::TableServer {
public:
    CInProcessTableServer(const std::string& roster, short desk, bool avatars = false)
        : CInProcessTableServer(roster, desk, avatars, std::make_shared<std::vector<std::string>>()) {}
    ~CInProcessTableServer() {
        if (::testing::Test::HasFailure()) {
            for (const std::string& line : *m_log) {
                std::cerr << "server: " << line << "\n";
            }
        }
    }
    CInProcessTableServer(const CInProcessTableServer&) = delete;
    CInProcessTableServer& operator=(const CInProcessTableServer&) = delete;

private:
    // The log outlives the server, which may write to it as it goes.
    CInProcessTableServer(const std::string& roster, short desk, bool avatars,
                          std::shared_ptr<std::vector<std::string>> log)
        : TableServer(Config(avatars), tableserver::Roster::Parse(roster, "roster"),
                      [log](const std::string& line) { log->push_back(line); }),
          m_log(std::move(log)) {
        CSingletonGameParas::m_strServerIp = "127.0.0.1";
        CSingletonGameParas::m_nServerPort = Listen();
        CSingletonGameParas::m_nGameType = 102;
        CSingletonGameParas::m_nDeskNo = desk;
        CSingletonGameParas::m_nSubTypeParam = 1;
    }

    static tableserver::ServerConfig Config(bool avatars) {
        tableserver::ServerConfig config;
        config.bind = "127.0.0.1";
        config.port = 0;
        config.avatars = avatars;
        return config;
    }

    std::shared_ptr<std::vector<std::string>> m_log;
};
