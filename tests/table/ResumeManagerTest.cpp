// Saving games by mode and state into the record folder, the resume index, fitting a loaded record
// to the players at the table, and file names built from what other people chose as nicknames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/FileApi.h"
#include "tests/table/RecordFixture.h"
#include "ui/SkinDialog.h"

namespace {

// The saver's name, the other player's name, and 100000 twice, which is what the manual clock
// shows. It is the default game name MyNick_Rival_100000 with the number once more and the
// extension, so it is predictable only while the clock stands still. The saver comes first even
// when sitting on seat 1.
const std::string kRecordName = "MyNick_Rival_100000100000.wzr";
const std::string kIndexName = "resumesGobangManager.dat";

std::string CurrentFolder() {
    // Zeroed, so a call that fails yields an empty string instead of stray bytes.
    char folder[4096] = {};
    GetCurrentDirectory(sizeof folder, folder);
    return folder;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const CScratchFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) {
        const std::string name = PathMap::ToWindows(entry.path().filename().string());
        // A folder has no bytes to compare, so it gets a fixed mark; a file put in its place would
        // then show as a difference.
        contents[name] = entry.is_regular_file() ? folder.Get(name) : "<folder>";
    }
    return contents;
}

// One save with its scripted answers and its complete outcome. Files, boxes and questions are
// compared whole, so an empty list states that nothing of that kind may appear.
struct SaveCase {
    const char* name;
    short state;
    short mode;
    short saveType;
    bool bRivalSeated;
    // The buttons clicked on the skinned dialogs, the files chosen (a name in the record folder,
    // or nothing to cancel) and the names typed into the name input, in order.
    std::vector<int> clicks;
    // Names are given without an extension: "ended" must appear in the folder as ended.wzr.
    std::vector<std::optional<std::string>> chosen;
    // The last name is the one accepted and is expected in the index entry, so a case that lists
    // the index file needs at least one name here.
    std::vector<std::string> typed;
    std::set<std::string> files;
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    // The name the file dialog proposes.
    std::string proposal;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveGame : public RecordTest, public ::testing::WithParamInterface<SaveCase> {};

// Sets the table as the case says, queues all the answers, saves once and then compares the
// folder, the boxes and the dialogs with the case. The save type matters for SAVEMODE_END alone:
// save-as and sealing still write with type 3.
TEST_P(SaveGame, SavesOnlyARunningOrEndedGameAsTheModeSays) {
    const SaveCase& c = GetParam();
    // Overrides what SetUp chose; TearDown restores the older values.
    CSingletonGameParas::m_nGameState = c.state;
    g_nSaveType = c.saveType;
    Seat(kMe, 0, 0, "MyNick");
    CPlayerManager::GetInstance()->SetMyId(kMe);
    // Without the rival, seat 1 stays empty, which is what the failing cases need.
    if (c.bRivalSeated) {
        Seat(kRival, 1, 1, "Rival");
    }
    // One move, so that each saved record can be checked for holding exactly one.
    Move(1, 0, 707, 4);
    // Answers must be queued first, because the dialogs open and close inside SaveGame.
    for (int click : c.clicks) {
        dialogs.Answer(click);
    }
    for (const auto& chosen : c.chosen) {
        if (chosen) {
            choosers.Answer(folder.Windows(*chosen));
        } else {
            choosers.Cancel();
        }
    }
    TypeNames(c.typed);
    // Remembered to show that a save leaves the working folder alone, also when a file dialog was
    // used to pick a path elsewhere.
    const std::string before = CurrentFolder();

    CResumeManager manager;
    manager.SaveGame(c.mode);

    EXPECT_EQ(Files(), c.files);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(dialogs.Texts(), c.questions);
    for (const CSkinnedDialogQueue::Shown& question : dialogs.Dialogs()) {
        // Save comes first, give up second.
        EXPECT_EQ(question.captions, (std::vector<std::string>{"保存", "放弃"}));
    }
    // The count also proves that cases without a chosen file open no file dialog; the loop below
    // would simply do nothing for them.
    ASSERT_EQ(choosers.Shown().size(), c.chosen.size());
    for (const ChooserRequest& request : choosers.Shown()) {
        EXPECT_EQ(request.kind, ChooserKind::Save);
        EXPECT_EQ(request.fileName.str(), c.proposal);
        EXPECT_EQ(request.defaultExt.str(), "wzr");
        // Stops the test before the indexing below if there are fewer than two filters.
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].first.str(), "Gobang Files (*.wzr)");
        EXPECT_EQ(request.filters[0].second.str(), "*.wzr");
        EXPECT_EQ(request.filters[1].first.str(), "All Files (*.*)");
        EXPECT_EQ(request.filters[1].second.str(), "*.*");
    }
    EXPECT_EQ(CurrentFolder(), before);
    for (const std::string& file : c.files) {
        // The index has a format of its own and cannot be read as a game record.
        if (file != kIndexName) {
            EXPECT_EQ(ReadRecord(folder.Windows(file)).m_vecMoves.size(), 1u) << file;
        }
    }
    if (c.files.contains(kIndexName)) {
        // Reads the index back from disk, so the checks below see what was written and not what
        // the manager still held in memory.
        EXPECT_TRUE(manager.LoadIndex());
        ASSERT_EQ(manager.GetEntries().size(), 1u);
        const ResumeEntry& entry = manager.GetEntries()[0];
        EXPECT_EQ(entry.m_strGameName.str(), c.typed.back());
        // The entry keeps the full path, not just the file name.
        EXPECT_EQ(entry.m_strRecordPath.str(), folder.Windows(kRecordName));
        EXPECT_EQ(entry.m_nSeatCount, 2);
        EXPECT_EQ(entry.m_nFlag, 1);
        EXPECT_EQ(entry.m_dVersion, 1.0);
    }
}

