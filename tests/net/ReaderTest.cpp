/*
 * Feeds server byte streams to a frame's receive path and checks what it posts to the windows,
 * which block sizes it asks the socket for, and whether it closes the connection. Small helpers
 * build wire bodies, and Deliver hands the finished blocks over. PostedOnce then pumps the queue
 * and turns the deliveries into records that can be compared. Two tables run good and broken
 * streams through this path, and single tests cover digests, bounds, body sizes and the watchdog.
 * Tests open a Listener before any bytes arrive, so that there is a window to receive the posts.
 */
#include <ostream>
#include <string>
#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/Clock.h"
#include "tests/net/NetTest.h"

namespace {

// One message as a window received it. Equality covers the type, the length and each body byte, so
// comparing two vectors of these also fixes the order of the messages.
struct Posted {
    std::int16_t nType;
    std::int32_t nLength;
    std::vector<BYTE> body;

    bool operator==(const Posted&) const = default;
};

// GoogleTest calls this when a comparison fails. The body is given by size alone, because it can
// be as long as MAX_RECEIVED_LENGTH.
void PrintTo(const Posted& p, std::ostream* os) {
    *os << "{" << p.nType << ", " << p.nLength << ", " << p.body.size() << " bytes}";
}

std::vector<BYTE> Join(const std::vector<std::vector<BYTE>>& parts) {
    std::vector<BYTE> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Side and positions follow from the round, so moves of different rounds differ in their bytes:
// Move(2) has side 0 and both positions 102. A move takes 20 bytes on the wire.
std::vector<BYTE> Move(short round) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = round % 2;
    move.m_nFrom = move.m_nTo = 100 + round;
    move.m_nRound = round;
    return Wire(move);
}

// The count announces moves * 20 further bytes that follow this body without a header of their
// own. The stream has to supply them, as kMoves does for a count of 3.
std::vector<BYTE> RecoverGame(short moves) {
    RecoverGameBody game;
    game.m_nTotalTime = 900;
    game.m_nMoveCount = moves;
    return Wire(game);
}

std::vector<BYTE> Bytes(std::size_t n, BYTE seed) {
    std::vector<BYTE> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The cast wraps the sum at 256. Bytes(4, 1) is 1, 8, 15, 22, so a body read from the
        // wrong offset or taken from another seed fails the comparison.
        out[i] = static_cast<BYTE>(seed + i * 7);
    }
    return out;
}

std::vector<BYTE> Chat(const char* text) {
    ChatBody chat;
    chat.m_head.m_nUserId = 200;
    chat.m_strText = text;
    return Wire(chat);
}

class Reader : public NetTest {
protected:
    std::vector<Posted> PostedOnce() {
        // Messages are posted, not handed over directly, so the queue has to run before delivered
        // is read.
        Pump();
        std::vector<Posted> out;
        for (const Delivered& d : delivered) {
            // A null body pointer has to go with length 0 and with no other length.
            EXPECT_EQ(d.bBodyNull, d.nLength == 0) << "type " << d.nType;
            out.push_back(Posted{d.nType, d.nLength, d.body});
        }
        return out;
    }
};

// ---- the two phases ----

struct ReadCase {
    const char* name;
    // The parts are joined before delivery, so a move block, which has no header, can stand as a
    // part of its own.
    std::vector<std::vector<BYTE>> stream;
    std::vector<Posted> posted;
    // Every block the frame asks for, the login's first header included.
    std::vector<long> requests;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadPhases : public Reader, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadPhases, PostWhatTheStreamHolds) {
    Listener();
    Deliver(Join(GetParam().stream));
    EXPECT_EQ(PostedOnce(), GetParam().posted);
    // The last request in each case is 32: the frame already waits for the header of a message
    // that has not come.
    EXPECT_EQ(socket->requests, GetParam().requests);
    EXPECT_EQ(socket->nClosed, 0);
}

// Must stay above the table that copies it, since objects in one file are initialised in the order
// they are defined.
const std::vector<BYTE> kMoves = Join({Move(1), Move(2), Move(3)});

