/*
 * Drives the communication layer's send calls and checks the blocks that reach the socket: whether
 * a message goes out at all, under which type, and with which sequence number and digests. The
 * outcome depends on shared state that a test sets first: the connection made on the current
 * instance, the global sequence counters, the role and the review mode. The Send fixture builds
 * small messages and parses the recorded blocks back into fields. Later tests cover the keep-alive
 * timer, a missing socket control, and replay, where a move loops back to the windows instead of
 * going out.
 */
#include <ostream>
#include <string>
#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/Clock.h"
#include "platform/com/ComError.h"
#include "tests/net/NetTest.h"
#include "tests/net/wire/HexBytes.h"

namespace {

constexpr std::uint32_t kMe = 100;

// The one move these tests send, so a recorded or looped body can be checked against
// Wire(AMove()).
MoveRecord AMove() {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = 1;
    move.m_nFrom = move.m_nTo = 112;
    move.m_nUsedTime = 7;
    move.m_nRound = 3;
    return move;
}

// nLength counts the body alone. The block that goes out announces 17 more, for the trailer.
MessageHeader HeaderFor(std::int16_t nType, std::int32_t nLength) {
    MessageHeader header;
    header.m_nType = nType;
    header.m_nLength = nLength;
    return header;
}

class Send : public NetTest {
protected:
    // The move is passed as a struct in host order; the layer encodes it. SendRawMessage differs
    // in taking bytes that are already encoded.
    void SendMove() {
        MoveRecord move = AMove();
        MessageHeader header = HeaderFor(MSG_MOVE, MoveRecord::GetSize());
        Comm().SendGameMessage(&header, &move);
    }

    // A body of the right size for any type: the filter looks only at the type.
    void SendTyped(std::int16_t nType) {
        UserLeaveBody body;
        body.m_nUserId = kMe;
        MessageHeader header = HeaderFor(nType, UserLeaveBody::GetSize());
        Comm().SendGameMessage(&header, &body);
    }

    void SendQuit() {
        PlayerQuitBody quit;
        quit.m_nUserId = kMe;
        quit.m_nSeat = 1;
        MessageHeader header = HeaderFor(MSG_PLAYER_QUIT, PlayerQuitBody::GetSize());
        Comm().SendGameMessage(&header, &quit);
    }

    // Puts the counters in the state that follows a sequence sync. nClient is the last number
    // used, so after Synchronise(41) the next message carries 42.
    static void Synchronise(std::int32_t nClient) {
        g_bSequenceSynced = true;
        m_nSequence_Client = nClient;
        m_nSequence_Comm = 0x0BADCAFE;
    }

    // Parses everything recorded so far on each call, so a test that wants just the newer blocks
    // clears socket->sent first.
    std::vector<SentMessage> Sent() const { return ReadSent(socket->sent); }

    std::vector<std::int16_t> SentTypes() const {
        std::vector<std::int16_t> types;
        for (const SentMessage& m : Sent()) {
            types.push_back(m.nType);
        }
        return types;
    }
};

// ---- what may go out ----

TEST_F(Send, NothingGoesOutBeforeTheFirstConnection) {
    SendMove();
    Comm().SendKeepAlive();
    EXPECT_TRUE(socket->sent.empty());

    Connect();
    SendMove();
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_MOVE});

    // A new instance has never been connected.
    CCommunicationLayer::DestroyInstance();
    SendMove();
    // Still the one move from before: the new instance added nothing.
    EXPECT_EQ(socket->sent.size(), 1u);
}

TEST_F(Send, FailedConnectionDoesNotOpenTheWay) {
    frame->OnSocketConnect(0);
    SendMove();
    EXPECT_TRUE(socket->sent.empty());
}

TEST_F(Send, ConnectionLostLaterStillSends) {
    Connect();
    // The send asks whether a connection was ever made, not whether it is still up. CanSend does
    // look at this flag and answers false at the same moment.
    CSingletonGameParas::m_bConnectionLost = 1;
    SendMove();
    EXPECT_EQ(socket->sent.size(), 1u);
    EXPECT_FALSE(Comm().CanSend());
}

struct CanSendCase {
    short nReviewMode;
    short bConnectionLost;
    bool bCanSend;
};

