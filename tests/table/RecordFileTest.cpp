// The record file and the resume index byte for byte, read back field for field, and what reading
// does with files that end early, lie about a length, name another version or another seat count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire/PacketBuffer.h"
#include "tests/table/RecordFixture.h"

namespace {

// A small game: the saver on seat 1 played Black and moved first; two moves.
GameRecord SmallRecord() {
    // The version and the seat count are left at their defaults, which the expected bytes below
    // show as 1.0 and 2.
    GameRecord record;
    record.m_strNickName[0] = "Ann";
    record.m_strNickName[1] = "Bo";
    record.m_nMySeat = 1;
    record.m_dwTick = 0x12345678;
    record.m_nUserId[0] = 100;
    record.m_nUserId[1] = 200;
    record.m_nPlayOrder[0] = 0;
    record.m_nPlayOrder[1] = 1;
    record.m_nFirstSeat = 1;
    record.m_nStartOrder = 0;
    record.m_nTurnOrder = 1;
    record.m_nTakeBackCount[0] = 0;
    record.m_nTakeBackCount[1] = 2;
    record.m_nExtra = 5;
    record.m_nTotalTime = 600;
    record.m_nMinMoves = 10;
    record.m_nCountdown = 30;
    // In memory the used seconds (3) come before the round (1); the record file stores these two
    // the other way round, while the exported form keeps this order.
    record.m_vecMoves.push_back(MoveRecord{MOVE_PLACE, 0, 1, {}, 707, 707, 3, 1});
    record.m_vecMoves.push_back(MoveRecord{MOVE_PLACE, 1, 1, {}, 808, 808, 12, 1});
    return record;
}

// The double 1.0, low byte first. The constants below are built from one another, so they must
// stay in this order: within one file, globals are initialised from top to bottom.
const std::string kVersion = Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});

// The fields after the seat pairs, the moves included.
const std::string kSmallTail =
    // first seat, start order, turn order, the take-backs of seats 0 and 1
    Word(1) + Word(0) + Word(1) + Word(0) + Word(2) +
    // extra, total time, minimum moves, countdown, the move count
    Word(5) + Word(600) + Word(10) + Word(30) + Word(2) +
    // each move: type, side, kind, from, to, move number, used seconds
    Word(2) + Word(0) + Word(1) + Dword(707) + Dword(707) + Word(1) + Word(3) +  //
    Word(2) + Word(1) + Word(1) + Dword(808) + Dword(808) + Word(1) + Word(12);

// Version, the two nicknames, my seat, the tick and the seat count.
const std::string kSmallHead =
    kVersion + Bytes({3}) + "Ann" + Bytes({2}) + "Bo" + Word(1) + Dword(0x12345678) + Word(2);
// Six bytes for each seat: the user id, then the play order.
const std::string kSmallPairs = Dword(100) + Word(0) + Dword(200) + Word(1);
// 91 bytes in all: 23 of head, 12 of seat pairs and 56 of tail, whose last 36 are the two moves of
// 18 bytes each. The tests below cut and patch it by these sizes.
const std::string kSmallRecord = kSmallHead + kSmallPairs + kSmallTail;

