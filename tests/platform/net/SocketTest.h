// A socket control with its event log, the fake server's helpers and the manual clock of the window
// tests.
#pragma once

#include <memory>
#include <vector>

#include "net/wire/Digests.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTrailer.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/ProtocolConstants.h"
#include "platform/net/GameSocketControl.h"
#include "tests/platform/net/SocketEventLog.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/WindowTest.h"

// Bytes that differ from their neighbours, so a lost, doubled or moved byte shows.
inline std::vector<BYTE> Pattern(std::size_t size, unsigned seed = 0) {
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<BYTE>((i * 7 + seed * 13 + i / 251) & 0xFF);
    }
    return bytes;
}

// A message as the client sends it: header, body, trailer.
inline std::vector<BYTE> ClientFrame(std::int16_t type, const std::vector<BYTE>& body,
                                     std::int32_t sequence) {
    MessageHeader header;
    header.m_nType = type;
    header.m_nLength = static_cast<std::int32_t>(body.size() + sizeof(MessageTrailer));
    header.Finish(sequence);
    const MessageTrailer trailer{TrailerDigest(body.data(), body.size(), sequence, SEQ_COMM_START)};
    PacketBuffer block;
    block.Fill(&header, sizeof header, body.data(), body.size(), &trailer, sizeof trailer);
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetSize());
}

class SocketTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        control.reset(new CGameSocketControl);
        control->SetEventSink(&log);
    }
    void TearDown() override {
        control.reset();
        WindowTest::TearDown();
    }

    // Connects to the server and runs the loop until both ends have the connection.
    void ConnectTo(CFakeGameServer& server, const char* address = "127.0.0.1") {
        const std::size_t before = log.results.size();
        const int accepted = server.Accepted();
        ASSERT_TRUE(control->ConnectSocket(address, server.Port()));
        ASSERT_TRUE(
            server.RunUntil([&] { return log.results.size() > before && server.Accepted() > accepted; }));
        ASSERT_EQ(log.results.back(), 1);
    }

    short Send(const std::vector<BYTE>& block) {
        return control->SendData(block.data(), static_cast<short>(block.size()), 0);
    }

    struct Releaser {
        void operator()(CGameSocketControl* p) const { p->Release(); }
    };
    std::unique_ptr<CGameSocketControl, Releaser> control;
    CSocketEventLog log;
};
