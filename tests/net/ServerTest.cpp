/*
 * Runs the client against a fake server on a loopback connection, so that numbering, framing and
 * reassembly are checked through the real socket control. Connect() waits for the login, which is
 * therefore message 0 in server.Messages() and counts in every later wait. For sending, the tests
 * compare what the server parsed; for receiving, one test feeds the same byte stream in different
 * pieces and compares what the windows get. Traffic moves while RunUntil() runs, so a test has to
 * wait for an effect before it relies on it.
 */
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/RecoveryBodies.h"
#include "tests/net/NetTest.h"
#include "tests/support/FakeGameServer.h"

namespace {

// The frame with the real socket control, talking to the fake server on loopback.
class ServerTest : public NetTest {
protected:
    bool UsesRealControl() const override { return true; }

    // Connected as the socket control reports it, and logged in: the login is the first message.
    void Connect() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(frame->m_pSocket, nullptr);
        // A test may have added my record itself before connecting; it is not added twice.
        if (CPlayerManager::GetInstance()->GetMe() == nullptr) {
            AddMe(100, 1);
        }
        CSingletonGameParas::m_bConnectionLost = 1;
        frame->m_pSocket->ConnectSocket("127.0.0.1", server.Port());
        ASSERT_TRUE(Received(1));
        ASSERT_EQ(server.Messages()[0].message.nType, MSG_LOGIN);
    }

    void SendMove(short round) {
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nFrom = move.m_nTo = round;
        move.m_nRound = round;
        MessageHeader header;
        header.m_nType = MSG_MOVE;
        header.m_nLength = MoveRecord::GetSize();
        Comm().SendGameMessage(&header, &move);
    }

    void SendChat(const char* text) {
        ChatBody chat;
        chat.m_head.m_nUserId = 100;
        chat.m_strText = text;
        MessageHeader header;
        header.m_nType = MSG_CHAT;
        header.m_nLength = chat.GetSize();
        Comm().SendGameMessage(&header, &chat);
    }

    // n is the total since the start, login included, not the number of new messages: after
    // Connect(), Received(2) waits for one more. The result is false if the wait ends without
    // them.
    bool Received(std::size_t n) {
        return server.RunUntil([&] { return server.Messages().size() >= n; });
    }

    CFakeGameServer server;
};

TEST_F(ServerTest, FrameHostsTheSocketControlAsAChildWindow) {
    CWnd* pControl = frame->GetDlgItem(IDC_SOCKET_CONTROL);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->GetSafeHwnd(), frame->m_wndSocket.GetSafeHwnd());
    CString name;
    pControl->GetWindowText(name);
    EXPECT_EQ(name, "GameZuqSock");
    EXPECT_NE(frame->m_pSocket, nullptr);
}

TEST_F(ServerTest, SendsAreNumberedOnceTheSequenceIsSynchronised) {
    Connect();
    SendChat("first");
    SendChat("second");
    ASSERT_TRUE(Received(3));

    constexpr std::int32_t kComm = 0x2468ACE0;
    // The server needs the same Comm number as the client to check trailer digests, and needs it
    // before the first synchronised message arrives.
    server.SetSequenceComm(kComm);
    SequenceSyncBody sync;
    sync.m_nSequenceComm = kComm;
    sync.m_nSequenceClient = 7000;
    sync.m_nSequenceServer = 31;
    server.Send(CFakeGameServer::Frame(MSG_SEQUENCE_SYNC, Wire(sync)));
    // This wait is also what makes the client process the synchronisation. Moves sent earlier
    // would still go out with the unsynchronised number.
    ASSERT_TRUE(Received(4)) << "the keep-alive answers the synchronisation";
    SendMove(1);
    SendMove(2);
    SendChat("third");
    ASSERT_TRUE(Received(7));

    struct Expected {
        std::int16_t nType;
        std::int32_t nSequence;
    };
    // The first three share the start number, as nothing is counted before synchronisation. The
    // server then sets 7000 as the last number used, so the keep-alive takes 7001 and the next
    // three sends 7002 to 7004.
    const std::vector<Expected> expected = {{MSG_LOGIN, SEQ_CLIENT_START},
                                            {MSG_CHAT_UNSYNCED, SEQ_CLIENT_START},
                                            {MSG_CHAT_UNSYNCED, SEQ_CLIENT_START},
                                            {MSG_KEEPALIVE, 7001},
                                            {MSG_MOVE, 7002},
                                            {MSG_MOVE, 7003},
                                            {MSG_CHAT, 7004}};
    const auto& messages = server.Messages();
    ASSERT_EQ(messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].message.nType, expected[i].nType);
        EXPECT_EQ(messages[i].message.nSequence, expected[i].nSequence);
        EXPECT_TRUE(messages[i].bHeaderDigestOk);
        EXPECT_TRUE(messages[i].bTrailerDigestOk);
    }
    EXPECT_FALSE(server.StreamBroken());
}

TEST_F(ServerTest, UnsyncedQuitGoesOutWithItsOwnBody) {
    AddMe(100, 1);
    Connect();
    PlayerQuitBody quit;
    quit.m_nUserId = 100;
    quit.m_nSeat = 1;
    MessageHeader header;
    header.m_nType = MSG_PLAYER_QUIT;
    header.m_nLength = PlayerQuitBody::GetSize();
    Comm().SendGameMessage(&header, &quit);
    ASSERT_TRUE(Received(2));
    const CFakeGameServer::Received& got = server.Messages()[1];
    EXPECT_EQ(got.message.nType, MSG_PLAYER_QUIT_UNSYNCED);
    // The received header is in network order, and ToHostOrder() converts in place, so it works on
    // a copy. The length is then 8 bytes of body + 17 = 25.
    MessageHeader host = got.message.header;
    host.ToHostOrder();
    EXPECT_EQ(host.m_nLength, 25);
    EXPECT_TRUE(got.bTrailerDigestOk);
}