// Compares every field by itself so that a failure names the field, and the seat or move index
// with it.
void ExpectSameRecord(const GameRecord& got, const GameRecord& want) {
    EXPECT_EQ(got.m_dVersion, want.m_dVersion);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got.m_strNickName[i].str(), want.m_strNickName[i].str()) << i;
        EXPECT_EQ(got.m_nUserId[i], want.m_nUserId[i]) << i;
        EXPECT_EQ(got.m_nPlayOrder[i], want.m_nPlayOrder[i]) << i;
        EXPECT_EQ(got.m_nTakeBackCount[i], want.m_nTakeBackCount[i]) << i;
    }
    EXPECT_EQ(got.m_nMySeat, want.m_nMySeat);
    EXPECT_EQ(got.m_dwTick, want.m_dwTick);
    EXPECT_EQ(got.m_nSeatCount, want.m_nSeatCount);
    EXPECT_EQ(got.m_nFirstSeat, want.m_nFirstSeat);
    EXPECT_EQ(got.m_nStartOrder, want.m_nStartOrder);
    EXPECT_EQ(got.m_nTurnOrder, want.m_nTurnOrder);
    EXPECT_EQ(got.m_nExtra, want.m_nExtra);
    EXPECT_EQ(got.m_nTotalTime, want.m_nTotalTime);
    EXPECT_EQ(got.m_nMinMoves, want.m_nMinMoves);
    EXPECT_EQ(got.m_nCountdown, want.m_nCountdown);
    // The assertion leaves this helper when the counts differ, so the loop below never indexes
    // past the shorter list. It does not end the calling test.
    ASSERT_EQ(got.m_vecMoves.size(), want.m_vecMoves.size());
    for (std::size_t i = 0; i < want.m_vecMoves.size(); ++i) {
        const MoveRecord& a = got.m_vecMoves[i];
        const MoveRecord& b = want.m_vecMoves[i];
        EXPECT_EQ(a.m_nType, b.m_nType) << i;
        EXPECT_EQ(a.m_nSide, b.m_nSide) << i;
        EXPECT_EQ(a.m_nKind, b.m_nKind) << i;
        EXPECT_EQ(a.m_nFrom, b.m_nFrom) << i;
        EXPECT_EQ(a.m_nTo, b.m_nTo) << i;
        EXPECT_EQ(a.m_nUsedTime, b.m_nUsedTime) << i;
        EXPECT_EQ(a.m_nRound, b.m_nRound) << i;
    }
}

class RecordFile : public RecordTest {
protected:
    // LoadGame of the bytes as a record file, into a record that starts as the sentinel.
    bool Load(const std::string& bytes, GameRecord& record) {
        // Every call writes the same file name, so a loop of cases replaces the file each time.
        // The manager is new as well and carries nothing over from the previous case.
        folder.Put("game.wzr", bytes);
        ResumeEntry entry;
        entry.m_strRecordPath = folder.Windows("game.wzr");
        CResumeManager manager;
        return manager.LoadGame(entry, record);
    }
    // A record nobody would save, to show what loading left untouched.
    static GameRecord Sentinel() {
        // These values differ from those of SmallRecord, so a load that stored even its first
        // fields before failing would show up in the comparison.
        GameRecord record;
        record.m_strNickName[0] = "untouched";
        record.m_nMySeat = 7;
        record.m_nUserId[0] = 77;
        return record;
    }
};

// Reading starts from the bytes spelled out by hand, not from the writer's output, so the same
// mistake in writer and reader cannot cancel out.
TEST_F(RecordFile, IsWrittenFieldByFieldAndReadsBackTheSame) {
    EXPECT_EQ(WriteRecord(SmallRecord()), kSmallRecord);
    folder.Put("small.wzr", kSmallRecord);
    ExpectSameRecord(ReadRecord(folder.Windows("small.wzr")), SmallRecord());
}

// Below 255 the length is one byte. From 255 on, a 0xFF is followed by a 16-bit length, so 300
// (0x012C) becomes FF 2C 01. At 0xFFFE the 16-bit part is 0xFFFF as a further mark and a 32-bit
// length follows. This is how MFC archives store string lengths.
TEST_F(RecordFile, StringsCarryTheirLengthInOneThreeOrSevenBytes) {
    const struct {
        int length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0x2C, 0x01})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        GameRecord record = SmallRecord();
        record.m_strNickName[1] = CString('n', c.length);
        const std::string bytes = WriteRecord(record);
        // Only the start of the file, up to the end of the long name, is compared as bytes; the
        // read below covers the rest and shows that the reader resumes at the right place after
        // the name.
        const std::string want =
            kVersion + Bytes({3}) + "Ann" + c.prefix + std::string(static_cast<std::size_t>(c.length), 'n');
        EXPECT_EQ(bytes.substr(0, want.size()), want);
        folder.Put("long.wzr", bytes);
        ExpectSameRecord(ReadRecord(folder.Windows("long.wzr")), record);
    }
}

