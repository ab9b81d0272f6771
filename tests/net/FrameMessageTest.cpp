/*
 * Hands messages from the server to the frame and checks what each one leads to: passing it on to
 * the listening windows, closing the table, saving the game, telling the user, or stopping timers.
 * Deliver puts a block in as the control would, the frame handles it and posts it or not, and Pump
 * lets the listener read and the close arrive. What happened is read from delivered, the frame's
 * counters, the boxes, the dialogs and the saved records. Dialog answers have to be queued before
 * the message that opens the dialog.
 */
#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/Clock.h"
#include "tests/net/NetTest.h"

namespace {

// The two users at the table. Which of them a message names often decides whether the frame acts
// or merely passes it on.
constexpr std::uint32_t kMe = 100;
constexpr std::uint32_t kRival = 200;

class FrameMessage : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // One window of the test's own, so each message passed on appears exactly once in
        // delivered.
        Listener();
    }

    // One message from the server, and the windows' turn to read what was posted.
    void Receive(std::int16_t nType, const std::vector<BYTE>& body) {
        Deliver(ServerBlock(nType, body));
        EXPECT_EQ(socket->requests.back(), 32) << "the next header is asked for";
        Pump();
    }

    // An empty result means that the frame kept the message to itself.
    std::vector<std::int16_t> PostedTypes() const {
        std::vector<std::int16_t> types;
        for (const Delivered& d : delivered) {
            types.push_back(d.nType);
        }
        return types;
    }

    // The frame's timers that fire within the next ms.
    std::vector<UINT_PTR> TimersWithin(std::uint64_t ms) {
        // Clears the earlier firings, so that successive calls look at successive spans.
        frame->timers.clear();
        CClock::Advance(ms);
        Pump();
        return frame->timers;
    }

    // Moves the clock on by the whole span even if the timer fires early, so a second call looks
    // at a later time.
    bool Fired(UINT_PTR id, std::uint64_t within) {
        const std::vector<UINT_PTR> fired = TimersWithin(within);
        return std::find(fired.begin(), fired.end(), id) != fired.end();
    }

    // Once pumped: the frame is closing and its close has come.
    bool TableClosed() const { return frame->m_bClosing && frame->nCloses == 1; }

    // The two players of each record saved, the saver first.
    std::vector<std::vector<std::uint32_t>> SavedPlayers() const {
        // Reduces each record to its two user ids, which is enough to tell whether a game was
        // saved and from whose side.
        std::vector<std::vector<std::uint32_t>> players;
        for (const GameRecord& record : SavedRecords()) {
            players.push_back({record.m_nUserId[0], record.m_nUserId[1]});
        }
        return players;
    }
    // One record, saved by me against the rival.
    const std::vector<std::vector<std::uint32_t>> kBothPlayers{{kMe, kRival}};
};

// The two states stay plain numbers here, as the tests also need values that no role belongs to.
std::vector<BYTE> Enter(std::uint32_t id, short a, short b) {
    UserEnterBody enter;
    enter.m_nUserId = static_cast<std::int32_t>(id);
    enter.m_nStateA = a;
    enter.m_nStateB = b;
    return Wire(enter);
}

// ---- a user enters ----

struct EnterCase {
    const char* name;
    // When false, AddMe is skipped and the frame cannot tell which entry is the local user's.
    bool bMeKnown;
    std::uint32_t nUserId;
    short nStateA;
    short nStateB;
    bool bPosted;
    bool bCloses;
    // The role expected afterwards; 0 is the value set before the message, so it stands for a role
    // left alone.
    short nRole;
};

// GoogleTest prints a failing row through this function; without it the report would show the raw
// bytes of the struct.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class UserEnter : public FrameMessage, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(UserEnter, SetsMyRoleOrClosesTheTable) {
    const EnterCase& c = GetParam();
    if (c.bMeKnown) {
        AddMe(kMe, 0);
    }
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    // Written after AddMe, so that it is the value the frame finds.
    CSingletonGameParas::m_nMyRole = 0;
    Deliver(ServerBlock(MSG_USER_ENTER, Enter(c.nUserId, c.nStateA, c.nStateB)));
    Pump();
    EXPECT_EQ(PostedTypes(),
              c.bPosted ? std::vector<std::int16_t>{MSG_USER_ENTER} : std::vector<std::int16_t>{});
    EXPECT_EQ(TableClosed(), c.bCloses);
    EXPECT_EQ(CSingletonGameParas::m_nMyRole, c.nRole);
}