// Asks whether to save now that the game has ended. In these cases it appears with save type 2
// alone.
const char* const kEndQuestion = "游戏结束，您要保存棋局么？";

// Idle, ready and closed tables save nothing and stay silent. With an empty seat an end save of
// type 1 reports a failure, while type 3 says nothing, so the type has to be looked at before the
// seats. Sealing with an empty seat fails without a name having been queued. An empty name brings
// a box and a second input: Delete and Enter are refused, then the typed name is taken. Mode 7
// matches none of the known modes and is ignored. The end save proposes just the pattern *.wzr,
// save-as the default game name.
const SaveCase kSaveCases[] = {
    {"IdleSavesNothing", GAMESTATE_IDLE, SAVEMODE_END, 1, true, {}, {}, {}, {}, {}, {}, ""},
    {"ReadySavesNothing", GAMESTATE_READY, SAVEMODE_SAVEAS, 1, true, {}, {}, {}, {}, {}, {}, ""},
    {"ClosedTableSavesNothing", GAMESTATE_CLOSED, SAVEMODE_END, 1, true, {}, {}, {}, {}, {}, {}, ""},
    {"EmptySeatFails", GAMESTATE_PLAYING, SAVEMODE_END, 1, false, {}, {}, {}, {}, {"保存失败"}, {}, ""},
    {"SaveType1WritesAtOnce",
     GAMESTATE_PLAYING,
     SAVEMODE_END,
     1,
     true,
     {},
     {},
     {},
     {kRecordName},
     {},
     {},
     ""},
    {"SaveType1AfterTheGame", GAMESTATE_OVER, SAVEMODE_END, 1, true, {}, {}, {}, {kRecordName}, {}, {}, ""},
    {"SaveType2AskedAndSaved",
     GAMESTATE_OVER,
     SAVEMODE_END,
     2,
     true,
     {ID_DLG_AGREE},
     {"ended"},
     {},
     {"ended.wzr"},
     {},
     {kEndQuestion},
     "*.wzr"},
    {"SaveType2GivenUp",
     GAMESTATE_OVER,
     SAVEMODE_END,
     2,
     true,
     {ID_DLG_REFUSE},
     {},
     {},
     {},
     {},
     {kEndQuestion},
     ""},
    {"SaveType2FileDialogCancelled",
     GAMESTATE_OVER,
     SAVEMODE_END,
     2,
     true,
     {ID_DLG_AGREE},
     {std::nullopt},
     {},
     {},
     {},
     {kEndQuestion},
     "*.wzr"},
    {"SaveType3SavesNothingEvenWithAnEmptySeat",
     GAMESTATE_PLAYING,
     SAVEMODE_END,
     3,
     false,
     {},
     {},
     {},
     {},
     {},
     {},
     ""},
    {"SaveAsWhereChosen",
     GAMESTATE_PLAYING,
     SAVEMODE_SAVEAS,
     3,
     true,
     {},
     {"mine"},
     {},
     {"mine.wzr"},
     {},
     {},
     "MyNick_Rival_100000.wzr"},
    {"SaveAsCancelled",
     GAMESTATE_PLAYING,
     SAVEMODE_SAVEAS,
     1,
     true,
     {},
     {std::nullopt},
     {},
     {},
     {},
     {},
     "MyNick_Rival_100000.wzr"},
    {"SealKeepsRecordAndEntry",
     GAMESTATE_PLAYING,
     SAVEMODE_RESUME,
     3,
     true,
     {},
     {},
     {"周末的棋"},
     {kRecordName, kIndexName},
     {},
     {},
     ""},
    {"SealNamedEmptyIsAskedAgain",
     GAMESTATE_PLAYING,
     SAVEMODE_RESUME,
     1,
     true,
     {},
     {},
     {"", "周末的棋"},
     {kRecordName, kIndexName},
     {"棋局名称不合法！"},
     {},
     ""},
    {"SealWithAnEmptySeatFails",
     GAMESTATE_PLAYING,
     SAVEMODE_RESUME,
     1,
     false,
     {},
     {},
     {},
     {},
     {"保存失败"},
     {},
     ""},
    {"UnknownModeSavesNothing", GAMESTATE_PLAYING, 7, 1, true, {}, {}, {}, {}, {}, {}, ""},
};