class CanSend : public NetTest, public ::testing::WithParamInterface<CanSendCase> {};

TEST_P(CanSend, OnlyOnlineWithTheConnectionUp) {
    CSingletonGameParas::m_nReviewMode = GetParam().nReviewMode;
    CSingletonGameParas::m_bConnectionLost = GetParam().bConnectionLost;
    EXPECT_EQ(Comm().CanSend(), GetParam().bCanSend);
}

// A lost connection or a nonzero review mode is each enough to turn the answer to false.
INSTANTIATE_TEST_SUITE_P(Send, CanSend,
                         ::testing::Values(CanSendCase{0, 0, true}, CanSendCase{0, 1, false},
                                           CanSendCase{1, 0, false}, CanSendCase{2, 0, false}));

struct FilterCase {
    std::int16_t nType;
    bool bSent;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.nType;
}

class WatcherFilter : public Send, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(WatcherFilter, LetsAWatcherSendOnlyItsFewTypes) {
    Connect();
    Synchronise(20);  // no replacements
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING;
    SendTyped(GetParam().nType);
    EXPECT_EQ(SentTypes(),
              GetParam().bSent ? std::vector<std::int16_t>{GetParam().nType} : std::vector<std::int16_t>{});
    // Cleared so that the second check sees the seated player's message alone.
    socket->sent.clear();
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
    SendTyped(GetParam().nType);
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{GetParam().nType}) << "a player sends everything";
}

// Chat passes in both its forms, but a quit passes only as MSG_PLAYER_QUIT. A watcher's quit that
// has been turned into the unsynced type is therefore stopped, as WatcherBeforeSyncIsDropped
// shows.
INSTANTIATE_TEST_SUITE_P(Send, WatcherFilter,
                         ::testing::Values(FilterCase{MSG_LOGIN, true}, FilterCase{MSG_CHAT_UNSYNCED, true},
                                           FilterCase{MSG_KEEPALIVE, true}, FilterCase{MSG_CHAT, true},
                                           FilterCase{MSG_PLAYER_QUIT, true},
                                           FilterCase{MSG_USER_LEAVE, true},
                                           FilterCase{MSG_MAGIC_ACTION, true}, FilterCase{MSG_MOVE, false},
                                           FilterCase{MSG_READY, false}, FilterCase{MSG_START, false},
                                           FilterCase{MSG_PLAYER_QUIT_UNSYNCED, false},
                                           FilterCase{MSG_QUIT_ANSWER, false},
                                           FilterCase{MSG_GAME_RESULT, false}),
                         [](const auto& info) { return std::to_string(info.param.nType); });

// ---- numbering and framing ----

TEST_F(Send, BlockIsHeaderBodyAndTrailer) {
    Connect();
    Synchronise(41);
    SendMove();
    ASSERT_EQ(socket->sent.size(), 1u);
    // 20 bytes of move and 49 of framing: a 32-byte header and a 17-byte trailer. The length in
    // the header counts what follows it, hence 20 + 17 = 37 below.
    EXPECT_EQ(socket->sent[0].size(), 20u + 49u);
    const SentMessage sent = Sent()[0];
    EXPECT_EQ(sent.nHeaderLength, 37);
    EXPECT_EQ(sent.nSequence, 42);
    EXPECT_EQ(sent.body, Wire(AMove()));
    EXPECT_TRUE(sent.bHeaderDigestOk);
    EXPECT_TRUE(sent.bTrailerDigestOk);
}

TEST_F(Send, KeepAliveOnlyWhileSynchronised) {
    Connect();
    Comm().SendKeepAlive();
    EXPECT_TRUE(socket->sent.empty());
    // A keep-alive that is held back must not use up a number.
    EXPECT_EQ(m_nSequence_Client, SEQ_CLIENT_START);

    Synchronise(9);
    Comm().SendKeepAlive();
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(socket->sent[0].size(), 49u);
    const SentMessage sent = Sent()[0];
    EXPECT_EQ(sent.nType, MSG_KEEPALIVE);
    EXPECT_EQ(sent.nHeaderLength, 17);
    EXPECT_EQ(sent.nSequence, 10);
    EXPECT_TRUE(sent.bTrailerDigestOk);
}