// For my own entry the first state is looked at first: 1 or 2 ends the table even when the second
// state names a seat. Otherwise a second state of 1 or 2 means a seated player, and 0 or 3 a
// watcher. For another user the same first state of 1 closes nothing.
const EnterCase kEnterCases[] = {
    {"WithoutMyRecordTheTableCloses", false, kMe, 0, 1, false, true, 0},
    {"AnotherUserIsPassedOn", true, kRival, 1, 0, true, false, 0},
    {"MyEntryInStateOneEndsTheTable", true, kMe, 1, 1, false, true, 0},
    {"MyEntryInStateTwoEndsTheTable", true, kMe, 2, 1, false, true, 0},
    {"MyEntryAsFirstPlayer", true, kMe, 0, 1, true, false, PERSONSTATUS_SEATED},
    {"MyEntryAsSecondPlayer", true, kMe, 3, 2, true, false, PERSONSTATUS_SEATED},
    {"MyEntryAsWatcher", true, kMe, 0, 0, true, false, PERSONSTATUS_WATCHING},
    {"MyEntryWithAnotherStateWatches", true, kMe, 0, 3, true, false, PERSONSTATUS_WATCHING},
};

INSTANTIATE_TEST_SUITE_P(Frame, UserEnter, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the login's result ----

std::vector<BYTE> LoginResult(short result, std::uint32_t id) {
    LoginResultBody body;
    body.m_nResult = result;
    body.m_nUserId = static_cast<std::int32_t>(id);
    return Wire(body);
}

struct LoginCase {
    const char* name;
    short nResult;
    // The user the result speaks of, who is not always the local one.
    std::uint32_t nRefused;
    // The expected texts. Their number also tells how many dialog answers to queue, so none is
    // left over in the silent rows.
    std::vector<std::string> notices;
    bool bPosted;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginResult_ : public FrameMessage, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginResult_, EndsTheLoginTimerAndClosesWhenRefused) {
    const LoginCase& c = GetParam();
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    // Started by hand, because no login is sent in this test.
    frame->SetTimer(LOGIN_TIMER, 150000);
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
        dialogs.Answer(ID_DLG_AGREE);
    }
    Receive(MSG_LOGIN_RESULT, LoginResult(c.nResult, c.nRefused));
    EXPECT_EQ(dialogs.Texts(), c.notices);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(PostedTypes(),
              c.bPosted ? std::vector<std::int16_t>{MSG_LOGIN_RESULT} : std::vector<std::int16_t>{});
    // Passing on and closing exclude each other here: a refused login is not shown to the windows.
    EXPECT_EQ(TableClosed(), !c.bPosted);
    // 200 seconds are more than the timer's 150, so a timer that had not been stopped would have
    // fired.
    EXPECT_FALSE(Fired(LOGIN_TIMER, 200000));
}

// A refusal closes the table whoever it names. The user's name is needed only for the notice, so
// the unknown id 999 closes it without one.
const LoginCase kLoginCases[] = {
    {"AcceptedIsPassedOn", 1, kMe, {}, true},
    {"RefusedKnownUserIsNamed", 0, kRival, {"用户\"Rival\"连接失败，游戏结束！"}, false},
    {"RefusedUnknownUserClosesSilently", 0, 999, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Frame, LoginResult_, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The players' list ends the wait for the login just as a login result does, but it always goes on
// to the windows.
TEST_F(FrameMessage, TablePlayersEndTheLoginTimerAndArePassedOn) {
    frame->SetTimer(LOGIN_TIMER, 150000);
    PlayerInfoBody player;
    player.id = kRival;
    Receive(MSG_TABLE_PLAYERS, Wire(player));
    EXPECT_EQ(PostedTypes(), std::vector<std::int16_t>{MSG_TABLE_PLAYERS});
    EXPECT_FALSE(Fired(LOGIN_TIMER, 200000));
}

TEST_F(FrameMessage, LoginElsewhereClosesTheTableWithANotice) {
    // These bytes form no record; the message acts through its type alone.
    Receive(MSG_LOGGED_IN_ELSEWHERE, {1, 2, 3});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"你的账号已经在别处登陆了,关闭游戏"});
    EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_CLOSED);
    EXPECT_TRUE(PostedTypes().empty());
    EXPECT_TRUE(TableClosed());
}

