// Bodies against byte fixtures written by hand in data/: what a record writes is the fixture, and
// the fixture read back in host order is the record it was written from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ResumeRequest.h"
#include "net/wire/SequenceState.h"
#include "tests/net/wire/HexBytes.h"

namespace {

// Copies the object's whole memory, fillers included, so it suits only records that hold their
// data in themselves. ChatBody and ResumeRequest own a string and a vector and have their own
// helpers below.
template <typename Record>
std::vector<BYTE> BytesOf(const Record& record) {
    return Bytes(&record, sizeof(record));
}

// The first argument is taken by value and extended, so the caller's vector is not changed.
std::vector<BYTE> Joined(std::vector<BYTE> first, const std::vector<BYTE>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<BYTE> Contents(const PacketBuffer& out) {
    return Bytes(out.GetData(), out.GetSize());
}

// The builders from here on return records in host order. Each call makes a fresh one, which
// matters because writing converts a record in place.
LoginBody Login() {
    LoginBody login;
    login.m_nUserId = 123456;
    login.m_nDeskNo = 12;
    login.m_nSeatNo = 1;
    login.m_nWatchNo = -1;
    // The -1 before this line checks that a negative number keeps its sign on the wire, as ffff.
    login.m_nServiceType = 3;
    login.m_nGameType = 102;
    login.m_nSubType = 2;
    return login;
}

PlayerInfoBody Player() {
    PlayerInfoBody p;
    p.id = 70001;
    std::strcpy(p.username, "棋手甲");
    std::strcpy(p.nickname, "黑方");
    p.sex = 1;
    p.headpicid = 17;
    p.ismember = 1;
    p.level = 9;
    p.priority = 3;
    p.forbidtype = 2;
    p.wealth = 1000000;
    p.money = -250;
    p.groupid = 42;
    // 0xC0A80102 is too large for a signed 32-bit number, so it needs the cast; the proxy address
    // below fits without one.
    p.ip = static_cast<std::int32_t>(0xC0A80102);
    p.proxyip = 0x0A000001;
    p.networkspeed = 100;
    p.link_num = 5;
    p.break_num = 1;
    p.startgame_num = 321;
    p.forceexit_num = 2;
    p.extra_num = 7;
    p.is_permit_watch = 1;
    p.gamescore = 1500;
    p.winnum = 120;
    p.losenum = 80;
    p.equalnum = 3;
    p.score_level = 4;
    // The unread fields get values of their own as well, so that a fixture comparison notices if
    // they are dropped or moved.
    p.unread1 = 0x11223344;
    p.status = 4;
    p.unread2 = 0x0506;
    p.seatno = 1;
    p.watchno = -1;
    p.unread3 = 0x0A0B0C0D;
    p.unread5 = -2;
    return p;
}

// The length field is left alone here, because writing fills it in from the text.
ChatBody Chat() {
    ChatBody chat;
    chat.m_head.m_nUserId = 70001;
    chat.m_head.m_nSeatNo = 0;
    chat.m_head.m_nWatchNo = -1;
    std::strcpy(chat.m_head.m_szFaceName, "宋体");
    chat.m_head.m_crColor = RGB(255, 0, 0);
    chat.m_head.m_nSize = 9;
    chat.m_head.m_nStyles[0] = 1;
    chat.m_head.m_nStyles[2] = 1;
    chat.m_strText = "你好，world";
    return chat;
}

// Placing a stone has no separate origin, so both ends of the move are the same point.
MoveRecord Stone(short side, int point, short usedTime) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nFrom = point;
    move.m_nTo = point;
    move.m_nUsedTime = usedTime;
    move.m_nRound = 1;
    return move;
}

ResumeRequest Resume() {
    ResumeRequest request;
    ResumeRequestHead& head = request.m_head;
    head.m_nSeat = 1;
    head.m_nStartTick = 0x12345678;
    head.m_nSeatCount = 2;
    head.m_nUserId[0] = 70001;
    head.m_nUserId[1] = 70002;
    head.m_nPlayOrder[1] = 1;
    head.m_nTotalTime = 600;
    head.m_nExtraTime = 10;
    head.m_nCountdown = 30;
    head.m_nMinMoves = 1;
    head.m_nTakeBackCount[0] = 1;
    // The head's move count is not set to match; writing derives it from this vector.
    request.m_moves = {Stone(0, 707, 5), Stone(1, 808, 12)};
    return request;
}

GameScoreBody Score() {
    GameScoreBody score;
    score.m_nChange[0] = 1;
    // One side's change is negative, so the sign of a 32-bit field is covered too.
    score.m_nChange[1] = -1;
    score.m_nScore[0] = 1501;
    score.m_nScore[1] = 1499;
    score.m_nWins[0] = 121;
    score.m_nWins[1] = 80;
    score.m_nLosses[0] = 80;
    score.m_nLosses[1] = 81;
    score.m_nDraws[0] = 3;
    return score;
}

ActionRecord Action() {
    ActionRecord action;
    action.m_nSerial = 12345;
    action.m_nType = 2;
    action.m_nItemId = 7;
    action.m_nSenderId = 70001;
    action.m_nReceiverId = 0;
    std::strcpy(action.m_szText, "送你一朵花");
    // Unlike the chat text, this length has to be set by hand. It counts bytes without the closing
    // zero.
    action.m_nTextLength = static_cast<short>(std::strlen(action.m_szText));
    return action;
}

AvatarRecord Avatar() {
    AvatarRecord avatar;
    avatar.m_nUserId = 70002;
    for (int i = 0; i < 5; ++i) {
        // The seven unread numbers run from 1 to 7, so two of them exchanged would show.
        avatar.m_nUnread1[i] = i + 1;
    }
    avatar.m_nUnread2 = 6;
    avatar.m_nUnread3 = 7;
    std::strcpy(avatar.m_szFileName, "花.swf");
    avatar.m_nShowType = 1;
    return avatar;
}

// Written behind a header, as a sender that finishes it with the client's sequence.
template <typename Record>
std::vector<BYTE> WrittenBehind(Record record, std::int16_t type, std::int32_t sequence) {
    // Must be set before WritePacket, which finishes the header with this global sequence. The
    // value stays behind afterwards, and the fixture's TearDown puts it back.
    m_nSequence_Client = sequence;
    MessageHeader header;
    header.m_nType = type;
    // The length allows for the 17-byte trailer although none is written here, because the header
    // has to match what a client sends.
    header.m_nLength = record.GetSize() + 17;
    PacketBuffer out;
    record.WritePacket(out, &header);
    return Contents(out);
}

// Takes the record by value, so the conversion to network order happens to a copy and the caller
// can still use its own record.
template <typename Record>
std::vector<BYTE> WrittenAlone(Record record) {
    PacketBuffer out;
    record.WritePacket(out);
    return Contents(out);
}

// A fixed record read back from the fixture's body.
template <typename Record>
std::vector<BYTE> ReadBack(const std::vector<BYTE>& body) {
    Record record;
    // Needs a body of at least sizeof(Record) bytes; the caller checks only that something follows
    // the header.
    std::memcpy(&record, body.data(), sizeof(record));
    record.ToHostOrder();
    return BytesOf(record);
}

// The head's memory followed by the text without its closing zero, so two chats compare equal
// exactly when head and text do.
std::vector<BYTE> ChatBytes(const ChatBody& chat) {
    return Joined(BytesOf(chat.m_head), Bytes(chat.m_strText.data(), chat.m_strText.size()));
}

// The head, then the moves in their order, so a missing, extra or exchanged move changes the
// result.
std::vector<BYTE> ResumeBytes(const ResumeRequest& request) {
    std::vector<BYTE> bytes = BytesOf(request.m_head);
    for (const MoveRecord& move : request.m_moves) {
        bytes = Joined(bytes, BytesOf(move));
    }
    return bytes;
}

// One fixture with the three ways to reach its data. The functions are called inside the tests and
// not while the table is built, so the global sequence is not touched before a test runs.
struct GoldenCase {
    const char* file;
    // Bytes in front of the body: the header the record was written behind.
    std::size_t header;
    std::vector<BYTE> (*written)();
    // The record as built, in host order, and the fixture's body read back.
    std::vector<BYTE> (*host)();
    std::vector<BYTE> (*read)(const std::vector<BYTE>& body);
};

const GoldenCase kGolden[] = {
    {"data/login.hex", 32, [] { return WrittenBehind(Login(), MSG_LOGIN, 10000); },
     [] { return BytesOf(Login()); }, &ReadBack<LoginBody>},
    {"data/chat.hex", 32, [] { return WrittenBehind(Chat(), MSG_CHAT, 10005); },
     [] {
         ChatBody chat = Chat();
         // Writing sets this field, so the record as built lacks it. The 11 are bytes: two for
         // each of the two characters and the wide comma, and five for "world". The literal
         // therefore has to be compiled in a two-byte encoding such as GBK; UTF-8 would give 14.
         chat.m_head.m_nTextLength = 11;
         return ChatBytes(chat);
     },
     [](const std::vector<BYTE>& body) { return ChatBytes(*ReadBody<ChatBody>(body.size(), body.data())); }},
    {"data/player_info.hex", 0, [] { return WrittenAlone(Player()); }, [] { return BytesOf(Player()); },
     &ReadBack<PlayerInfoBody>},
    {"data/resume_request.hex", 0, [] { return WrittenAlone(Resume()); },
     [] {
         ResumeRequest request = Resume();
         // Stands for the count that writing takes from the two stones.
         request.m_head.m_nMoveCount = 2;
         return ResumeBytes(request);
     },
     [](const std::vector<BYTE>& body) {
         return ResumeBytes(*ReadBody<ResumeRequest>(body.size(), body.data()));
     }},
    {"data/game_score.hex", 0, [] { return WrittenAlone(Score()); }, [] { return BytesOf(Score()); },
     &ReadBack<GameScoreBody>},
    {"data/action.hex", 0, [] { return WrittenAlone(Action()); }, [] { return BytesOf(Action()); },
     &ReadBack<ActionRecord>},
    {"data/avatar.hex", 0, [] { return WrittenAlone(Avatar()); }, [] { return BytesOf(Avatar()); },
     &ReadBack<AvatarRecord>},
};

class GoldenBodyTest : public ::testing::Test {
protected:
    // Rows with a header change the global client sequence, so it is reset after each test and
    // none depends on the order they run in.
    void TearDown() override { ResetSequenceState(); }
};

TEST_F(GoldenBodyTest, WrittenBytesEqualTheFixture) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        const std::vector<BYTE> fixture = HexFile(c.file);
        // HexFile returns an empty vector when the file cannot be opened. The paths are relative,
        // so a wrong working directory shows up here.
        ASSERT_FALSE(fixture.empty());
        EXPECT_EQ(c.written(), fixture);
    }
}