TEST_F(Send, KeepAliveIgnoresTheConnectionAndTheRole) {
    // There is no Connect here on purpose: being synchronised is enough for a keep-alive, while a
    // game message also needs a connection.
    Synchronise(9);
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING;
    Comm().SendKeepAlive();
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_KEEPALIVE});
}

// Made with coreutils over the body, then client sequence, trailer constant and communication
// sequence, each big-endian:
//   printf 'abc\x00\x00\x27\x11\x5a\x3c\x96\xe1\x13\x57\x24\x68' | md5sum
TEST_F(Send, TrailerCoversBodyAndSequenceState) {
    // MakeTrailer takes both counters from the shared state, not as arguments, so they have to be
    // set before the call.
    m_nSequence_Client = 10001;
    m_nSequence_Comm = 0x13572468;
    const BYTE body[] = {'a', 'b', 'c'};
    Md5Digest digest{};
    CCommunicationLayer::MakeTrailer(3, body, digest);
    EXPECT_EQ(Bytes(digest.data(), digest.size()), Hex("9dbba42610a97547606c43d28c4e9325"));
    // Without a body the digest covers just the counters and the constant. This is the trailer a
    // keep-alive carries.
    CCommunicationLayer::MakeTrailer(0, nullptr, digest);
    EXPECT_EQ(Bytes(digest.data(), digest.size()), Hex("a3785bfb844dee53c769a31add8b1ac0"));
    // A single step of this counter has to change the digest even though body and client sequence
    // stay the same.
    ++m_nSequence_Comm;
    CCommunicationLayer::MakeTrailer(0, nullptr, digest);
    EXPECT_NE(Bytes(digest.data(), digest.size()), Hex("a3785bfb844dee53c769a31add8b1ac0"));
}

// Pins each byte. The header is the type, two zero bytes, the length 17, the sequence, a 16-byte
// digest and four zero bytes, 32 in all; the trailer is a 16-byte digest and one zero byte.
TEST_F(Send, KeepAliveIsOneBlockOf49Bytes) {
    // The header digest: printf '\x0b\xc3\x00\x00\x00\x11\x00\x00\x27\x11WZQ5' | md5sum
    const auto expected =
        Hex("0bc3 0000 00000011 00002711 fcee29155f64c1d23a5dcf36ed977649 00000000"
            "a3785bfb844dee53c769a31add8b1ac0 00");
    Synchronise(SEQ_CLIENT_START);
    // Has to come after Synchronise, which overwrites this counter; the expected trailer digest
    // depends on it.
    m_nSequence_Comm = SEQ_COMM_START;
    Comm().SendKeepAlive();
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(socket->sent[0], expected);
}

// ---- the replacements while not synchronised ----

std::vector<BYTE> ChatBytes(const char* text) {
    ChatBody chat;
    chat.m_head.m_nUserId = kMe;
    chat.m_strText = text;
    return Wire(chat);
}

TEST_F(Send, RawChatGoesOutAsUnsyncedUntilSynchronised) {
    Connect();
    const std::vector<BYTE> chat = ChatBytes("hi");
    // Sent twice to show that an unsynced message does not advance the counter: both carry
    // SEQ_CLIENT_START, and the first one after Synchronise(300) carries 301.
    for (int i = 0; i < 2; ++i) {
        MessageHeader header = HeaderFor(MSG_CHAT, static_cast<std::int32_t>(chat.size()));
        Comm().SendRawMessage(&header, chat.data());
    }
    Synchronise(300);
    MessageHeader header = HeaderFor(MSG_CHAT, static_cast<std::int32_t>(chat.size()));
    Comm().SendRawMessage(&header, chat.data());

    const std::vector<SentMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].nType, MSG_CHAT_UNSYNCED);
        EXPECT_EQ(sent[i].nSequence, SEQ_CLIENT_START);
    }
    EXPECT_EQ(sent[2].nType, MSG_CHAT);
    EXPECT_EQ(sent[2].nSequence, 301);
    for (const SentMessage& m : sent) {
        EXPECT_EQ(m.body, chat);
        EXPECT_EQ(m.nHeaderLength, static_cast<std::int32_t>(chat.size()) + 17);
        EXPECT_TRUE(m.bHeaderDigestOk);
    }
}