// ---- the sequence synchronisation ----

TEST_F(FrameMessage, SequenceSyncTakesTheSequencesAndSendsAKeepAliveAtOnce) {
    // Marked as connected by hand, as no connect is made in this test.
    Comm().SetConnected(true);
    SequenceSyncBody sync;
    sync.m_nSequenceComm = 0x2468ACE0;
    sync.m_nSequenceClient = 5000;
    sync.m_nSequenceServer = 77;
    Receive(MSG_SEQUENCE_SYNC, Wire(sync));
    EXPECT_TRUE(g_bSequenceSynced);
    EXPECT_EQ(m_nSequence_Comm, 0x2468ACE0);
    EXPECT_EQ(m_nSequence_Server, 77);
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, MSG_KEEPALIVE);
    // The number is raised before it is used: 5000 comes from the server, and the first message
    // after it carries 5001. The counter then keeps the last number sent, not the next one.
    EXPECT_EQ(sent[0].nSequence, 5001);
    EXPECT_TRUE(sent[0].bHeaderDigestOk);
    EXPECT_TRUE(sent[0].bTrailerDigestOk);
    EXPECT_EQ(m_nSequence_Client, 5001);
    EXPECT_EQ(PostedTypes(), std::vector<std::int16_t>{MSG_SEQUENCE_SYNC});
}

// Adding one to 2147483647 must give -2147483648, and the send after that -2147483647. The digests
// are checked too, so that header and trailer still agree with a negative number.
TEST_F(FrameMessage, SequenceSyncAtTheLargestValueWrapsOnTheNextSends) {
    Comm().SetConnected(true);
    SequenceSyncBody sync;
    sync.m_nSequenceComm = 0x2468ACE0;
    sync.m_nSequenceClient = INT32_MAX;
    Receive(MSG_SEQUENCE_SYNC, Wire(sync));
    Comm().SendKeepAlive();
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 2u);
    const std::int32_t expected[] = {INT32_MIN, INT32_MIN + 1};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].nSequence, expected[i]);
        EXPECT_TRUE(sent[i].bHeaderDigestOk);
        EXPECT_TRUE(sent[i].bTrailerDigestOk);
    }
    EXPECT_EQ(m_nSequence_Client, INT32_MIN + 1);
}

// ---- a player quits ----

std::vector<BYTE> Quit(std::uint32_t id, short reason) {
    // The seat is 1 in all cases, which is the one AddPerson gives the rival.
    PlayerQuitBody quit;
    quit.m_nUserId = static_cast<std::int32_t>(id);
    quit.m_nSeat = 1;
    quit.m_nReason = reason;
    return Wire(quit);
}

struct QuitCase {
    const char* name;
    std::uint32_t nUserId;
    short nReason;
    short nGameState;
    // Empty for a user who is not known at the table; otherwise one text, whose dialog needs one
    // answer.
    std::vector<std::string> notices;
    bool bSaves;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerQuit : public FrameMessage, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(PlayerQuit, TellsWhySavesARunningGameAndClosesUnposted) {
    const QuitCase& c = GetParam();
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    CSingletonGameParas::m_nGameState = c.nGameState;
    // Short timers set by hand. The watchdog is not among them because the arriving block starts
    // it.
    for (UINT_PTR id : {KEEPALIVE_TIMER, LOGIN_TIMER}) {
        frame->SetTimer(id, 1000);
    }
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
        dialogs.Answer(ID_DLG_CLOSE);
    }
    Deliver(ServerBlock(MSG_PLAYER_QUIT, Quit(c.nUserId, c.nReason)));
    // Twice the watchdog's period is long enough for all of them. The call pumps as well, so the
    // close has arrived when the next line looks for it.
    EXPECT_TRUE(TimersWithin(WATCHDOG_PERIOD * 2).empty()) << "every connection timer ends";
    EXPECT_TRUE(TableClosed());
    EXPECT_EQ(dialogs.Texts(), c.notices);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(SavedPlayers(), c.bSaves ? kBothPlayers : std::vector<std::vector<std::uint32_t>>{});
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_CLOSED);
    EXPECT_TRUE(PostedTypes().empty());
}

