/*
 * Plays the game server's side to the frame and checks how it connects, logs in, retries, keeps
 * the connection alive and closes. A test calls OnSocketConnect itself with the connect result (0
 * failed, 1 connected), moves the manual clock and pumps the messages, then reads what the
 * recording control, the chat lines, the boxes and the dialogs have kept. The settings are statics
 * of CSingletonGameParas and a few globals, so a test sets them before the step that reads them.
 * Answers to boxes and dialogs are queued before the pump that opens them.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/com/ComError.h"
#include "tests/net/NetTest.h"

namespace {

// The local user's id. It leads the body of the login and of both leaving messages, as the bytes
// 00 00 00 64.
constexpr std::uint32_t kMe = 100;

// The frame's own timers and closing, on the manual clock, with the recording control.
class Connection : public NetTest {
protected:
    // The base comes first because the frame used on the next line exists only after it. With
    // bOwnHandling set the frame acts on its own timers and on WM_CLOSE, which these tests rely on
    // to see real reconnects and a destroyed window.
    void SetUp() override {
        NetTest::SetUp();
        frame->bOwnHandling = true;
        CSingletonGameParas::m_strServerIp = "10.1.2.3";
        CSingletonGameParas::m_nServerPort = 4100;
        CSingletonGameParas::m_bUseProxy = 0;
    }

    // The opponent flag is a global that several tests set, so it is put back here; left at true
    // it would make the next test's close ask about waiting.
    void TearDown() override {
        g_bOpponentDisconnected = false;
        NetTest::TearDown();
    }

    // The frame's timers that fire within the next ms, handled by the frame.
    std::vector<UINT_PTR> TimersWithin(std::uint64_t ms) {
        // Firings from earlier steps are dropped first, so the result holds just those of this
        // span. Advancing the clock handles nothing by itself; the pump lets the frame work on the
        // timers that have become due.
        frame->timers.clear();
        CClock::Advance(ms);
        Pump();
        return frame->timers;
    }
    // The same without the keep-alive, which every send (the login's too) starts.
    std::vector<UINT_PTR> RetriesWithin(std::uint64_t ms) {
        // Removes every keep-alive, not just one: a span of 150 seconds is long enough for several
        // of them.
        std::vector<UINT_PTR> fired = TimersWithin(ms);
        std::erase(fired, KEEPALIVE_TIMER);
        return fired;
    }

    // Collects the chat texts in order and checks the style on the way, so a test that reads the
    // notices also proves them red, with the first two style flags set and not marked as the
    // user's own. EXPECT is used because the ASSERT macros cannot return from a function with a
    // result.
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const CFakeChatControl::Line& line : ChatLines()) {
            EXPECT_EQ(line.style.m_crColor, RGB(255, 0, 0));
            EXPECT_EQ(line.style.m_nStyles[0], 1);
            EXPECT_EQ(line.style.m_nStyles[1], 1);
            EXPECT_EQ(line.style.m_nStyles[2], 0);
            EXPECT_EQ(line.own, 0);
            texts.push_back(line.text);
        }
        return texts;
    }

    // Message types in the order they were sent since socket->sent was last cleared.
    std::vector<std::int16_t> SentTypes() const {
        std::vector<std::int16_t> types;
        for (const SentMessage& m : ReadSent(socket->sent)) {
            types.push_back(m.nType);
        }
        return types;
    }

    // A block from the server, as the control hands it over; it restarts the watchdog.
    void ReceiveSomething() { Deliver(ServerBlock(MSG_RECOVER_DONE, {})); }

    // Compares the number of connect calls since the test began. It says nothing about whether a
    // connection is up, and a test that only calls OnSocketConnect has made none.
    bool Connected(std::size_t n) const { return socket->connects.size() == n; }
};

// Reads two bytes with the high one first. The cast brings back the sign: FF FF gives 65535 as an
// int and -1 as the result, which is how the login's watch number of -1 is read.
std::int16_t Short(const std::vector<BYTE>& body, std::size_t at) {
    return static_cast<std::int16_t>((body[at] << 8) | body[at + 1]);
}

// Reads four bytes with the highest first. Each of the upper bytes is widened to unsigned before
// its shift, because a byte of 0x80 or more moved up by 24 would not fit a signed int. 00 00 00 64
// gives 100.
std::int32_t Long(const std::vector<BYTE>& body, std::size_t at) {
    return static_cast<std::int32_t>((std::uint32_t{body[at]} << 24) | (std::uint32_t{body[at + 1]} << 16) |
                                     (std::uint32_t{body[at + 2]} << 8) | body[at + 3]);
}

// ---- connecting ----

struct ProxyCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    int bUseProxy;
    short nProxyType;
    int bProxyAuth;
    // The proxy calls the control should have recorded. An empty list means that the control is
    // never told of a proxy.
    std::vector<ProxyCall> expected;
};

// Takes the whole connection fixture and adds the row of the table as the parameter.
class ProxyMapping : public Connection, public ::testing::WithParamInterface<ProxyCase> {};

// The proxy address, user and password are filled in for all rows, also where they must not be
// used. An empty user in the expected call therefore shows that the frame held the name back, not
// that there was none.
TEST_P(ProxyMapping, ConfiguresTheControlBeforeConnecting) {
    const ProxyCase& c = GetParam();
    CSingletonGameParas::m_bUseProxy = c.bUseProxy;
    CSingletonGameParas::m_nProxyType = c.nProxyType;
    CSingletonGameParas::m_bProxyAuth = c.bProxyAuth;
    CSingletonGameParas::m_strProxyIp = "192.168.0.9";
    CSingletonGameParas::m_nProxyPort = 1080;
    CSingletonGameParas::m_strProxyUser = "alice";
    CSingletonGameParas::m_strProxyPassword = "pw";

    frame->ConnectGameServer();

    EXPECT_EQ(socket->proxies, c.expected);
    EXPECT_EQ(socket->nClosed, 1) << "the connection before goes first";
    // Stops here when the count is wrong, since the next line reads the first element.
    ASSERT_EQ(socket->connects.size(), 1u);
    // The target stays the game server's address and port in each row; the proxy goes to the
    // control separately.
    EXPECT_EQ(socket->connects[0], (std::pair<std::string, long>{"10.1.2.3", 4100}));
}

// The configured type is mapped to another number for the control: 0 becomes 1 and ignores the
// user, 1 becomes 2 without and 3 with authentication, and 2, 5 and 7 all become 4. Any
// authentication flag other than 0 counts as set, as the row with -1 shows. In the direct row type
// and authentication are set too, but with bUseProxy at 0 neither matters.
INSTANTIATE_TEST_SUITE_P(
    Connect, ProxyMapping,
    ::testing::Values(
        ProxyCase{"Direct", 0, 1, 1, {}},
        ProxyCase{"HttpWhateverTheAuth", 1, 0, 1, {{false, 1, "192.168.0.9", 1080, "", ""}}},
        ProxyCase{"Socks4PassesEmptyUserAndPassword", 1, 1, 0, {{true, 2, "192.168.0.9", 1080, "", ""}}},
        ProxyCase{"Socks4WithUser", 1, 1, 1, {{true, 3, "192.168.0.9", 1080, "alice", "pw"}}},
        ProxyCase{"Socks5", 1, 2, 0, {{false, 4, "192.168.0.9", 1080, "", ""}}},
        ProxyCase{"Socks5WithAuth", 1, 7, 1, {{true, 4, "192.168.0.9", 1080, "alice", "pw"}}},
        ProxyCase{"NegativeAuthFlagCounts", 1, 5, -1, {{true, 4, "192.168.0.9", 1080, "alice", "pw"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Review mode has to hold back the socket in three places: on connecting, on closing and in
// whatever timers might run afterwards.
TEST_F(Connection, ReplayModeMakesNoSocketCallAtAll) {
    CSingletonGameParas::m_nReviewMode = 1;
    AddMe(kMe, 1);
    frame->ConnectGameServer();
    frame->PostMessage(WM_CLOSE);
    Pump();
    // 200 seconds go past the watchdog's 45 and the login timer's 150, so a timer started by
    // mistake would show up as a socket call.
    TimersWithin(200000);
    EXPECT_EQ(socket->nCalls, 0);
    EXPECT_EQ(frame->nDestroyed, 1) << "closing in replay needs no question";
}

// Takes the control away from the frame but keeps the pointer, so that it can be given back. The
// fixture's socket goes on counting and proves that nothing reached it by another way.
TEST_F(Connection, WithoutAControlConnectingRaisesTheNullPointerErrorButTheLoginDoesNot) {
    AddMe(kMe, 1);
    IGameSocketControl* pSocket = std::exchange(frame->m_pSocket, nullptr);
    try {
        frame->ConnectGameServer();
        // Reached only if connecting returned normally, which would otherwise let the test pass
        // without any error raised.
        ADD_FAILURE() << "no error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
    // The same missing control is tolerated here: a connected report without one sends no login
    // and raises nothing.
    EXPECT_NO_THROW(frame->OnSocketConnect(1));
    // Given back before the fixture is torn down, so that the frame ends in the state it was made
    // in.
    frame->m_pSocket = pSocket;
    EXPECT_EQ(socket->nCalls, 0);
}

// ---- the login ----

TEST_F(Connection, ConnectedSendsTheLoginAndAsksForTheFirstHeader) {
    AddMe(kMe, 1);
    // A negative watch number shows that the field travels as a signed 16-bit value.
    CPlayerManager::GetInstance()->GetMe()->watchno = -1;
    // These four settings are kept and put back by the test itself.
    const short desk = CSingletonGameParas::m_nDeskNo, service = CSingletonGameParas::m_nServiceType,
                game = CSingletonGameParas::m_nGameType, sub = CSingletonGameParas::m_nSubTypeParam;
    CSingletonGameParas::m_nDeskNo = 12;
    CSingletonGameParas::m_nServiceType = 3;
    CSingletonGameParas::m_nGameType = 102;
    CSingletonGameParas::m_nSubTypeParam = 5;
    // Set to lost beforehand, so that the 0 expected below can only come from the connected
    // report.
    CSingletonGameParas::m_bConnectionLost = 1;

    frame->OnSocketConnect(1);

    // Put back before the first check, because a failing ASSERT leaves the test at once and would
    // carry the changed settings into the next one.
    CSingletonGameParas::m_nDeskNo = desk;
    CSingletonGameParas::m_nServiceType = service;
    CSingletonGameParas::m_nGameType = game;
    CSingletonGameParas::m_nSubTypeParam = sub;
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 0);
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, MSG_LOGIN);
    const std::vector<BYTE>& body = sent[0].body;
    // One four-byte id and six two-byte fields make 4 + 6 * 2 = 16 bytes. The exact size also
    // guards the reads below, which go up to the last byte.
    ASSERT_EQ(body.size(), 16u);
    EXPECT_EQ(Long(body, 0), static_cast<std::int32_t>(kMe));
    const std::vector<std::int16_t> fields = {Short(body, 4),  Short(body, 6),  Short(body, 8),
                                              Short(body, 10), Short(body, 12), Short(body, 14)};
    // In wire order: desk 12, seat 1 as given to AddMe, watch number -1, service 3, game 102, sub
    // type 5.
    EXPECT_EQ(fields, (std::vector<std::int16_t>{12, 1, -1, 3, 102, 5}));
    // Asking for 32 bytes, the size of a message header, starts the receiving; without it the
    // control would have no request to fill.
    EXPECT_EQ(socket->requests, std::vector<long>{32});
    EXPECT_TRUE(boxes.Shown().empty());
}

// AddMe is left out, so there is no user id to put into the login. The user gets a box, and
// neither bytes nor a request for a header reach the control, yet the connection does not count as
// lost.
TEST_F(Connection, WithoutALocalUserNoLoginGoesOut) {
    frame->OnSocketConnect(1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"无法获得用户号！"});
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_TRUE(socket->requests.empty());
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 0);
}

// 2 is neither the failed nor the connected result. The lost flag is set first because a connected
// report would clear it; a failed one would be seen by its notice and its retry timer.
TEST_F(Connection, UnknownConnectResultChangesNothing) {
    CSingletonGameParas::m_bConnectionLost = 1;
    frame->OnSocketConnect(2);
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 1);
    EXPECT_EQ(socket->nCalls, 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(TimersWithin(200000).empty());
}

// ---- the login timer ----

TEST_F(Connection, UnansweredLoginReconnectsOnceAfterTwoAndAHalfMinutes) {
    AddMe(kMe, 1);
    frame->OnSocketConnect(1);
    // The two spans add up to 150000 ms and pin the expiry to the exact millisecond: nothing at
    // 149999, the timer one later.
    EXPECT_TRUE(RetriesWithin(149999).empty());
    EXPECT_EQ(RetriesWithin(1), std::vector<UINT_PTR>{LOGIN_TIMER});
    // The expiry made this one connect call. The first connection was only reported by the test,
    // so it does not count.
    EXPECT_TRUE(Connected(1));
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 1);
    EXPECT_EQ(frame->m_nRetryCount, 1);
    EXPECT_TRUE(boxes.Shown().empty());
    // The test never reports the new connection, so no login is sent and another full period
    // passes quietly. It also shows that reconnecting alone does not start the watchdog.
    EXPECT_TRUE(RetriesWithin(150000).empty()) << "only a new login arms it again";
}

// The list of players at the table counts as an answer to the login. Only the login timer is
// looked for, because the received block starts the watchdog and the login the keep-alive, and
// both may fire in this span.
TEST_F(Connection, AnsweredLoginStopsTheLoginTimer) {
    AddMe(kMe, 1);
    frame->OnSocketConnect(1);
    Deliver(ServerBlock(MSG_TABLE_PLAYERS, {0, 0, 0, 0}));
    const std::vector<UINT_PTR> fired = TimersWithin(150000);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), LOGIN_TIMER), 0);
}

// Both timers share one retry count. The watchdog fires at 45 seconds and makes it 1; the login
// timer, running since the login, fires at 45 + 105 = 150 seconds and is the second failure in a
// row. The block received in between is not an answer to the login, so it leaves that timer
// running.
TEST_F(Connection, SecondExpiryWithoutAGoodConnectionEndsTheGame) {
    AddMe(kMe, 1);
    frame->OnSocketConnect(1);
    ReceiveSomething();
    // Silence: the watchdog reconnects, and the new connection never reports.
    EXPECT_EQ(RetriesWithin(45000), std::vector<UINT_PTR>{WATCHDOG_TIMER});
    EXPECT_EQ(frame->m_nRetryCount, 1);
    EXPECT_EQ(RetriesWithin(105000), std::vector<UINT_PTR>{LOGIN_TIMER});

    EXPECT_TRUE(Connected(2)) << "it reconnects before it gives up";
    // The count is back at 0 once the game has been ended, although two expiries have happened.
    EXPECT_EQ(frame->m_nRetryCount, 0);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_OVER);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "不能连接服务器，游戏结束");
    EXPECT_EQ(boxes.Shown()[0].caption, CSkinManager::GetInstance()->m_strTitle);
    EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    // The closing flag is what lets the close go through without asking the user again.
    EXPECT_TRUE(frame->m_bClosing);
    EXPECT_EQ(frame->nDestroyed, 1);
}

// ---- the watchdog ----

TEST_F(Connection, FailedConnectLosesTheSequenceAndRetriesAfterFiveSeconds) {
    // All four values start different from what they should become, so each reset can be seen.
    g_bSequenceSynced = true;
    g_bOpponentDisconnected = true;
    m_nSequence_Client = 9000;
    m_nSequence_Server = 44;

    // 0 reports a failed connect. The sequence belongs to the connection, so it has to be
    // synchronised anew on the next one.
    frame->OnSocketConnect(0);

    EXPECT_FALSE(g_bSequenceSynced);
    EXPECT_FALSE(g_bOpponentDisconnected);
    EXPECT_EQ(m_nSequence_Client, SEQ_CLIENT_START);
    EXPECT_EQ(m_nSequence_Server, 0);
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"没能成功连上游戏服务器！！"});
    // After a failed connect the watchdog runs for 5 seconds in place of the 45 it allows for
    // silence. The keep-alive needs no filtering here, as nothing has been sent that would start
    // it.
    EXPECT_TRUE(TimersWithin(4999).empty());
    EXPECT_EQ(TimersWithin(1), std::vector<UINT_PTR>{WATCHDOG_TIMER});
    EXPECT_TRUE(Connected(1));
    // The failure and the retry each add their own line, in this order.
    EXPECT_EQ((Notices()),
              (std::vector<std::string>{"没能成功连上游戏服务器！！", "正在断线重连，请稍后……"}));
    EXPECT_EQ(frame->nDestroyed, 0);
}

TEST_F(Connection, SilenceOfFortyFiveSecondsReconnectsWithANotice) {
    AddMe(kMe, 1);
    frame->OnSocketConnect(1);
    ReceiveSomething();
    // Set after the block has arrived, so that both are still true when the watchdog expires and
    // must be cleared by it.
    g_bSequenceSynced = true;
    g_bOpponentDisconnected = true;
    EXPECT_TRUE(RetriesWithin(44999).empty());
    // Arrives at 44999 ms, one before the expiry, and moves it from 45000 to 89999. The next span
    // ends at 89998 and is still quiet; one more millisecond fires the watchdog, well before the
    // login timer's 150000.
    ReceiveSomething();
    EXPECT_TRUE(RetriesWithin(44999).empty()) << "every block restarts it";
    // The closes are compared with the count so far, since only those made by the expiry matter
    // here.
    const int closedBefore = socket->nClosed;
    EXPECT_EQ(RetriesWithin(1), std::vector<UINT_PTR>{WATCHDOG_TIMER});
    EXPECT_GE(socket->nClosed, closedBefore + 1);
    EXPECT_TRUE(Connected(1));
    EXPECT_FALSE(g_bSequenceSynced);
    EXPECT_FALSE(g_bOpponentDisconnected);
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"正在断线重连，请稍后……"});
    EXPECT_TRUE(boxes.Shown().empty());
}

struct SaveCase {
    const char* name;
    // The id of the button that the dialog's queued answer presses.
    int answer;
    // Whether a record file must exist afterwards. It also decides whether a file chooser is
    // expected at all.
    bool bSaves;
};

// Lets the same double failure run once for each answer of the user.
class WatchdogEnd : public Connection, public ::testing::WithParamInterface<SaveCase> {};

// Two failed connects in a row, each followed by its 5 seconds, take the retry count to its limit.
// With a game in play the end is a question about saving, where an end by the login timer without
// a game shows a plain box.
TEST_P(WatchdogEnd, SecondFailureAsksToSaveAndCloses) {
    AddMe(kMe, 1);
    // A seated opponent and the playing state give the table a game that can be saved.
    AddPerson(kMe + 1, 0, PERSONSTATUS_SEATED, "rival", "Rival");
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    // Queued now because the dialog opens inside a later pump, where the test cannot step in.
    dialogs.Answer(GetParam().answer);
    if (GetParam().bSaves) {
        // The path is given without an extension; the file looked for below ends in .wzr. When the
        // user gives up no chooser opens, so no answer may be left waiting for one.
        choosers.Answer(recordFolder.Windows("lost"));
    }
    frame->OnSocketConnect(0);
    // The first expiry: it reconnects and makes the count 1, but asks nothing yet.
    TimersWithin(5000);
    frame->OnSocketConnect(0);
    // The second failed report alone asks nothing either; the question comes with the expiry that
    // follows.
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_EQ(TimersWithin(5000), std::vector<UINT_PTR>{WATCHDOG_TIMER});

    EXPECT_TRUE(Connected(2)) << "the second expiry reconnects too";
    EXPECT_EQ(Notices().back(), "正在断线重连，请稍后……");
    EXPECT_TRUE(boxes.Shown().empty());
    // Must hold before the first dialog is read on the next line.
    ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"不能连接服务器，游戏结束，您要保存棋局么？"});
    EXPECT_EQ(dialogs.Dialogs()[0].captions, (std::vector<std::string>{"保存", "放弃"}));
    // Saved where the user chose, with the file dialog's extension.
    EXPECT_EQ(recordFolder.Exists("lost.wzr"), GetParam().bSaves);
    EXPECT_EQ(choosers.Shown().size(), GetParam().bSaves ? 1u : 0u);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_OVER);
    EXPECT_EQ(frame->m_nRetryCount, 0);
    EXPECT_EQ(frame->nDestroyed, 1);
    EXPECT_TRUE(TimersWithin(60000).empty()) << "no timer is left after the end";
}

// Agree and refuse are the ids behind the captions for save and give up.
INSTANTIATE_TEST_SUITE_P(Connect, WatchdogEnd,
                         ::testing::Values(SaveCase{"Save", ID_DLG_AGREE, true},
                                           SaveCase{"GiveUp", ID_DLG_REFUSE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only failures in a row count. The connected report in the middle sets the count to 0, so the
// second expiry makes it 1 where it would have been 2, and the game goes on.
TEST_F(Connection, AGoodConnectionBetweenFailuresStartsTheCountAgain) {
    AddMe(kMe, 1);
    frame->OnSocketConnect(0);
    TimersWithin(5000);
    frame->OnSocketConnect(1);
    EXPECT_EQ(frame->m_nRetryCount, 0);
    frame->OnSocketConnect(0);
    TimersWithin(5000);
    EXPECT_EQ(frame->m_nRetryCount, 1);
    EXPECT_EQ(frame->nDestroyed, 0);
}

// ---- the keep-alive ----

TEST_F(Connection, KeepAliveGoesOutAfterThirtySecondsWithoutASendOnceSynchronised) {
    AddMe(kMe, 1);
    Connect();
    g_bSequenceSynced = true;
    // A send starts the 30 seconds again, so this one fixes the moment from which they are
    // measured. Its bytes are cleared so that only the timer's own message is left to find.
    Comm().SendKeepAlive();
    socket->sent.clear();
    EXPECT_TRUE(TimersWithin(29999).empty());
    EXPECT_EQ(TimersWithin(1), std::vector<UINT_PTR>{KEEPALIVE_TIMER});
    EXPECT_EQ(SentTypes(), std::vector<std::int16_t>{MSG_KEEPALIVE});

    // What the timer does now is left open; what counts is that no bytes go out, because a message
    // needs a synchronised sequence number.
    g_bSequenceSynced = false;
    socket->sent.clear();
    TimersWithin(30000);
    EXPECT_TRUE(socket->sent.empty()) << "nothing while the sequence is not synchronised";
}

// ---- closing the window ----

struct CloseCase {
    const char* name;
    bool bClosing;
    bool bOpponentGone;
    // The button pressed in the message box. 0 means that no answer is queued, as no box may open.
    int answer;
    short nRole;
    short nState;
    // 1 when the connection is lost, in which case a running game cannot ask the other side to
    // agree to the end.
    short bLost;
    short nReview;
    // The message types that must go out, in order; empty when the table is left without a word.
    std::vector<std::int16_t> sent;
    std::vector<std::string> boxes;
    bool bClosed;
    // Whether the dialog for leaving a running game opens. It has its own queue of answers, apart
    // from that of the boxes.
    bool bLeaveDialog;
};

class Closing : public Connection, public ::testing::WithParamInterface<CloseCase> {};

// One close request is decided by the closing flag, the opponent's state, the role, the game's
// state, the connection and the review mode. Each row sets all of them and lists everything the
// user and the server get to see.
TEST_P(Closing, DecidesWhatClosingMeans) {
    const CloseCase& c = GetParam();
    AddMe(kMe, 1, c.nRole);
    // Only a watcher has a watch number; a seated player carries -1. The 3 is found again in the
    // leave message below.
    CPlayerManager::GetInstance()->GetMe()->watchno = c.nRole == PERSONSTATUS_WATCHING ? 3 : -1;
    // The connection is made before the case's values are set, so that the close finds exactly
    // those.
    Connect();
    g_bSequenceSynced = true;
    frame->m_bClosing = c.bClosing;
    g_bOpponentDisconnected = c.bOpponentGone;
    CSingletonGameParas::m_nMyRole = c.nRole;
    CSingletonGameParas::m_nGameState = c.nState;
    CSingletonGameParas::m_bConnectionLost = c.bLost;
    CSingletonGameParas::m_nReviewMode = c.nReview;
    if (c.answer != 0) {
        boxes.Answer(c.answer);
    }
    if (c.bLeaveDialog) {
        // In this dialog with three buttons the refusing id is the cancel button, so the player
        // stays at the table.
        dialogs.Answer(ID_DLG_REFUSE);
    }

    // Posting only queues the request. The decision, with its boxes and dialogs, is made inside
    // the pump.
    frame->PostMessage(WM_CLOSE);
    Pump();

    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    std::vector<std::int16_t> types;
    for (const SentMessage& m : sent) {
        types.push_back(m.nType);
        ASSERT_GE(m.body.size(), 8u);
        EXPECT_EQ(Long(m.body, 0), static_cast<std::int32_t>(kMe));
        EXPECT_EQ(Short(m.body, 4), 1) << "the local seat";
        // Both messages begin with the id and the seat and differ from byte 6 on: a watcher's
        // leave has the watch number and then the kind, a player's quit has the reason there.
        if (m.nType == MSG_USER_LEAVE) {
            EXPECT_EQ(Short(m.body, 6), 3) << "the watch number";
            EXPECT_EQ(Short(m.body, 8), 0) << "the kind";
        } else {
            EXPECT_EQ(Short(m.body, 6), 0) << "the reason";
        }
    }
    EXPECT_EQ(types, c.sent);
    EXPECT_EQ(BoxTexts(), c.boxes);
    // A close that was turned down leaves the window alive, so the count stays 0.
    EXPECT_EQ(frame->nDestroyed, c.bClosed ? 1 : 0);
    ASSERT_EQ(dialogs.Dialogs().size(), c.bLeaveDialog ? 1u : 0u);
    if (c.bLeaveDialog) {
        EXPECT_EQ(dialogs.Dialogs()[0].captions, (std::vector<std::string>{"强退", "请求退出", "取消"}))
            << "the request with the choices of a game in play, cancelled";
    }
}

const char* const kOpponentGone = "对方断线了，您确定不再等待一会了么？";
constexpr short kSeated = PERSONSTATUS_SEATED;
constexpr short kWatching = PERSONSTATUS_WATCHING;

// The rows also show which condition wins. The first has the closing flag and a vanished opponent
// together and asks nothing, so the flag comes first. A running game opens the leave dialog only
// while connected; with the connection lost the player quits at once. Review mode closes without a
// message even though the state says that a game is being played.
INSTANTIATE_TEST_SUITE_P(Close, Closing,
                         ::testing::Values(CloseCase{"ClosingFlagClosesWithoutQuestions",
                                                     true,
                                                     true,
                                                     0,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     0,
                                                     {},
                                                     {},
                                                     true,
                                                     false},
                                           CloseCase{"OpponentGoneAndOkQuits",
                                                     false,
                                                     true,
                                                     IDOK,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     0,
                                                     {MSG_PLAYER_QUIT},
                                                     {kOpponentGone},
                                                     true,
                                                     false},
                                           CloseCase{"OpponentGoneAndCancelStays",
                                                     false,
                                                     true,
                                                     IDCANCEL,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     0,
                                                     {},
                                                     {kOpponentGone},
                                                     false,
                                                     false},
                                           CloseCase{"WatcherLeaves",
                                                     false,
                                                     false,
                                                     0,
                                                     kWatching,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     0,
                                                     {MSG_USER_LEAVE},
                                                     {},
                                                     true,
                                                     false},
                                           CloseCase{"RunningGameOpensTheLeaveDialogAndStays",
                                                     false,
                                                     false,
                                                     0,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     0,
                                                     {},
                                                     {},
                                                     false,
                                                     true},
                                           CloseCase{"RunningGameWithTheConnectionLostQuits",
                                                     false,
                                                     false,
                                                     0,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     1,
                                                     0,
                                                     {MSG_PLAYER_QUIT},
                                                     {},
                                                     true,
                                                     false},
                                           CloseCase{"IdleTableQuits",
                                                     false,
                                                     false,
                                                     0,
                                                     kSeated,
                                                     GAMESTATE_IDLE,
                                                     0,
                                                     0,
                                                     {MSG_PLAYER_QUIT},
                                                     {},
                                                     true,
                                                     false},
                                           CloseCase{"ReplaySendsNothingAndCloses",
                                                     false,
                                                     false,
                                                     0,
                                                     kSeated,
                                                     GAMESTATE_PLAYING,
                                                     0,
                                                     1,
                                                     {},
                                                     {},
                                                     true,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no control there is nobody to tell about the quit, but the window must still go. The
// pointer is given back before the check, so the fixture finds the frame complete.
TEST_F(Connection, ClosingWithoutAControlStillCloses) {
    AddMe(kMe, 1);
    Connect();
    IGameSocketControl* pSocket = std::exchange(frame->m_pSocket, nullptr);
    frame->PostMessage(WM_CLOSE);
    Pump();
    frame->m_pSocket = pSocket;
    EXPECT_EQ(frame->nDestroyed, 1);
}

}  // namespace
