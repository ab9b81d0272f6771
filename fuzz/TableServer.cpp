// A running table server on loopback fed by scripted clients: the input connects clients, logs them
// in, sends them messages (framed, numbered and digested as the client does, or raw bytes), closes
// them and moves the manual clock. Everything the server sends has a good header digest. Clients
// close with a reset, so that no connection waits in TIME_WAIT after the run.
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/StreamScript.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "tests/support/TableClient.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/TableServer.h"

using namespace tableserver;

namespace {

// With this many clients open, a connect step does nothing.
constexpr std::size_t kMaxClients = 6;

const char kRoster[] =
    "[1001]\nusername = black\nnickname = black\nscore = 100\navatar = black.swf\n"
    "[1002]\nusername = white\nnickname = white\n"
    "[1003]\nusername = viewer\n";

void Reset(std::unique_ptr<TableClient>& client) {
    // Lingering switched on with a time of zero makes the close send a reset and drop unsent data.
    // It must be set while the socket is still open, so before the client is destroyed.
    const linger reset{1, 0};
    ::setsockopt(client->GetFd(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    client.reset();
}

class Run {
public:
    Run() {
        ServerConfig config;
        config.bind = "127.0.0.1";
        // Port 0 lets the system pick a free one; Listen returns the port that the clients then
        // connect to.
        config.port = 0;
        config.seed = 7;
        config.avatars = true;
        m_server = std::make_unique<TableServer>(std::move(config), Roster::Parse(kRoster, "roster"),
                                                 [](const std::string&) {});
        m_port = m_server->Listen();
    }
    // The order matters. Reset leaves null pointers in m_clients, and Settle calls through every
    // entry, so the vector is emptied first. Settle then lets the server handle the lost
    // connections before it is destroyed itself.
    ~Run() {
        for (auto& client : m_clients) {
            Reset(client);
        }
        m_clients.clear();
        Settle();
        m_server.reset();
    }

    // Runs one operation and lets the traffic settle. The byte that picks a client is read only
    // when there is one, so the same bytes can mean different steps depending on who is connected.
    void Step(FuzzInput& input) {
        const std::uint8_t op = input.Byte();
        TableClient* client = m_clients.empty() ? nullptr : m_clients[input.Byte() % m_clients.size()].get();
        switch (op % 6) {
            case 0:
                if (m_clients.size() < kMaxClients) {
                    m_clients.push_back(std::make_unique<TableClient>(m_port));
                }
                break;
            case 1:
                if (client != nullptr) {
                    const std::uint8_t who = input.Byte();
                    // Most bytes choose from 1001 to 1004, and 1004 is not in the roster: 7 gives
                    // 1001 + 3 = 1004. From 200 up, the id is any word of the input.
                    const std::int32_t uid =
                        who < 200 ? 1001 + who % 4 : static_cast<std::int32_t>(input.Word());
                    const short desk = static_cast<short>(input.Byte() % 3);
                    const std::uint8_t place = input.Byte();
                    const short seat = static_cast<short>(place % 3);
                    // The top bit turns watching on and bits 4 and 5 say which seat: 0xA1 gives
                    // seat 2 and watch 2, while 0x21 gives seat 0 and watch -1.
                    const short watch = place & 0x80 ? static_cast<short>(place >> 4 & 3) : short{-1};
                    client->Login(uid, desk, seat, watch);
                }
                break;
            case 2:
                // The step is read before the client is tested, so its bytes are used up even when
                // nobody is connected.
                if (const auto step = StreamScript::Next(input); step && client != nullptr) {
                    if (step->type) {
                        client->Send(*step->type, step->body);
                    } else {
                        client->SendBytes(step->body);
                    }
                }
                break;
            case 3:
                if (!m_clients.empty()) {
                    auto& leaving = m_clients[input.Byte() % m_clients.size()];
                    Reset(leaving);
                    // leaving refers to the vector's own entry, null since Reset. It is the only
                    // null one, so the search finds exactly that entry.
                    m_clients.erase(std::find(m_clients.begin(), m_clients.end(), leaving));
                }
                break;
            case 4:
                CClock::Advance(std::uint64_t{input.Word()} * 100);
                break;
            default:
                break;
        }
        Settle();
    }

private:
    void Settle() {
        // Ends after three idle rounds in a row; any traffic starts the count again. The cap of
        // 1000 rounds ends it even if the two sides never stop talking.
        for (int idle = 0, round = 0; idle < 3 && round < 1000; ++round) {
            bool busy = m_server->RunOnce(0);
            for (const auto& client : m_clients) {
                // Pump stands first so that it runs for every client; with busy first, the ||
                // would skip it once anything had been busy.
                busy = client->Pump() > 0 || busy;
                for (const FramedMessage& message : client->Take()) {
                    Check(message.nType == MSG_RECOVER_MOVES || message.header.CheckDigest(),
                          "the server's headers have good digests");
                }
            }
            idle = busy ? 0 : idle + 1;
        }
    }

    std::unique_ptr<TableServer> m_server;
    int m_port = 0;
    std::vector<std::unique_ptr<TableClient>> m_clients;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set before the server exists, so that it starts on manual time. The inner block ends the
    // Run, whose destructor still drives the server, before the real clock returns.
    CClock::UseManual(1'000'000);
    {
        Run run;
        FuzzInput input(data, size);
        for (int steps = 0; !input.Empty() && steps < 200; ++steps) {
            run.Step(input);
        }
    }
    CClock::UseReal();
    return 0;
}