// The case name becomes part of the test name, so it must be unique within the table and consist
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Record, SaveGame, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to the fixture; it gives the tests without parameters their suite name.
class ResumeManager : public RecordTest {};

// The saver sits on seat 1 here, so slot order and seat order differ and mixing them up would
// show.
TEST_F(ResumeManager, RecordHoldsTheSaverFirstAndTheGameAsItStands) {
    Seat(kRival, 0, 0, "Rival");
    Seat(kMe, 1, 1, "MyNick");
    CPlayerManager::GetInstance()->SetMyId(kMe);
    CPlayerManager::GetInstance()->SetStartSeat(0);
    CPlayerManager::GetInstance()->SetTurnSeat(1);
    CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 5, 30, 10);
    // Read back from slot 1 of the record, the slot of the other player; the saver's own slot is
    // expected to hold 0.
    g_nTakeBackCount = 2;
    // Kept by step, whatever the order they were recorded in.
    Move(2, 0, 909, 7);
    Move(1, 1, 808, 12);
    Move(1, 0, 707, 3);

    CResumeManager manager;
    manager.SaveGame(SAVEMODE_END);

    ASSERT_EQ(Files(), std::set<std::string>{kRecordName});
    const GameRecord record = ReadRecord(folder.Windows(kRecordName));
    EXPECT_EQ(record.m_dVersion, 1.0);
    // The saver's seat at the table, although the saver's data is in slot 0.
    EXPECT_EQ(record.m_nMySeat, 1);
    EXPECT_EQ(record.m_dwTick, kTick);
    EXPECT_EQ(record.m_nSeatCount, 2);
    EXPECT_EQ(record.m_nUserId[0], kMe);
    EXPECT_EQ(record.m_nUserId[1], kRival);
    // The play order travels with its player: the saver in slot 0 holds order 1.
    EXPECT_EQ(record.m_nPlayOrder[0], 1);
    EXPECT_EQ(record.m_nPlayOrder[1], 0);
    EXPECT_EQ(record.m_strNickName[0].str(), "MyNick");
    EXPECT_EQ(record.m_strNickName[1].str(), "Rival");
    EXPECT_EQ(record.m_nFirstSeat, 0);
    // Seat 0 starts and belongs to the player of order 0; below, seat 1 is to move and gives order
    // 1.
    EXPECT_EQ(record.m_nStartOrder, 0);
    EXPECT_EQ(record.m_nTurnOrder, 1);
    EXPECT_EQ(record.m_nTakeBackCount[0], 0);
    EXPECT_EQ(record.m_nTakeBackCount[1], 2);
    EXPECT_EQ(record.m_nTotalTime, 600);
    EXPECT_EQ(record.m_nExtra, 5);
    EXPECT_EQ(record.m_nCountdown, 30);
    EXPECT_EQ(record.m_nMinMoves, 10);
    ASSERT_EQ(record.m_vecMoves.size(), 3u);
    // Sorted by round and then side: 1/0, 1/1, 2/0, although round 2 was recorded first.
    const struct {
        short side, round, seconds;
        int point;
    } moves[] = {{0, 1, 3, 707}, {1, 1, 12, 808}, {0, 2, 7, 909}};
    for (std::size_t i = 0; i < 3; ++i) {
        const MoveRecord& move = record.m_vecMoves[i];
        EXPECT_EQ(move.m_nType, MOVE_PLACE) << i;
        EXPECT_EQ(move.m_nSide, moves[i].side) << i;
        EXPECT_EQ(move.m_nKind, 1) << i;
        EXPECT_EQ(move.m_nFrom, moves[i].point) << i;
        EXPECT_EQ(move.m_nTo, moves[i].point) << i;
        EXPECT_EQ(move.m_nRound, moves[i].round) << i;
        EXPECT_EQ(move.m_nUsedTime, moves[i].seconds) << i;
    }
}

