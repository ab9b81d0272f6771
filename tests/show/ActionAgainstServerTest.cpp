// A magic action from the table view through the real socket control to the table server and back,
// with an opponent at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "net/wire/MessageTypes.h"
#include "table/GameActionListion.h"
#include "tests/net/NetTest.h"
#include "tests/show/InProcessTableServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/TableClient.h"

namespace {

constexpr std::int32_t kMe = 1001;
constexpr std::int32_t kRival = 1002;
constexpr short kDesk = 1;

class ActionAgainstServer : public NetTest {
protected:
    // Returning true makes the base fixture use the real socket control, so the messages below
    // cross an actual connection to the server made in SetUp.
    bool UsesRealControl() const override { return true; }

    // The base is set up first. The server then gets its two users as configuration text, with the
    // sections named after kMe and kRival.
    void SetUp() override {
        NetTest::SetUp();
        m_server = std::make_unique<CInProcessTableServer>(
            "[1001]\nusername = me\n[1002]\nusername = rival\n", kDesk);
    }

    // The order runs from the clients to the server: the opponent goes first, then the local side
    // in the base fixture, and the server last, so that neither client outlives the server it is
    // connected to.
    void TearDown() override {
        m_rival.reset();
        NetTest::TearDown();
        m_server.reset();
    }

    // The loop, the server and the opponent take turns until the condition holds.
    bool Run(const std::function<bool()>& done) {
        // The server and the opponent live in this process and move only when Turn calls them, so
        // waiting on the message loop alone would never end.
        return RunLoopUntil(done, [this] { return Turn(); });
    }
    // One turn of the server and of the opponent; whether either did something.
    bool Turn() {
        bool busy = m_server->RunOnce(0);
        // Pump stands to the left of the || on purpose: with the operands swapped, a busy server
        // would short-circuit the expression and the opponent would miss its turn.
        busy = m_rival->Pump() > 0 || busy;
        for (FramedMessage& message : m_rival->Take()) {
            m_rivalGot.push_back(std::move(message));
        }
        return busy;
    }

    int Count(std::int16_t nType) const {
        return static_cast<int>(std::ranges::count(delivered, nType, &Delivered::nType));
    }
    int RivalCount(std::int16_t nType) const {
        return static_cast<int>(std::ranges::count(m_rivalGot, nType, &FramedMessage::nType));
    }

    std::unique_ptr<CInProcessTableServer> m_server;
    std::unique_ptr<TableClient> m_rival;
    std::vector<FramedMessage> m_rivalGot;
};

TEST_F(ActionAgainstServer, AnActionGoesOnlyOnceSynchronisedAndComesBackUnchanged) {
    m_rival = std::make_unique<TableClient>(CSingletonGameParas::m_nServerPort);
    m_rival->Login(kRival, kDesk, 1);
    ASSERT_TRUE(Run([this] { return m_rival->IsSynchronised(); }));
    // What the opponent received while logging in is forgotten, so the later checks see only what
    // follows.
    m_rivalGot.clear();

    auto me = std::make_unique<PlayerInfo>();
    me->id = kMe;
    me->seatno = 0;
    me->watchno = -1;
    me->status = PERSONSTATUS_SEATED;
    CPlayerManager::GetInstance()->InsertPlayer(std::move(me), true);
    CPlayerManager::GetInstance()->SetMyId(kMe);
    Listener();
    CGameActionListion listener(&frame->m_wndView);
    ActionRecord record;
    record.m_nSerial = 4321;
    record.m_nType = 1;
    record.m_nItemId = 3;
    record.m_nSenderId = kMe;
    record.m_nReceiverId = kRival;
    std::strcpy(record.m_szText, "加油");
    record.m_nTextLength = static_cast<short>(std::strlen(record.m_szText));
    // This copy is the yardstick for three checks: the caller's record after the send, the body
    // that comes back here and the body the opponent gets.
    const ActionRecord before = record;

    // Connected and logged in, the server's answer not read yet.
    frame->ConnectGameServer();
    // The opponent's login was the first, so a count of 2 means that the local one has reached the
    // server too.
    ASSERT_TRUE(Run([this] { return m_server->GetCounters().logins == 2; }));
    ASSERT_EQ(Count(MSG_SEQUENCE_SYNC), 0);
    // This send falls between login and synchronisation and should leave no trace. If it were
    // queued instead, the counts at the end would be 2.
    listener.SendMagicAction(&record);

    ASSERT_TRUE(Run([this] { return Count(MSG_SEQUENCE_SYNC) == 1; }));
    listener.SendMagicAction(&record);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the caller's record stays in host order";
    ASSERT_TRUE(Run([this] { return Count(MSG_MAGIC_ACTION) > 0 && RivalCount(MSG_MAGIC_ACTION) > 0; }));
    // Whatever else was still on its way arrives too.
    for (int turn = 0; turn < 10; ++turn) {
        // Ten more turns give a second copy time to show up; the wait above ends as soon as the
        // first has arrived on both sides.
        Turn();
        Pump();
    }

    EXPECT_EQ(Count(MSG_MAGIC_ACTION), 1) << "the action before the synchronisation was dropped";
    EXPECT_EQ(RivalCount(MSG_MAGIC_ACTION), 1);
    for (const Delivered& d : delivered) {
        if (d.nType == MSG_MAGIC_ACTION) {
            EXPECT_EQ(d.body, Wire(before)) << "back from the server as it was sent";
        }
    }
    for (const FramedMessage& message : m_rivalGot) {
        if (message.nType == MSG_MAGIC_ACTION) {
            EXPECT_EQ(message.body, Wire(before));
        }
    }
    // A value-initialised object of the counter's own type stands for no drops at all, without
    // naming that type here.
    EXPECT_EQ(m_server->GetCounters().drops, decltype(m_server->GetCounters().drops){});
}

}  // namespace