TEST_F(RecordFile, OneEntryIndexIsWrittenAndReadBackTheSame) {
    // The lengths lie on both sides of the step from a one-byte to a three-byte prefix, and 0
    // shows that an empty path is stored as a lone zero byte.
    for (int length : {0, 254, 255, 300}) {
        SCOPED_TRACE(length);
        ResumeEntry entry;
        entry.m_strGameName = "封盘";
        entry.m_strRecordPath = CString('p', length);
        // Lengths below 255 fit the single byte; 255 itself already needs the mark and the 16-bit
        // word.
        std::string prefix = length < 255 ? std::string(1, static_cast<char>(length))
                                          : Bytes({0xFF}) + Word(static_cast<unsigned>(length));
        // The path stands before the game name, whose four bytes are its GBK form, and the version
        // closes the entry. The flag of 1 and the two seats come from the entry's defaults, as the
        // test sets only the two strings.
        const std::string want = Word(1) + Word(1) + Word(2)  // count, flag, seats
                                 + prefix + std::string(static_cast<std::size_t>(length), 'p') +
                                 Bytes({4, 0xB7, 0xE2, 0xC5, 0xCC}) + kVersion;
        EXPECT_EQ(WriteIndex({entry}), want);

        folder.Put("resumesGobangManager.dat", want);
        CResumeManager manager;
        EXPECT_TRUE(manager.LoadIndex());
        ASSERT_EQ(manager.GetEntries().size(), 1u);
        const ResumeEntry& read = manager.GetEntries()[0];
        EXPECT_EQ(read.m_nFlag, 1);
        EXPECT_EQ(read.m_nSeatCount, 2);
        EXPECT_EQ(read.m_strRecordPath.str(), entry.m_strRecordPath.str());
        EXPECT_EQ(read.m_strGameName.str(), "封盘");
        EXPECT_EQ(read.m_dVersion, 1.0);
    }
}