TEST_F(Send, RawMessageOfAnImpossibleLengthIsDropped) {
    Connect();
    // As long as the largest length tried, so the announced length never reaches past the buffer.
    const std::vector<BYTE> bytes(40000);
    // With 49 bytes of framing a block may have at most 32767 bytes. A body of 32767 - 48 would
    // make 32768 and is dropped; 32767 - 49, sent below, just fits.
    for (std::int32_t length : {-1, 32767 - 48, 40000}) {
        MessageHeader header = HeaderFor(MSG_CHAT, length);
        Comm().SendRawMessage(&header, bytes.data());
    }
    EXPECT_TRUE(socket->sent.empty());
    MessageHeader header = HeaderFor(MSG_CHAT, 32767 - 49);
    Comm().SendRawMessage(&header, bytes.data());
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(socket->sent[0].size(), 32767u);
}

struct QuitCase {
    const char* name;
    // Whether my own record exists. Without it an unsynced quit keeps its type.
    bool bMeKnown;
    short nRole;
    bool bSynced;
    std::vector<std::int16_t> sent;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitReplacement : public Send, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitReplacement, TakesThePlaceOfAnUnsyncedQuit) {
    const QuitCase& c = GetParam();
    if (c.bMeKnown) {
        AddMe(kMe, 1, c.nRole);
    }
    CSingletonGameParas::m_nMyRole = c.nRole;
    Connect();
    if (c.bSynced) {
        Synchronise(50);
    }
    SendQuit();
    EXPECT_EQ(SentTypes(), c.sent);
}

// Before the sync a quit is replaced if my record is known, and the watcher filter sees the
// replaced type. That is why the watcher's early quit vanishes, although the same role may send
// MSG_PLAYER_QUIT after the sync.
const QuitCase kQuitCases[] = {
    {"PlayerBeforeSync", true, PERSONSTATUS_SEATED, false, {MSG_PLAYER_QUIT_UNSYNCED}},
    {"PlayerAfterSync", true, PERSONSTATUS_SEATED, true, {MSG_PLAYER_QUIT}},
    {"WithoutMyRecordBeforeSync", false, PERSONSTATUS_SEATED, false, {MSG_PLAYER_QUIT}},
    {"WatcherBeforeSyncIsDropped", true, PERSONSTATUS_WATCHING, false, {}},
    {"WatcherAfterSync", true, PERSONSTATUS_WATCHING, true, {MSG_PLAYER_QUIT}},
};

INSTANTIATE_TEST_SUITE_P(Send, QuitReplacement, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Send, UnsyncedQuitCarriesMyIdAndSeat) {
    AddMe(kMe, 1);
    Connect();
    SendQuit();
    const std::vector<SentMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // 8 bytes of body, the id and the seat, and 17 of trailer.
    EXPECT_EQ(sent[0].nHeaderLength, 25);
    EXPECT_EQ(sent[0].nSequence, SEQ_CLIENT_START);
    // The result is tested before use, since ReadBody can come back without a record.
    const auto quit = ReadBody<PlayerQuitUnsyncedBody>(8, sent[0].body.data());
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->m_nUserId, static_cast<std::int32_t>(kMe));
    EXPECT_EQ(quit->m_nSeat, 1);
    EXPECT_TRUE(sent[0].bTrailerDigestOk);
}

// ---- the keep-alive timer ----

TEST_F(Send, EverySendRestartsTheKeepAliveTimer) {
    // The move starts the timer at 0 and the keep-alive restarts it at KEEPALIVE_PERIOD - 5000.
    // Without that restart it would fire within the next advance; it has to come one full period
    // after the keep-alive.
    Connect();
    Synchronise(1);
    SendMove();
    CClock::Advance(KEEPALIVE_PERIOD - 5000);
    Pump();
    Comm().SendKeepAlive();
    CClock::Advance(KEEPALIVE_PERIOD - 1);
    Pump();
    EXPECT_TRUE(frame->timers.empty());
    CClock::Advance(1);
    Pump();
    EXPECT_EQ(frame->timers, std::vector<UINT_PTR>{KEEPALIVE_TIMER});
}