// A third argument to ServerBlock is the length the header announces in place of the real one. The
// recovery types with a fixed size ignore it: a table announced as 36 or 44 is read as 40 either
// way. A game with three moves asks for 32 (header), 30 (game), 60 (3 * 20 for the moves) and 32
// (next header).
const ReadCase kReadCases[] = {
    {"EmptyMessageIsPostedOnceWithoutBodyAndAHeaderFollows",
     {ServerBlock(MSG_RECOVER_DONE, {})},
     {{MSG_RECOVER_DONE, 0, {}}},
     {32, 32}},
    {"BodyIsReadAtTheAnnouncedLength",
     {ServerBlock(MSG_MOVE, Move(1))},
     {{MSG_MOVE, 20, Move(1)}},
     {32, 20, 32}},
    {"RecoveredGameWithoutMovesIsFollowedByAHeader",
     {ServerBlock(MSG_RECOVER_GAME, RecoverGame(0))},
     {{MSG_RECOVER_GAME, 30, RecoverGame(0)}},
     {32, 30, 32}},
    {"RecoveredGameIsFollowedByItsMoveBlock",
     {ServerBlock(MSG_RECOVER_GAME, RecoverGame(3)), kMoves},
     {{MSG_RECOVER_GAME, 30, RecoverGame(3)}, {MSG_RECOVER_MOVES, 60, kMoves}},
     {32, 30, 60, 32}},
    {"RecoveredGameIsReadAtItsOwnSize",
     {ServerBlock(MSG_RECOVER_GAME, RecoverGame(0), 90)},
     {{MSG_RECOVER_GAME, 30, RecoverGame(0)}},
     {32, 30, 32}},
    {"RecoveredTableIsReadAtFortyBytesWhenTheHeaderSaysLess",
     {ServerBlock(MSG_RECOVER_TABLE, Bytes(40, 1), 36)},
     {{MSG_RECOVER_TABLE, 40, Bytes(40, 1)}},
     {32, 40, 32}},
    {"RecoveredTableIsReadAtFortyBytesWhenTheHeaderSaysMore",
     {ServerBlock(MSG_RECOVER_TABLE, Bytes(40, 2), 44)},
     {{MSG_RECOVER_TABLE, 40, Bytes(40, 2)}},
     {32, 40, 32}},
    {"RecoveredConfigIsReadAtTwentyBytes",
     {ServerBlock(MSG_RECOVER_CONFIG, Bytes(20, 3), 24)},
     {{MSG_RECOVER_CONFIG, 20, Bytes(20, 3)}},
     {32, 20, 32}},
    {"UnsyncedChatReachesTheWindowsAsChat",
     {ServerBlock(MSG_CHAT_UNSYNCED, Chat("hello"))},
     {{MSG_CHAT, 54, Chat("hello")}},
     {32, 54, 32}},
    {"DoneWithABodyKeepsTheStreamInStep",
     {ServerBlock(MSG_RECOVER_DONE, Bytes(6, 4)), ServerBlock(MSG_MOVE, Move(2))},
     {{MSG_RECOVER_DONE, 6, Bytes(6, 4)}, {MSG_MOVE, 20, Move(2)}},
     {32, 6, 32, 20, 32}},
    {"MessagesFollowOneAnother",
     {ServerBlock(MSG_RECOVER_TABLE, Bytes(40, 6)), ServerBlock(MSG_RECOVER_CONFIG, Bytes(20, 7)),
      ServerBlock(MSG_RECOVER_GAME, RecoverGame(3)), kMoves, ServerBlock(MSG_RECOVER_DONE, {})},
     {{MSG_RECOVER_TABLE, 40, Bytes(40, 6)},
      {MSG_RECOVER_CONFIG, 20, Bytes(20, 7)},
      {MSG_RECOVER_GAME, 30, RecoverGame(3)},
      {MSG_RECOVER_MOVES, 60, kMoves},
      {MSG_RECOVER_DONE, 0, {}}},
     {32, 40, 32, 20, 32, 30, 60, 32, 32}},
};

// GoogleTest builds test names from this, so each case name has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Frame, ReadPhases, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what cannot be trusted ----

TEST_F(Reader, HeaderDigestMismatchIsReportedAndTheMessageStillPosted) {
    Listener();
    std::vector<BYTE> block = ServerBlock(MSG_MOVE, Move(1));
    block[20] ^= 0x55;  // inside the digest
    Deliver(block);
    EXPECT_EQ(PostedOnce(), (std::vector<Posted>{{MSG_MOVE, 20, Move(1)}}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "信息传输错误！type=631,length=20\n");
}

// What users see of a type of 0x8000 or above: the digest box names it as an unsigned number, and the
// windows get the sixteen bits as they came.
TEST_F(Reader, TypeIsTakenAsUnsigned) {
    Listener();
    // 0xC350 is 50000 unsigned but -15536 as the sixteen-bit value the header field holds.
    std::vector<BYTE> block = ServerBlock(static_cast<std::int16_t>(0xC350), Bytes(4, 5));
    block[20] ^= 0x55;  // inside the digest
    Deliver(block);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"信息传输错误！type=50000,length=4\n"});
    EXPECT_EQ(frame->m_nCurType, 50000);
    const std::vector<Posted> posted = PostedOnce();
    ASSERT_EQ(posted.size(), 1u);
    // Cast back first; compared as it stands, the negative value would not equal 0xC350.
    EXPECT_EQ(static_cast<std::uint16_t>(posted[0].nType), 0xC350);
    EXPECT_EQ(posted[0].body, Bytes(4, 5));
}