// Tries each length from 0 to 90 of the 91 bytes, so every field is cut at its start and in its
// middle. Reading has to succeed as a whole before anything reaches the caller's record.
TEST_F(RecordFile, CutShortAnywhereLoadsNothingAndLeavesTheRecord) {
    for (std::size_t length = 0; length < kSmallRecord.size(); ++length) {
        SCOPED_TRACE(length);
        GameRecord record = Sentinel();
        EXPECT_FALSE(Load(kSmallRecord.substr(0, length), record));
        ExpectSameRecord(record, Sentinel());
    }
    // A file cut within the version's own 8 bytes must not be taken for another version either,
    // since that would show a message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each case replaces the seat count, the last two bytes of the head, or breaks a length or count
// further on. A third seat's pair is read past so that the tail is found where it begins, 18 bytes
// after the count instead of 12, and the record still ends up with two seats.
TEST_F(RecordFile, ReadingKeepsTwoSeatsAndRefusesFewer) {
    const struct {
        const char* name;
        // 0xFFFF stands for -1 in a signed 16-bit count. 0x7FFF claims 32767 seats or moves where
        // the file holds two, and the string cases claim 300 bytes and nearly 2 GB with three
        // bytes left. The move count sits 38 bytes before the end, just ahead of the 36 bytes of
        // moves.
        std::string bytes;
        bool loads;
    } cases[] = {
        {"ThreeSeatsSkipTheThird",
         kSmallHead.substr(0, kSmallHead.size() - 2) + Word(3) + kSmallPairs + Dword(300) + Word(2) +
             kSmallTail,
         true},
        {"OneSeat", kSmallHead.substr(0, kSmallHead.size() - 2) + Word(1) + Dword(100) + Word(0) + kSmallTail,
         false},
        {"NoSeat", kSmallHead.substr(0, kSmallHead.size() - 2) + Word(0) + kSmallTail, false},
        {"NegativeSeatCount", kSmallHead.substr(0, kSmallHead.size() - 2) + Word(0xFFFF) + kSmallTail, false},
        {"SeatsThatTheFileDoesNotHold",
         kSmallHead.substr(0, kSmallHead.size() - 2) + Word(0x7FFF) + kSmallPairs + kSmallTail, false},
        {"StringLengthPastTheEnd", kVersion + Bytes({0xFF, 0x2C, 0x01}) + "Ann", false},
        {"StringLengthOfTwoGigabytes", kVersion + Bytes({0xFF, 0xFF, 0xFF}) + Dword(0x7FFFFFF0) + "Ann",
         false},
        {"MovesThatTheFileDoesNotHold",
         kSmallRecord.substr(0, kSmallRecord.size() - 38) + Word(0x7FFF) +
             kSmallRecord.substr(kSmallRecord.size() - 36),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRecord record = Sentinel();
        // The assertion stops at the first wrong verdict, because the comparison below depends on
        // whether the load succeeded.
        ASSERT_EQ(Load(c.bytes, record), c.loads);
        if (c.loads) {
            ExpectSameRecord(record, SmallRecord());
        } else {
            ExpectSameRecord(record, Sentinel());
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A count of 3 in the record still gives the two-seat bytes: the written count is 2 and matches
// the pairs that follow. A count larger than the pairs would make a reader take the start of the
// tail for another seat.
TEST_F(RecordFile, WritesAsManySeatPairsAsItCounts) {
    GameRecord record = SmallRecord();
    record.m_nSeatCount = 3;
    EXPECT_EQ(WriteRecord(record), kSmallRecord);
}

TEST_F(RecordFile, OtherVersionsAreRefused) {
    GameRecord record = Sentinel();
    // The double 1.5; it replaces the first 8 bytes of an otherwise valid file, so the version is
    // the only reason left to refuse it.
    const std::string version15 = Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    EXPECT_FALSE(Load(version15 + kSmallRecord.substr(8), record));
    // Refused by its version even when nothing else of it can be read.
    EXPECT_FALSE(Load(version15, record));
    ExpectSameRecord(record, Sentinel());
    // One box for each of the two refused loads.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, "文件版本太低,无法进行续盘!"));

    ResumeEntry current;
    current.m_strRecordPath = "C:\\a.wzr";
    ResumeEntry newer = current;
    newer.m_dVersion = 2.0;
    newer.m_strRecordPath = "C:\\b.wzr";
    // The entry wanted stands between two of another version, which shows that a skipped entry is
    // still read to its end so that the next one starts in the right place.
    folder.Put("resumesGobangManager.dat", WriteIndex({newer, current, newer}));
    CResumeManager manager;
    EXPECT_TRUE(manager.LoadIndex());
    ASSERT_EQ(manager.GetEntries().size(), 1u);
    EXPECT_EQ(manager.GetEntries()[0].m_strRecordPath.str(), "C:\\a.wzr");

    // The same manager loads again: its one entry from before must be gone, so loading replaces
    // the list and does not add to it. An index with nothing usable still counts as read.
    folder.Put("resumesGobangManager.dat", WriteIndex({newer, newer}));
    EXPECT_TRUE(manager.LoadIndex());
    EXPECT_TRUE(manager.GetEntries().empty());
}

// With fewer than the two bytes of the count the index reads as empty and the load succeeds. With
// the count of 2 alone, the entries it promises are missing and the load fails. One byte short of
// the end, the second entry's version is cut: the load fails but the first entry stays in the
// list.
TEST_F(RecordFile, IndexTooShortForItsCountHasNoEntriesAndOneCutLaterIsDamaged) {
    ResumeEntry entry;
    entry.m_strRecordPath = "C:\\a.wzr";
    const std::string whole = WriteIndex({entry, entry});
    const struct {
        std::string bytes;
        bool read;
        std::size_t entries;
    } cases[] = {
        {"", true, 0},
        {whole.substr(0, 1), true, 0},
        {whole.substr(0, 2), false, 0},
        {whole.substr(0, whole.size() - 1), false, 1},
        {whole, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        folder.Put("resumesGobangManager.dat", c.bytes);
        CResumeManager manager;
        EXPECT_EQ(manager.LoadIndex(), c.read);
        EXPECT_EQ(manager.GetEntries().size(), c.entries);
    }
}

// Each move takes 20 bytes, and the return value is the size in bytes, 40 for two. Numbers go high
// byte first, so 707 is 0x02C3 and 808 is 0x0328, and two zero bytes after the kind stand before
// the 32-bit positions.
TEST_F(RecordFile, ExportedMovesAreMoveRecordsInNetworkOrder) {
    PacketBuffer out;
    EXPECT_EQ(SmallRecord().ExportMoves(out), 40);
    const std::string want = Bytes({0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0xC3, 0, 0, 2, 0xC3, 0, 3, 0, 1}) +
                             Bytes({0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 3, 0x28, 0, 0, 3, 0x28, 0, 12, 0, 1});
    ASSERT_EQ(out.GetSize(), want.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), out.GetSize()), want);
    // The buffer still holds the 40 bytes from above. An export without moves leaves it empty, so
    // exporting replaces the buffer's content.
    EXPECT_EQ(GameRecord().ExportMoves(out), 0);
    EXPECT_EQ(out.GetSize(), 0u);
}

}  // namespace
