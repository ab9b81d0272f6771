// The tool the avatar show and the magic actions share: its INI values, its people, its folders.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/WinApp.h"
#include "show/BaseTool.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Checks how CBaseTool reads INI values, keeps people by id, makes folders and finds the install
// folder. The INI cases form one table: a row's index names its key, one file is written from the
// rows, and Read picks the reader by kind and flattens its result into a list of ints. The
// remaining tests each work on tools of their own, with records, folders or registry values set up
// locally.
enum class Kind { Rect, Size, Point, Int };

struct IniCase {
    const char* name;
    Kind kind;
    // Null: the key is missing.
    const char* value;
    // The expected numbers in the order Read returns them: four for Rect, two for Size and Point,
    // one for Int. The comparison covers the length as well.
    std::vector<int> fields;
};

// The text is cut to its length first and split afterwards; what follows the last comma goes to
// the last field and fields without text become 0. In the overflow row, 26 characters are cut to
// "3000000000,-3000000000,1": the first two clamp to INT_MAX and INT_MIN, the third stays 0 and
// the 1 lands in the fourth. For a size, "123456,7890123" is cut to 11 characters, "123456,7890".
const IniCase kIniCases[] = {
    {"four fields", Kind::Rect, "1,2,3,4", {1, 2, 3, 4}},
    {"one field goes last", Kind::Rect, "7", {0, 0, 0, 7}},
    {"missing key", Kind::Rect, nullptr, {0, 0, 0, 0}},
    {"two fields fill the first and the last", Kind::Rect, "10,20", {10, 0, 0, 20}},
    // 25 characters: the last one does not count.
    {"cut to 24 characters", Kind::Rect, "10,20,30,            4099", {10, 20, 30, 409}},
    {"past the int range, cut before the last comma",
     Kind::Rect,
     "3000000000,-3000000000,1,2",
     {INT_MAX, INT_MIN, 0, 1}},
    {"blanks, sign and trailing text", Kind::Int, " -5abc", {-5}},
    {"an integer counts 9 characters", Kind::Int, "12345678901", {123456789}},
    {"no digits", Kind::Int, "abc", {0}},
    {"size", Kind::Size, "30,40", {30, 40}},
    {"a size counts 11 characters", Kind::Size, "123456,7890123", {123456, 7890}},
    {"size without its comma", Kind::Size, "5", {0, 5}},
    {"point", Kind::Point, "-3,  8", {-3, 8}},
    {"missing point", Kind::Point, nullptr, {0, 0}},
};

// The readers return 1 even for a missing key or file, so the result does not tell a default from
// a real value. Starting from -1 proves that the zeros were written and not merely left alone.
std::vector<int> Read(Kind kind, const char* key, const std::string& file) {
    switch (kind) {
        case Kind::Rect: {
            RECT r{-1, -1, -1, -1};
            EXPECT_EQ(CBaseTool::ReadIniRect("values", key, r, file.c_str()), 1);
            return {r.left, r.top, r.right, r.bottom};
        }
        case Kind::Size: {
            SIZE s{-1, -1};
            EXPECT_EQ(CBaseTool::ReadIniSize("values", key, s, file.c_str()), 1);
            return {s.cx, s.cy};
        }
        case Kind::Point: {
            POINT p{-1, -1};
            EXPECT_EQ(CBaseTool::ReadIniPoint("values", key, p, file.c_str()), 1);
            return {p.x, p.y};
        }
        case Kind::Int: {
            int n = -1;
            EXPECT_EQ(CBaseTool::ReadIniInt("values", key, n, file.c_str()), 1);
            return {n};
        }
    }
    return {};
}

TEST(BaseTool, IniValuesAreSplitAtCommasWithinTheirLength) {
    CScratchFolder folder;
    std::string text = "[values]\r\n";
    for (std::size_t i = 0; i < std::size(kIniCases); ++i) {
        // A row without a value writes no line but still uses up its index, so the file goes from
        // key1 straight to key3 and later rows keep their numbers.
        if (kIniCases[i].value != nullptr) {
            text += "key" + std::to_string(i) + "=" + kIniCases[i].value + "\r\n";
        }
    }
    folder.Put("config.ini", text);
    for (std::size_t i = 0; i < std::size(kIniCases); ++i) {
        const IniCase& c = kIniCases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.kind, ("key" + std::to_string(i)).c_str(), folder.Windows("config.ini")), c.fields);
    }
    // In the real file key0 holds 1,2,3,4, so zeros here can only come from the file being absent.
    EXPECT_EQ(Read(Kind::Rect, "key0", folder.Windows("missing.ini")), (std::vector<int>{0, 0, 0, 0}))
        << "a missing file reads as a missing key";
}