struct BrokenCase {
    const char* name;
    std::vector<BYTE> stream;
    std::vector<Posted> posted;
    std::vector<long> requests;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenStream : public Reader, public ::testing::WithParamInterface<BrokenCase> {};

// Nothing is read or buffered past the bound; the connection ends and the watchdog reconnects.
TEST_P(BrokenStream, EndsTheConnectionWithoutReadingOn) {
    Listener();
    Deliver(GetParam().stream);
    EXPECT_EQ(PostedOnce(), GetParam().posted);
    EXPECT_EQ(socket->requests, GetParam().requests);
    EXPECT_EQ(socket->nClosed, 1);
    // The frame is left waiting for a header, which is what a new connection sends first.
    EXPECT_TRUE(frame->m_bExpectHeader);
}

// The first two cases stop at the header, so no body is requested. In the third the game itself is
// valid and is posted; only then is the move block refused, since (MAX_RECEIVED_LENGTH / 20 + 1) *
// 20 always exceeds the bound.
const BrokenCase kBrokenCases[] = {
    {"LengthBeyondTheBound", ServerBlock(MSG_MOVE, {}, MAX_RECEIVED_LENGTH + 1), {}, {32}},
    {"NegativeLength", ServerBlock(MSG_MOVE, {}, -20), {}, {32}},
    {"MoveBlockBeyondTheBound",
     ServerBlock(MSG_RECOVER_GAME, RecoverGame(MAX_RECEIVED_LENGTH / 20 + 1)),
     {{MSG_RECOVER_GAME, 30, RecoverGame(MAX_RECEIVED_LENGTH / 20 + 1)}},
     {32, 30}},
};

INSTANTIATE_TEST_SUITE_P(Frame, BrokenStream, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counterpart of LengthBeyondTheBound: the bound itself is still allowed, one byte more is not.
TEST_F(Reader, LengthAtTheBoundIsRead) {
    Listener();
    Deliver(ServerBlock(MSG_AVATAR_LIST, Bytes(MAX_RECEIVED_LENGTH, 9)));
    EXPECT_EQ(PostedOnce(),
              (std::vector<Posted>{{MSG_AVATAR_LIST, MAX_RECEIVED_LENGTH, Bytes(MAX_RECEIVED_LENGTH, 9)}}));
    EXPECT_EQ(socket->nClosed, 0);
}

// A body the frame reads a record from is taken from its front when it is longer (a server may append
// a field); a shorter one is dropped, and either way the stream goes on with the next header.
TEST_F(Reader, FrameMessageIsTakenFromALongerBodyAndDroppedFromAShorterOne) {
    Listener();
    AddMe(100, 0);
    SequenceSyncBody sync;
    sync.m_nSequenceClient = 5000;
    // 28 bytes of record and 4 extra. The windows still get all 32, while the frame reads just the
    // front.
    const std::vector<BYTE> longer = Join({Wire(sync), Bytes(4, 1)});
    UserEnterBody enter;
    enter.m_nUserId = 100;
    enter.m_nStateA = 1;
    std::vector<BYTE> shorter = Wire(enter);
    shorter.resize(6);
    Deliver(Join({ServerBlock(MSG_SEQUENCE_SYNC, longer), ServerBlock(MSG_USER_ENTER, shorter),
                  ServerBlock(MSG_MOVE, Move(1))}));
    EXPECT_EQ(PostedOnce(), (std::vector<Posted>{{MSG_SEQUENCE_SYNC, 32, longer}, {MSG_MOVE, 20, Move(1)}}));
    EXPECT_TRUE(g_bSequenceSynced);
    // The sync sets the counter to 5000 and the keep-alive takes the next number.
    EXPECT_EQ(m_nSequence_Client, 5001) << "the keep-alive that answers it";
    EXPECT_EQ(socket->sent.size(), 1u);
    EXPECT_FALSE(frame->m_bClosing) << "the shorter entry, which would end the table, is dropped";
    EXPECT_EQ(socket->nClosed, 0);
}

// ---- the watchdog ----

TEST_F(Reader, EveryBlockRestartsTheWatchdog) {
    // The header restarts the watchdog at 0 and the body at WATCHDOG_PERIOD - 1000. Had the body
    // not done so, the timer would fire during the second advance; instead it comes exactly one
    // full period after the body.
    Listener();
    socket->requests.push_back(32);
    const std::vector<BYTE> block = ServerBlock(MSG_MOVE, Move(1));
    frame->OnSocketReceive(block.data(), 32);
    CClock::Advance(WATCHDOG_PERIOD - 1000);
    Pump();
    frame->OnSocketReceive(block.data() + 32, 20);
    CClock::Advance(WATCHDOG_PERIOD - 1);
    Pump();
    EXPECT_TRUE(frame->timers.empty());
    CClock::Advance(1);
    Pump();
    EXPECT_EQ(frame->timers, std::vector<UINT_PTR>{WATCHDOG_TIMER});
}

}  // namespace