TEST_F(Send, DroppedMessageLeavesTheTimerAlone) {
    // No connection was made, so the move is dropped and must not start the timer, not even after
    // two periods.
    SendMove();
    CClock::Advance(KEEPALIVE_PERIOD * 2);
    Pump();
    EXPECT_TRUE(frame->timers.empty());
}

// ---- without a socket control ----

TEST_F(Send, WithoutSocketControlTheSendRaisesTheNullPointerError) {
    // Connecting first lets both sends pass the connection check, so that the missing socket is
    // what stops them.
    Connect();
    // With the class unregistered, the frame created next cannot make its control, and its
    // m_pSocket stays null.
    CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
    auto* bare = new CMainFrame;
    ASSERT_TRUE(bare->Create(nullptr, "bare", WS_POPUP));
    EXPECT_EQ(bare->m_pSocket, nullptr);
    // The layer reaches the socket through the application's main window, so this swap makes it
    // use the bare frame.
    app.m_pMainWnd = bare;
    // The unary plus turns each lambda into a plain function pointer. Both then have one type,
    // which the braced list needs.
    for (auto send : {+[] {
                          MoveRecord move = AMove();
                          MessageHeader header = HeaderFor(MSG_MOVE, 20);
                          Comm().SendGameMessage(&header, &move);
                      },
                      +[] {
                          MessageHeader header = HeaderFor(MSG_CHAT, 3);
                          const BYTE chat[] = {1, 2, 3};
                          Comm().SendRawMessage(&header, chat);
                      }}) {
        try {
            send();
            ADD_FAILURE() << "no error raised";
        } catch (const _com_error& error) {
            EXPECT_EQ(error.Error(), E_POINTER);
        }
    }
    // With no main window at all there is no frame to take a socket from, and the same error has
    // to come.
    app.m_pMainWnd = nullptr;
    try {
        SendMove();
        ADD_FAILURE() << "no error raised without a main window";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
    // Put back before bare is destroyed, so that the main window never refers to a destroyed
    // frame.
    app.m_pMainWnd = frame;
    bare->DestroyWindow();
    EXPECT_TRUE(socket->sent.empty());
}

// ---- local replay ----

TEST_F(Send, ReplayLoopsAMoveBackToTheWindows) {
    // No Connect is needed: in replay the move is looped back before a connection matters.
    CSingletonGameParas::m_nReviewMode = 1;
    HWND board = Listener();
    HWND bar = Listener();
    SendMove();
    EXPECT_TRUE(socket->sent.empty());
    Pump();
    // One copy for each listener, in the order in which the windows were created.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].hWnd, board);
    EXPECT_EQ(delivered[1].hWnd, bar);
    for (const Delivered& d : delivered) {
        EXPECT_EQ(d.nType, MSG_MOVE);
        EXPECT_EQ(d.nLength, 20);
        EXPECT_EQ(d.body, Wire(AMove())) << "in network order, as if received";
        const auto move = ReadBody<MoveRecord>(d.nLength, d.body.data());
        ASSERT_TRUE(move);
        EXPECT_EQ(move->m_nFrom, 112);
        EXPECT_EQ(move->m_nRound, 3);
    }
    // A looped move uses no sequence number.
    EXPECT_EQ(m_nSequence_Client, SEQ_CLIENT_START);
}

TEST_F(Send, ReplaySendsNothingElse) {
    CSingletonGameParas::m_nReviewMode = 1;
    Listener();
    // Being synchronised would normally let the keep-alive out, so replay alone has to be what
    // holds it back.
    Synchronise(5);
    const std::vector<BYTE> chat = ChatBytes("x");
    MessageHeader header = HeaderFor(MSG_CHAT, static_cast<std::int32_t>(chat.size()));
    Comm().SendRawMessage(&header, chat.data());
    Comm().SendKeepAlive();
    Pump();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_EQ(m_nSequence_Client, 5);
}

TEST_F(Send, ReplayStillFiltersAWatcher) {
    CSingletonGameParas::m_nReviewMode = 1;
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_WATCHING;
    Listener();
    SendMove();
    Pump();
    // The role filter applies before the loop back, so a watcher's move does not reach the windows
    // either.
    EXPECT_TRUE(delivered.empty());
}

}  // namespace