PlayerInfo Person(std::uint32_t id, const char* nickname) {
    PlayerInfo player;
    player.id = id;
    std::strncpy(player.nickname, nickname, sizeof(player.nickname) - 1);
    return player;
}

TEST(BaseTool, AddingAnIdAgainKeepsTheLaterRecord) {
    CBaseTool tool;
    PlayerInfo first = Person(7, "first");
    PlayerInfo second = Person(7, "second");
    tool.AddPlayer(&first);
    tool.AddPlayer(&second);
    tool.AddPlayer(nullptr);
    // Comparing addresses shows that the tool refers to the caller's record and keeps no copy, so
    // a record must stay alive for as long as it can be looked up.
    EXPECT_EQ(tool.FindPlayer(7), &second);
    EXPECT_TRUE(tool.HasPlayer(7));
    EXPECT_EQ(tool.FindPlayer(8), nullptr);
    EXPECT_FALSE(tool.HasPlayer(8));
    EXPECT_FALSE(tool.HasPlayer(0)) << "a null record adds nothing";
}

TEST(BaseTool, AMissingLocalUserIsToldOncePerToolAndAnswersZero) {
    CWinApp app("Tarvik");
    CMessageBoxQueue boxes;
    CBaseTool tool;
    tool.setMySelf(nullptr);
    EXPECT_EQ(tool.GetMySelfId(), 0);
    EXPECT_EQ(tool.GetMySelfId(), 0);
    EXPECT_EQ(tool.GetMySelf(), nullptr);
    // Counted after three lookups in a row, so the repeats are shown to add no further box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(boxes.Shown()[0].text.GetString(), "动作管理器没有调用setMySelf!");

    CBaseTool other;
    EXPECT_EQ(other.GetMySelfId(), 0);
    EXPECT_EQ(boxes.Shown().size(), 2u) << "each tool tells it once";

    PlayerInfo me = Person(42, "me");
    tool.setMySelf(&me);
    EXPECT_EQ(tool.GetMySelfId(), 42);
    EXPECT_EQ(tool.GetMySelf(), &me);
    EXPECT_EQ(tool.FindPlayer(42), &me) << "the local user is one of the people";
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST(BaseTool, MakeDirectoryMakesEveryMissingLevel) {
    CScratchFolder scratch;
    CBaseTool tool;
    struct Case {
        const char* name;
        std::string path;
        bool made;
        std::vector<std::string> folders;
    };
    scratch.Put("file", "in the way");
    // The second byte of the first character is a backslash's code.
    const std::string trail = "\xB0\x5C";
    // The rows share one scratch folder and run in order: the third finds x\y in place because the
    // first made it.
    const Case cases[] = {
        {"every level", scratch.Windows("x\\y\\z\\"), true, {"x", "x\\y", "x\\y\\z"}},
        {"without a closing backslash", scratch.Windows("p\\q"), true, {"p", "p\\q"}},
        {"an existing folder", scratch.Windows("x\\y\\"), true, {"x\\y"}},
        {"a double-byte name is one level", scratch.Windows(trail + "\\a\\"), true, {trail, trail + "\\a"}},
        {"a file in the way", scratch.Windows("file\\g\\"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tool.MakeDirectory(c.path.c_str()), c.made);
        for (const std::string& folder : c.folders) {
            EXPECT_TRUE(std::filesystem::is_directory(scratch.Native(folder))) << folder;
        }
    }
    EXPECT_FALSE(scratch.Exists("file\\g"));
    // Only the top level is counted. Splitting the double-byte name at its second byte would put a
    // folder with a different name here.
    EXPECT_EQ(scratch.Count(), 4u) << "x, p, the double-byte folder, the file and nothing else";
}

TEST(BaseTool, TheInstallFolderIsTheLobbysOrNothing) {
    CLobbyRegistry registry;
    CBaseTool tool;
    char buffer[CBaseTool::kAppPathRoom];
    // Filled with x so that the empty string below must have been written by GetAppPath.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(tool.GetAppPath(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "") << "no folder, no path to build on";

    registry.SetAppPath("\\opt\\lobby");
    EXPECT_TRUE(tool.GetAppPath(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "\\opt\\lobby");

    // The terminator needs one byte more, so this is the shortest folder that does not fit. The
    // buffer still holds the previous path, which the failed call has to clear.
    registry.SetAppPath(std::string(CBaseTool::kAppPathRoom, 'a'));
    EXPECT_FALSE(tool.GetAppPath(buffer, sizeof buffer)) << "a folder that does not fit is none";
    EXPECT_STREQ(buffer, "");
}

}  // namespace