// The record stores play orders, not seats. Both players have an order equal to their seat, so
// seats 1 and 0 give orders 1 and 0. A start seat nobody can hold, -1 or 5, makes both orders 0:
// with -1 and turn seat 1 the turn order is 0 too, not 1.
TEST_F(ResumeManager, StartAndTurnOrdersComeFromTheirSeats) {
    const struct {
        short startSeat, turnSeat, startOrder, turnOrder;
    } cases[] = {{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 1, 0}, {-1, 1, 0, 0}, {5, 0, 0, 0}};
    SeatBoth();
    for (const auto& c : cases) {
        // Gives a different number for each case: seats 0 and 1 show as 1, seats 1 and 0 as 10,
        // seats -1 and 1 as -9.
        SCOPED_TRACE(c.startSeat * 10 + c.turnSeat);
        CPlayerManager::GetInstance()->SetStartSeat(c.startSeat);
        CPlayerManager::GetInstance()->SetTurnSeat(c.turnSeat);
        CResumeManager manager;
        // Names and clock do not change between passes, so each save must replace the record of
        // the pass before.
        manager.SaveGame(SAVEMODE_END);
        const GameRecord record = ReadRecord(folder.Windows(kRecordName));
        EXPECT_EQ(record.m_nStartOrder, c.startOrder);
        EXPECT_EQ(record.m_nTurnOrder, c.turnOrder);
    }
}

// One person at the table, in the order of the arguments of Seat().
struct Sitter {
    std::uint32_t id;
    short seat;
    short order;
    const char* nickname;
};