TEST_F(GoldenBodyTest, TheFixtureReadBackGivesTheFieldsItWasWrittenFrom) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        const std::vector<BYTE> fixture = HexFile(c.file);
        // Guards the iterator arithmetic on the next line: with fewer bytes than the header,
        // begin() + c.header would lie outside the vector.
        ASSERT_GT(fixture.size(), c.header);
        // Both sides are in host order. Together with the test above, this checks reading and
        // writing separately against the fixture, so two matching mistakes cannot cancel out.
        EXPECT_EQ(c.read(std::vector<BYTE>(fixture.begin() + c.header, fixture.end())), c.host());
    }
}

TEST_F(GoldenBodyTest, TheHeaderInFrontIsFinishedInPlace) {
    m_nSequence_Client = 10000;
    MessageHeader header;
    header.m_nType = MSG_LOGIN;
    header.m_nLength = LoginBody::GetSize() + 17;
    // Kept in a variable, not passed through WrittenBehind, because the test looks at the record
    // and the header after the write.
    LoginBody login = Login();
    PacketBuffer out;
    login.WritePacket(out, &header);
    const std::vector<BYTE> fixture = HexFile("data/login.hex");
    // 32 bytes of header and 16 of body; fatal, since the slices below rely on it.
    ASSERT_EQ(fixture.size(), 48u);
    EXPECT_EQ(BytesOf(header), std::vector<BYTE>(fixture.begin(), fixture.begin() + 32));
    // The record is left in network order.
    EXPECT_EQ(BytesOf(login), std::vector<BYTE>(fixture.begin() + 32, fixture.end()));
}

// What the client sends when a player leaves the table: its own id and seat in front.
TEST_F(GoldenBodyTest, SentPlayerQuitCarriesTheSendersOwnIdAndSeat) {
    struct QuitCase {
        const char* name;
        std::vector<BYTE> written;
        const char* bytes;
    };
    PlayerQuitBody quit;
    quit.m_nUserId = 70001;
    quit.m_nSeat = 1;
    // Copied from the plain leave, so the reason is the only difference between the two.
    PlayerQuitBody forced = quit;
    forced.m_nReason = 1;
    PlayerQuitUnsyncedBody unsynced;
    unsynced.m_nUserId = 70001;
    unsynced.m_nSeat = 1;
    // The last row has another layout: its final two bytes are a filler, not a reason, yet it must
    // come out the same as a plain leave.
    const QuitCase cases[] = {
        {"a plain leave", WrittenAlone(quit), "00011171 0001 0000"},
        {"a forced leave", WrittenAlone(forced), "00011171 0001 0001"},
        {"a leave before synchronisation", WrittenAlone(unsynced), "00011171 0001 0000"},
    };
    for (const QuitCase& c : cases) {
        EXPECT_EQ(c.written, Hex(c.bytes)) << c.name;
    }
}

}  // namespace