// Saving depends on the game's state alone: it happens in the playing rows, whatever the reason
// and even for an unknown user. The reason only picks the text, and those for 3 and 6 name nobody.
const QuitCase kQuitCases[] = {
    {"ForcedExitDuringTheGame", kRival, 1, GAMESTATE_PLAYING, {"用户“rival”强行退出,游戏结束!"}, true},
    {"DisconnectedAfterTheGame", kRival, 2, GAMESTATE_OVER, {"用户“rival”断线无法重连,游戏结束!"}, false},
    {"TooFewCoinsBeforeAGame",
     kRival,
     4,
     GAMESTATE_IDLE,
     {"用户“rival”金币值太低,不能进行下一局，游戏结束!"},
     false},
    {"LevelTooLowWhenReady",
     kRival,
     5,
     GAMESTATE_READY,
     {"用户“rival”关数太低,不能进行下一局，游戏结束!"},
     false},
    // The frame asks for a save, but a closed table has no game to save.
    {"TableDissolvedAfterClosing", kRival, 6, GAMESTATE_CLOSED, {"本局游戏被解散，游戏结束!"}, false},
    {"PlainEnd", kRival, 3, GAMESTATE_PLAYING, {"游戏结束！"}, true},
    {"UnknownUserWithoutNotice", 999, 1, GAMESTATE_PLAYING, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Frame, PlayerQuit, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<BYTE> Leave(std::uint32_t id) {
    // The id is all that these tests need; the other fields keep their defaults.
    UserLeaveBody leave;
    leave.m_nUserId = static_cast<std::int32_t>(id);
    return Wire(leave);
}

// A quit longer than its record is read from its front and acts; one too short to hold it changes
// nothing, so the watchdog still notices the close the server makes after a quit.
struct QuitSizeCase {
    const char* name;
    // The size the body is brought to, either by padding or by cutting it off.
    std::size_t nBodySize;
    bool bActs;
};

void PrintTo(const QuitSizeCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitSize : public FrameMessage, public ::testing::WithParamInterface<QuitSizeCase> {};

TEST_P(QuitSize, ActsOnlyOnABodyThatHoldsTheRecord) {
    const QuitSizeCase& c = GetParam();
    // Needed for the short body: the expired watchdog must really reconnect, not just be recorded.
    frame->bOwnHandling = true;
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    frame->SetTimer(KEEPALIVE_TIMER, KEEPALIVE_PERIOD);
    std::vector<BYTE> body = Quit(kRival, 1);
    // A longer size appends filler bytes, which must not be read as part of the record. A size of
    // 4 leaves the user id and cuts off the seat and the reason.
    body.resize(c.nBodySize, 0x5A);
    if (c.bActs) {
        dialogs.Answer(ID_DLG_CLOSE);
    }
    Deliver(ServerBlock(MSG_PLAYER_QUIT, body));
    Pump();
    EXPECT_TRUE(PostedTypes().empty());
    // One watchdog period is also long enough for the keep-alive, so both can be looked for in the
    // same list.
    const std::vector<UINT_PTR> fired = TimersWithin(WATCHDOG_PERIOD);
    if (c.bActs) {
        EXPECT_TRUE(TableClosed());
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"用户“rival”强行退出,游戏结束!"});
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(SavedPlayers(), kBothPlayers);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_CLOSED);
        EXPECT_TRUE(fired.empty()) << "every connection timer ends";
        EXPECT_TRUE(socket->connects.empty());
        // The checks below are for the body that was too short and would all fail after a quit
        // that acted.
        return;
    }
    EXPECT_FALSE(frame->m_bClosing);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(SavedPlayers().empty());
    EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
    // This timer was set before the message; its firing shows that the quit did not stop the
    // connection's timers.
    EXPECT_NE(std::find(fired.begin(), fired.end(), KEEPALIVE_TIMER), fired.end());
    // Nothing arrives after the server's close: the watchdog reconnects.
    EXPECT_NE(std::find(fired.begin(), fired.end(), WATCHDOG_TIMER), fired.end());
    EXPECT_EQ(socket->connects.size(), 1u);
}