// A saved record, the people at the table and the ids expected after loading. In the two-element
// arrays, slot 0 is the saver and slot 1 the other player.
struct FitCase {
    const char* name;
    // With 0 the saved ids are looked for at the table; with 1 the saved play orders decide and
    // the nicknames are handed to the players.
    short review;
    std::vector<Sitter> table;
    std::uint32_t saved[2];
    short orders[2];
    std::string nicknames[2];
    std::uint32_t fitted[2];
    // The players' nicknames afterwards, by user id.
    std::map<std::uint32_t, std::string> after;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadGame : public RecordTest, public ::testing::WithParamInterface<FitCase> {};

// Writes a record with the serializer, loads it through LoadGame and compares ids and nicknames.
// SetMyId is not called, so the fitting has to work from the seats, ids and orders alone.
TEST_P(LoadGame, FitsTheSavedPlayersToThoseAtTheTable) {
    const FitCase& c = GetParam();
    CSingletonGameParas::m_nReviewMode = c.review;
    for (const Sitter& sitter : c.table) {
        Seat(sitter.id, sitter.seat, sitter.order, sitter.nickname);
    }
    GameRecord saved;
    for (int i = 0; i < 2; ++i) {
        saved.m_nUserId[i] = c.saved[i];
        saved.m_nPlayOrder[i] = c.orders[i];
        saved.m_strNickName[i] = c.nicknames[i];
    }
    // One move, so the checks can tell that the list was loaded along with the players.
    saved.m_vecMoves.push_back(MoveRecord{MOVE_PLACE, 0, 1, {}, 707, 707, 3, 1});
    folder.Put("game.wzr", WriteRecord(saved));
    ResumeEntry entry;
    // The path alone is enough for loading; no index is written here.
    entry.m_strRecordPath = folder.Windows("game.wzr");

    GameRecord record;
    CResumeManager manager;
    ASSERT_TRUE(manager.LoadGame(entry, record));

    EXPECT_EQ(record.m_nUserId[0], c.fitted[0]);
    EXPECT_EQ(record.m_nUserId[1], c.fitted[1]);
    // The record keeps what was saved; only the ids are fitted.
    EXPECT_EQ(record.m_nPlayOrder[0], c.orders[0]);
    EXPECT_EQ(record.m_strNickName[0].str(), c.nicknames[0]);
    EXPECT_EQ(record.m_vecMoves.size(), 1u);
    // Looks at the live players, not at the record: loading in review mode renames them, otherwise
    // their names must stay.
    for (const auto& [id, nickname] : c.after) {
        EXPECT_EQ(std::string(CPlayerManager::GetInstance()->GetPlayerById(id)->nickname), nickname) << id;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// Ids and seats differ by one, so a seat number taken for an id gives a wrong result.
const std::vector<Sitter> kOnline = {{1, 0, 0, "Zero"}, {2, 1, 1, "One"}};
// The ids are swapped against the seats: order 0 belongs to id 2 and order 1 to id 1. Matching by
// play order therefore gives other ids than counting upwards.
const std::vector<Sitter> kReview = {{2, 0, 0, "黑方"}, {1, 1, 1, "白方"}};
// The saved nicknames "a" and "b" must not reach these players.
const std::map<std::uint32_t, std::string> kOnlineNames = {{1, "Zero"}, {2, "One"}};

// Outside review, a saved id found at the table keeps its slot and the other slot gets the other
// sitter: {2, 99} becomes {2, 1}, and {99, 1} becomes {2, 1}. If neither is found, seats 0 and 1
// fill the slots, and an empty seat leaves the saved id, as 99 stays in {1, 99}. In review, orders
// {1, 0} pick ids {1, 2} and the nicknames follow. Order 5 has no holder, so 200 stays and White
// keeps its name. A name of twenty characters is cut to sixteen whole ones.
const FitCase kFitCases[] = {
    {"SaverNowOnSeatOne", 0, kOnline, {2, 99}, {0, 1}, {"a", "b"}, {2, 1}, kOnlineNames},
    {"SaverNowOnSeatZero", 0, kOnline, {1, 99}, {0, 1}, {"a", "b"}, {1, 2}, kOnlineNames},
    {"OtherNowOnSeatZero", 0, kOnline, {99, 1}, {0, 1}, {"a", "b"}, {2, 1}, kOnlineNames},
    {"OtherNowOnSeatOne", 0, kOnline, {99, 2}, {0, 1}, {"a", "b"}, {1, 2}, kOnlineNames},
    {"NeitherAtTheTableTakeTheSeatsInOrder", 0, kOnline, {98, 99}, {0, 1}, {"a", "b"}, {1, 2}, kOnlineNames},
    {"AnEmptySeatGivesNoId", 0, {{1, 0, 0, "Zero"}}, {98, 99}, {0, 1}, {"a", "b"}, {1, 99}, {{1, "Zero"}}},
    {"SaverWhoPlayedWhiteNamesWhite",
     1,
     kReview,
     {100, 200},
     {1, 0},
     {"白棋手", "黑棋手"},
     {1, 2},
     {{1, "白棋手"}, {2, "黑棋手"}}},
    {"AnOrderNobodyHoldsKeepsTheSavedId",
     1,
     kReview,
     {100, 200},
     {0, 5},
     {"黑棋手", "无名"},
     {2, 200},
     {{2, "黑棋手"}, {1, "白方"}}},
    {"LongNicknameIsCutOnACharacter",
     1,
     kReview,
     {100, 200},
     {0, 1},
     {"一二三四五六七八九十一二三四五六七八九十", "白棋手"},
     {2, 1},
     {{2, "一二三四五六七八九十一二三四五六"}, {1, "白棋手"}}},
};

INSTANTIATE_TEST_SUITE_P(Record, LoadGame, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResumeManager, LoadingAFileThatDoesNotOpenSaysNothing) {
    // An empty path, a file that does not exist and a folder where a file is expected.
    const std::string names[] = {"", "absent.wzr", "folder"};
    std::filesystem::create_directory(folder.Native("folder"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ResumeEntry entry;
        // The empty case needs a truly empty path; passing "" through the scratch folder would not
        // test that.
        entry.m_strRecordPath = name.empty() ? CString() : CString(folder.Windows(name));
        GameRecord record;
        // A mark that must survive: a load that fails may not touch the caller's record.
        record.m_nMySeat = 9;
        CResumeManager manager;
        EXPECT_FALSE(manager.LoadGame(entry, record));
        EXPECT_EQ(record.m_nMySeat, 9);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ResumeManager, NicknamesNeverChooseTheFolderOfTheirRecord) {
    const struct {
        const char* mine;
        const char* rival;
        std::string file;
    } cases[] = {
        {"..\\evil", "a/b", "___evil_a_b_100000100000.wzr"},
        {"x:*?\"<>|", "r", "x________r_100000100000.wzr"},
        {".hidden", "tab\there", "_hidden_tab_here_100000100000.wzr"},
        // A double-byte character whose trail byte is a backslash stays whole.
        {"乗", "俓..", "乗_俓.._100000100000.wzr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The same two ids are seated on each pass, so the players of the pass before have to go
        // first.
        CPlayerManager::DestroyInstance();
        Seat(kMe, 0, 0, c.mine);
        Seat(kRival, 1, 1, c.rival);
        CPlayerManager::GetInstance()->SetMyId(kMe);
        CResumeManager manager;
        manager.SaveGame(SAVEMODE_END);
        // The record must be here under exactly this name; one written to another folder would
        // leave the set empty.
        ASSERT_EQ(Files(), std::set<std::string>{c.file});
        const GameRecord record = ReadRecord(folder.Windows(c.file));
        // The replacement concerns the file name alone; the record keeps the nicknames as chosen.
        EXPECT_EQ(record.m_strNickName[0].str(), c.mine);
        EXPECT_EQ(record.m_strNickName[1].str(), c.rival);
        // Leaves the folder empty for the next pass, which again expects a single file.
        std::filesystem::remove(folder.Native(c.file));
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ResumeManager, RecordFolderWithoutItsBackslashIsJoinedWithOne) {
    SeatBoth();
    // Drops the trailing backslash. Joined without a new one, the file name would run into the
    // folder name and land in its parent.
    g_strManualPath = folder.Windows().substr(0, folder.Windows().size() - 1);
    TypeNames({"封盘"});
    CResumeManager manager;
    EXPECT_EQ(manager.GetIndexPath().str(), folder.Windows(kIndexName));
    manager.SaveGame(SAVEMODE_RESUME);
    EXPECT_EQ(Files(), (std::set<std::string>{kRecordName, kIndexName}));
}

// One way for a save to fail. It has to leave the folder as prepare left it.
struct FailCase {
    const char* name;
    short mode;
    // Makes what is there before the save; returns the record folder, in Windows form.
    std::function<std::string(const CScratchFolder&)> prepare;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSave : public RecordTest, public ::testing::WithParamInterface<FailCase> {};

// The snapshot holds names and bytes, so it catches a changed index, a damaged old record and also
// a new record left behind after its index entry could not be stored.
TEST_P(FailedSave, IsReportedAndKeepsTheOldIndexAndRecords) {
    SeatBoth();
    // Must run before the snapshot, which is meant to include what it creates.
    g_strManualPath = GetParam().prepare(folder);
    const std::map<std::string, std::string> before = Contents(folder);
    CResumeManager manager;
    manager.SaveGame(GetParam().mode);
    // Exactly one box, even where both the record and the index are involved.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"保存失败"});
    EXPECT_EQ(Contents(folder), before);
}

// An index of one sealed game and its record.
std::string OldSeal(const CScratchFolder& folder) {
    // The old record is put into the folder, but the index is only returned, so the caller can
    // store it whole or damaged. Plain text will do for the record, as the tests look just at its
    // name and bytes.
    ResumeEntry entry;
    entry.m_strGameName = "旧的";
    entry.m_strRecordPath = folder.Windows("old.wzr");
    std::vector<ResumeEntry> entries{entry};
    folder.Put("old.wzr", "old record");
    CScratchFolder scratch;
    {
        // The block closes the archive and the file before the bytes are read back.
        CFile file(scratch.Windows("index").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CResumeManager::SerializeIndex(ar, entries);
    }
    return scratch.Get("index");
}

// The folder is missing, is really a file, or holds an index that cannot be used. The last two
// apply to sealing only, since an end save writes no index entry.
const FailCase kFailCases[] = {
    {"SealIntoAMissingFolder", SAVEMODE_RESUME,
     [](const CScratchFolder& f) { return f.Windows("missing\\"); }},
    {"EndIntoAMissingFolder", SAVEMODE_END, [](const CScratchFolder& f) { return f.Windows("missing\\"); }},
    {"SealIntoAFile", SAVEMODE_RESUME,
     [](const CScratchFolder& f) {
         // A file under the name of the folder, so the path passes through something that cannot
         // contain files.
         f.Put("plain", "not a folder");
         return f.Windows("plain\\");
     }},
    {"EndIntoAFile", SAVEMODE_END,
     [](const CScratchFolder& f) {
         f.Put("plain", "not a folder");
         return f.Windows("plain\\");
     }},
    {"SealBesideAnIndexThatIsAFolder", SAVEMODE_RESUME,
     [](const CScratchFolder& f) {
         // A folder takes the index's name, so no file can be opened or created there.
         std::filesystem::create_directory(f.Native(kIndexName));
         return f.Windows();
     }},
    {"SealBesideADamagedIndex", SAVEMODE_RESUME,
     [](const CScratchFolder& f) {
         const std::string index = OldSeal(f);
         // Three bytes short, so reading breaks off before the end. Such an index must be kept as
         // it is, not replaced by a new one holding just the latest game.
         f.Put(kIndexName, index.substr(0, index.size() - 3));
         return f.Windows();
     }},
};

INSTANTIATE_TEST_SUITE_P(Record, FailedSave, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the damaged index: with the same old entry intact, the seal succeeds and the
// order of the list is kept, oldest first.
TEST_F(ResumeManager, SealAddsItsEntryBehindTheOldOnes) {
    SeatBoth();
    folder.Put(kIndexName, OldSeal(folder));
    TypeNames({"新的"});
    CResumeManager manager;
    manager.SaveGame(SAVEMODE_RESUME);
    EXPECT_EQ(Files(), (std::set<std::string>{"old.wzr", kRecordName, kIndexName}));
    // Loaded again from disk to check the stored order.
    EXPECT_TRUE(manager.LoadIndex());
    ASSERT_EQ(manager.GetEntries().size(), 2u);
    EXPECT_EQ(manager.GetEntries()[0].m_strGameName.str(), "旧的");
    EXPECT_EQ(manager.GetEntries()[1].m_strGameName.str(), "新的");
}

// TakeGame() keeps a copy of the game and SaveTakenGame() writes that copy. Everything checked
// below is changed in between, so any value read from the live table would show.
TEST_F(ResumeManager, AGameTakenIsSavedAsItStoodWhateverTheTableDidSince) {
    SeatBoth();
    Move(1, 0, 707, 4);
    CPlayerTimeControl::GetInstance()->SetTimeSettings(600, 5, 30, 10);
    CResumeManager manager;
    ASSERT_TRUE(manager.TakeGame());
    // The game ends, its clock and its order go before the save.
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    // From here the live table would give no moves, a total time of 60 and start order 1; the
    // record must have one move, 600 and 0.
    CSingletonDiagramFactory::GetInstance()->Reset();
    CPlayerTimeControl::GetInstance()->SetTimeSettings(60, 0, 10, 1);
    CPlayerManager::GetInstance()->SetStartSeat(1);
    CPlayerManager::GetInstance()->SetTurnSeat(1);
    TypeNames({"封盘"});
    manager.SaveTakenGame(SAVEMODE_RESUME);
    EXPECT_EQ(Files(), (std::set<std::string>{kRecordName, kIndexName}));
    const GameRecord record = ReadRecord(folder.Windows(kRecordName));
    EXPECT_EQ(record.m_vecMoves.size(), 1u);
    EXPECT_EQ(record.m_nUserId[0], kMe);
    EXPECT_EQ(record.m_nUserId[1], kRival);
    EXPECT_EQ(record.m_nStartOrder, 0);
    EXPECT_EQ(record.m_nTotalTime, 600);
    EXPECT_TRUE(BoxTexts().empty());

    // The state is still idle, so there is nothing to take.
    EXPECT_FALSE(manager.TakeGame()) << "no game runs now";
}

// Taking succeeds with an empty seat; the failure is reported when the game is saved.
TEST_F(ResumeManager, AGameTakenWithASeatEmptyFailsWhenSavedThoughTheSeatIsTakenSince) {
    Seat(kMe, 0, 0, "MyNick");
    CPlayerManager::GetInstance()->SetMyId(kMe);
    CResumeManager manager;
    ASSERT_TRUE(manager.TakeGame());
    // Fills the seat after the copy was made. A save that looked at the table again would now
    // succeed.
    Seat(kRival, 1, 1, "Rival");
    manager.SaveTakenGame(SAVEMODE_RESUME);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"保存失败"});
    EXPECT_TRUE(Files().empty());
}

TEST_F(ResumeManager, RemovingAnEntryRewritesTheIndexOnlyWhenOneGoes) {
    ResumeEntry a;
    a.m_strRecordPath = folder.Windows("a.wzr");
    ResumeEntry newer = a;
    newer.m_strRecordPath = folder.Windows("b.wzr");
    // This entry differs from the first in path and version. It disappears whenever the index is
    // rewritten, which makes a needless rewrite visible in the comparison below.
    newer.m_dVersion = 2.0;
    ResumeEntry c = a;
    c.m_strRecordPath = folder.Windows("c.wzr");
    const std::string index = WriteIndex({a, newer, c});
    folder.Put(kIndexName, index);
    folder.Put("c.wzr", "record");

    CResumeManager manager;
    ResumeEntry unknown = a;
    // Differs from the first entry only in the case of one letter, so paths are compared exactly.
    unknown.m_strRecordPath = folder.Windows("A.wzr");
    manager.RemoveEntry(&unknown);
    // Null is accepted and removes nothing.
    manager.RemoveEntry(nullptr);
    EXPECT_EQ(folder.Get(kIndexName), index) << "nothing went, nothing is rewritten";

    // The argument is the test's own object, not one from the manager's list, so the entry is
    // found by its content.
    manager.RemoveEntry(&c);
    // One entry remains of three: c was removed, and the entry of version 2.0 is not carried over.
    EXPECT_EQ(folder.Get(kIndexName), WriteIndex({a}));
    EXPECT_EQ(folder.Get("c.wzr"), "record") << "the record file stays";
}

TEST_F(ResumeManager, RemovingFromAMissingIndexMakesNone) {
    ResumeEntry a;
    a.m_strRecordPath = folder.Windows("a.wzr");
    CResumeManager manager;
    // There is no index to read, and an empty one must not be created.
    manager.RemoveEntry(&a);
    EXPECT_TRUE(Files().empty());
}

// The default is the saver's name, the next player's name and the clock's 100000, joined by
// underscores. With nobody next, the middle part is empty and two underscores meet. Escape in the
// input falls back to the same default.
TEST_F(ResumeManager, GameNameIsTheDefaultOrWhatTheUserGives) {
    const struct {
        const char* name;
        bool bRival;
        // True takes the default without asking, so those cases queue no keys.
        bool bDefault;
        std::vector<UINT> keys;
        std::string typed;
        std::string want;
    } cases[] = {
        {"Default", true, true, {}, "", "MyNick_Rival_100000"},
        {"DefaultWithNobodyNext", false, true, {}, "", "MyNick__100000"},
        {"EscapeKeepsTheDefault", true, false, {VK_ESCAPE}, "", "MyNick_Rival_100000"},
        {"Typed", true, false, {VK_RETURN}, "好棋", "好棋"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the rival seated by the case before, who would otherwise still count as the next
        // player.
        CPlayerManager::DestroyInstance();
        Seat(kMe, 0, 0, "MyNick");
        if (c.bRival) {
            Seat(kRival, 1, 1, "Rival");
        }
        CPlayerManager::GetInstance()->SetMyId(kMe);
        // The text has to be queued ahead of the keys, as Enter closes the input.
        if (!c.typed.empty()) {
            CHeadlessScreen::Instance().TypeText(c.typed.c_str());
        }
        for (UINT key : c.keys) {
            CHeadlessScreen::Instance().PressKey(key);
        }
        CResumeManager manager;
        EXPECT_EQ(manager.MakeGameName(c.bDefault).str(), c.want);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