TEST_F(ServerTest, WatchersMoveNeverLeavesTheClient) {
    Connect();
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING;
    SendMove(1);
    // The chat gives the test something to wait for: a stream keeps its order, so once the chat is
    // message 1 the move cannot still be on its way.
    SendChat("watching");
    ASSERT_TRUE(Received(2));
    EXPECT_EQ(server.Messages()[1].message.nType, MSG_CHAT_UNSYNCED) << "the move would have come first";
}

// ---- one stream, however it arrives ----

enum class Split { Whole, ByteByByte, Random };

void PrintTo(Split split, std::ostream* os) {
    *os << (split == Split::Whole ? "Whole" : split == Split::ByteByByte ? "ByteByByte" : "Random");
}

class StreamSplits : public ServerTest, public ::testing::WithParamInterface<Split> {};

// Joins the parts in order with nothing between them; an empty part adds nothing.
std::vector<BYTE> Concat(const std::vector<std::vector<BYTE>>& parts) {
    std::vector<BYTE> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST_P(StreamSplits, PostTheSameMessages) {
    // Two windows listen, so each message is expected twice, once per window.
    Listener();
    Listener();
    Connect();

    std::vector<std::vector<BYTE>> moves;
    for (short i = 1; i <= 3; ++i) {
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nFrom = move.m_nTo = 16 * i;
        move.m_nRound = i;
        moves.push_back(Wire(move));
    }
    RecoverGameBody game;
    // This count tells the receiver how many bare records follow the frame. Three moves of 20
    // bytes make 60 bytes without any header of their own.
    game.m_nMoveCount = 3;
    ChatBody chat;
    chat.m_head.m_nUserId = 200;
    chat.m_strText = "你好";
    const std::vector<BYTE> table(40, 0x3C);

    MessageHeader oddHeader;  // announces 36 bytes, 40 follow
    oddHeader.m_nType = MSG_RECOVER_TABLE;
    oddHeader.m_nLength = 36;
    oddHeader.Finish(0);
    const std::vector<BYTE> oddTable = Concat(
        {std::vector<BYTE>(reinterpret_cast<BYTE*>(&oddHeader), reinterpret_cast<BYTE*>(&oddHeader) + 32),
         table});

    // The moves after MSG_RECOVER_GAME have no header and are expected as a single
    // MSG_RECOVER_MOVES. If the receiver misjudged the 40-byte table or these 60 bytes, it would
    // look for the next header in the wrong place, so the frames that follow also check the
    // boundaries.
    const std::vector<BYTE> stream =
        Concat({oddTable, CFakeGameServer::Frame(MSG_RECOVER_GAME, Wire(game)), Concat(moves),
                CFakeGameServer::Frame(MSG_RECOVER_DONE, {}), CFakeGameServer::Frame(MSG_MOVE, moves[0]),
                CFakeGameServer::Frame(MSG_CHAT_UNSYNCED, Wire(chat))});

    // Left empty for Split::Whole, which sends the stream without cutting it.
    std::vector<std::size_t> pieces;
    if (GetParam() == Split::ByteByByte) {
        pieces.assign(stream.size(), 1);
    } else if (GetParam() == Split::Random) {
        // The fixed seed repeats the same cuts on each run. Pieces of 1 to 45 bytes can end inside
        // a 32-byte header or run past it into the body.
        std::mt19937 random(20240611);
        std::uniform_int_distribution<std::size_t> size(1, 45);
        for (std::size_t sent = 0; sent < stream.size();) {
            pieces.push_back(size(random));
            sent += pieces.back();
        }
    }
    server.Send(stream, pieces);

    struct Posted {
        std::int16_t nType;
        std::vector<BYTE> body;
        bool operator==(const Posted&) const = default;
    };
    // Two entries differ from what was sent: the table has all 40 bytes although 36 were
    // announced, and MSG_CHAT_UNSYNCED arrives as MSG_CHAT.
    const std::vector<Posted> expected = {
        {MSG_RECOVER_TABLE, table}, {MSG_RECOVER_GAME, Wire(game)}, {MSG_RECOVER_MOVES, Concat(moves)},
        {MSG_RECOVER_DONE, {}},     {MSG_MOVE, moves[0]},           {MSG_CHAT, Wire(chat)}};
    ASSERT_TRUE(server.RunUntil([&] { return delivered.size() >= 2 * expected.size(); }));
    std::vector<Posted> first;
    std::vector<Posted> second;
    // Each message goes to both windows before the next one is posted, so even places belong to
    // one window and odd places to the other.
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        (i % 2 == 0 ? first : second).push_back(Posted{delivered[i].nType, delivered[i].body});
    }
    EXPECT_TRUE(first == expected);
    EXPECT_TRUE(second == expected);
    EXPECT_TRUE(boxes.Shown().empty()) << "every header digest matches";
}

INSTANTIATE_TEST_SUITE_P(Server, StreamSplits,
                         ::testing::Values(Split::Whole, Split::ByteByByte, Split::Random),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