const QuitSizeCase kQuitSizeCases[] = {
    {"TwelveBytesAct", 12, true},
    {"FourBytesChangeNothing", 4, false},
};

INSTANTIATE_TEST_SUITE_P(Frame, QuitSize, ::testing::ValuesIn(kQuitSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every record the frame reads, one byte short: nothing is posted, shown, saved or closed, and the
// frame's timers go on as before.
TEST_F(FrameMessage, RecordOneByteShortChangesNothing) {
    // The bodies are complete here and lose their last byte in the loop. Their values are such
    // that most would have a visible effect if read: my entry in state 1 or a refused login would
    // close the table, and a denial for me would open a dialog.
    const struct {
        std::int16_t nType;
        std::vector<BYTE> body;
    } cases[] = {
        {MSG_USER_ENTER, Enter(kMe, 1, 1)},
        {MSG_LOGIN_RESULT, LoginResult(0, kRival)},
        {MSG_SEQUENCE_SYNC, Wire(SequenceSyncBody{})},
        {MSG_PLAYER_QUIT, Quit(kRival, 1)},
        {MSG_USER_LEAVE, Leave(kMe)},
        {MSG_QUIT_REQUEST, Wire(QuitRequestBody{static_cast<std::int32_t>(kRival), 1, 1})},
        {MSG_QUIT_DENIED, Wire(QuitDeniedBody{0, {}, static_cast<std::int32_t>(kMe), 0, {}})},
    };
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        // Set again for each message, since the clock has run past both by the end of the round
        // before.
        frame->SetTimer(KEEPALIVE_TIMER, KEEPALIVE_PERIOD);
        frame->SetTimer(LOGIN_TIMER, LOGIN_PERIOD);
        std::vector<BYTE> body = c.body;
        body.pop_back();
        Receive(c.nType, body);
        EXPECT_TRUE(PostedTypes().empty());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(dialogs.Dialogs().empty());
        EXPECT_TRUE(SavedPlayers().empty());
        EXPECT_FALSE(frame->m_bClosing);
        EXPECT_FALSE(g_bSequenceSynced);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, GAMESTATE_PLAYING);
        EXPECT_EQ(CSingletonGameParas::m_nMyRole, PERSONSTATUS_SEATED);
        // Long enough for the login timer and the two shorter ones. The watchdog needs no start of
        // its own, as even a block with a short record restarts it.
        const std::vector<UINT_PTR> fired = TimersWithin(LOGIN_PERIOD + 1000);
        for (UINT_PTR id : {KEEPALIVE_TIMER, LOGIN_TIMER, WATCHDOG_TIMER}) {
            EXPECT_NE(std::find(fired.begin(), fired.end(), id), fired.end()) << "timer " << id;
        }
    }
}

// ---- a user leaves ----

struct LeaveCase {
    const char* name;
    bool bMeKnown;
    std::uint32_t nUserId;
    short nGameState;
    // Expected only for my own leave during a running game.
    bool bSaves;
    bool bCloses;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class UserLeave : public FrameMessage, public ::testing::WithParamInterface<LeaveCase> {};

// Unlike a quit, a leave is passed on in every row, also when it closes the table.
TEST_P(UserLeave, IsPassedOnAndMyOwnClosesTheTable) {
    const LeaveCase& c = GetParam();
    if (c.bMeKnown) {
        AddMe(kMe, 0);
    }
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    CSingletonGameParas::m_nGameState = c.nGameState;
    Receive(MSG_USER_LEAVE, Leave(c.nUserId));
    EXPECT_EQ(PostedTypes(), std::vector<std::int16_t>{MSG_USER_LEAVE});
    EXPECT_EQ(SavedPlayers(), c.bSaves ? kBothPlayers : std::vector<std::vector<std::uint32_t>>{});
    EXPECT_EQ(TableClosed(), c.bCloses);
}

// The game is saved only if it is my leave and the state is playing. Without my record the id 100
// matches nobody local, so the same message is treated as another user's and the table stays open.
const LeaveCase kLeaveCases[] = {
    {"MineDuringTheGameSaves", true, kMe, GAMESTATE_PLAYING, true, true},
    {"MineAfterTheGameDoesNotSave", true, kMe, GAMESTATE_OVER, false, true},
    {"MineBeforeAGame", true, kMe, GAMESTATE_IDLE, false, true},
    {"AnotherUsersDuringTheGame", true, kRival, GAMESTATE_PLAYING, false, false},
    {"WithoutMyRecordItIsAnotherUsers", false, kMe, GAMESTATE_PLAYING, false, false},
};

INSTANTIATE_TEST_SUITE_P(Frame, UserLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- quitting asked and denied ----

TEST_F(FrameMessage, QuitRequestFromTheOtherSeatOpensTheAnswerDialog) {
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    Connect();
    // A single answer for two requests: only the rival's may open a dialog.
    dialogs.Answer(ID_DLG_AGREE);
    for (short seat : {short{1}, short{0}}) {
        QuitRequestBody request;
        request.m_nUserId = seat == 1 ? kRival : kMe;
        request.m_nSeat = seat;
        Receive(MSG_QUIT_REQUEST, Wire(request));
    }
    EXPECT_EQ(PostedTypes(), (std::vector<std::int16_t>{MSG_QUIT_REQUEST, MSG_QUIT_REQUEST}));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u) << "my own request opens nothing";
    EXPECT_EQ(dialogs.Dialogs()[0].text, "对方请求退出，你同意么？");
    EXPECT_EQ(dialogs.Dialogs()[0].captions, (std::vector<std::string>{"同意", "不同意"}));
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, MSG_QUIT_ANSWER);
    auto answer =
        ReadBody<QuitAnswerBody>(static_cast<std::int64_t>(sent[0].body.size()), sent[0].body.data());
    // The body must have been long enough for the record before its fields are read.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->m_nUserId, static_cast<std::int32_t>(kMe));
    EXPECT_EQ(answer->m_nRequesterId, static_cast<std::int32_t>(kRival));
    // The answer repeats the requester's id and seat next to my own id, so it can be matched to
    // the request.
    EXPECT_EQ(answer->m_nRequesterSeat, 1);
    EXPECT_EQ(answer->m_nRefuse, 0) << "agreed";
    EXPECT_TRUE(CSkinnedDialogQueue::OpenDialogs().empty());
    EXPECT_TRUE(boxes.Shown().empty()) << "the dialog does not wait";
}

TEST_F(FrameMessage, QuitDeniedIsShownOnlyToTheUserItIsFor) {
    AddMe(kMe, 0);
    // One answer for two messages, as the denial for the rival must stay silent.
    dialogs.Answer(ID_DLG_CLOSE);
    // The rival's denial comes first. If it opened the dialog, the text would appear twice.
    for (std::uint32_t id : {kRival, kMe}) {
        QuitDeniedBody denied;
        denied.m_nUserId = static_cast<std::int32_t>(id);
        Receive(MSG_QUIT_DENIED, Wire(denied));
    }
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"请不要中途退出，下玩这把好吧！"});
    EXPECT_TRUE(boxes.Shown().empty());
    // Showing the notice is separate from passing on: the windows get both denials.
    EXPECT_EQ(PostedTypes(), (std::vector<std::int16_t>{MSG_QUIT_DENIED, MSG_QUIT_DENIED}));
}

}  // namespace
