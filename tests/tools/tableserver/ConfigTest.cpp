/*
 * Checks how the table server reads its two ini texts, the configuration and the roster of users:
 * defaults, the order in which sections override each other, conversion of names to GBK, and the
 * faults that must stop the start. Good input is parsed from a string and its values compared. Bad
 * input runs through ExpectFault, which wants an IniError whose message names the fault, so
 * rewording a message can break these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tableserver/ServerFixture.h"
#include "tools/tableserver/Roster.h"
#include "tools/tableserver/ServerConfig.h"

using namespace tableserver;

namespace {

// Desk 9 has no section of its own here, so it shows the common defaults.
TEST(ServerConfigTest, EmptyFileGivesTheDefaults) {
    const ServerConfig config = ServerConfig::Parse("", "empty");
    EXPECT_EQ(config.bind, "localhost");
    EXPECT_EQ(config.port, 7300);
    EXPECT_EQ(config.IdleMs(), 75'000u);
    EXPECT_EQ(config.LoginMs(), 30'000u);
    const TableSettings& table = config.ForDesk(9);
    EXPECT_EQ(table.totalTime, 600);
    EXPECT_EQ(table.extraTime, 0);
    EXPECT_EQ(table.countdown, 30);
    EXPECT_EQ(table.minMoves, 1);
    EXPECT_EQ(table.takeBackLimit, 3);
    EXPECT_EQ(table.takeBackSteps, 3);
}

// [table 5] stands before [table] on purpose: a reader that applied sections as they come would
// let the common countdown of 20 overwrite the desk's 10. Desk 5 still takes its total of 300 from
// the common section. The text after the semicolon is a comment, and port 0 is accepted.
TEST(ServerConfigTest, DeskSectionChangesItsDeskOverTheCommonOneWhereverItStands) {
    const ServerConfig config = ServerConfig::Parse(
        "[table 5]\ncountdown = 10\n[table]\ntotal = 300\ncountdown = 20\n[server]\nport = 0 ; any\n",
        "desks");
    EXPECT_EQ(config.port, 0);
    EXPECT_EQ(config.ForDesk(5).totalTime, 300);
    EXPECT_EQ(config.ForDesk(5).countdown, 10);
    EXPECT_EQ(config.ForDesk(6).totalTime, 300);
    EXPECT_EQ(config.ForDesk(6).countdown, 20);
}

// The login period is a default, so 30000 ms times 0.01 gives 300. The idle period is given in the
// file and stays 2000 ms, not 20.
TEST(ServerConfigTest, TimeScaleShortensTheDefaultPeriodsButNotTheGivenOnes) {
    const ServerConfig config =
        ServerConfig::Parse("[server]\ntime_scale = 0.01\nidle_seconds = 2\n", "scaled");
    EXPECT_EQ(config.LoginMs(), 300u);
    EXPECT_EQ(config.IdleMs(), 2000u);
}

// The message is a part of the expected text, not the whole of it.
struct BadConfig {
    const char* name;
    const char* text;
    const char* message;
};

// Fails when nothing is thrown. An exception of another type is not caught here and fails the test
// in the framework.
template <typename Read>
void ExpectFault(Read read, const std::string& message) {
    try {
        read();
        ADD_FAILURE() << "accepted";
    } catch (const IniError& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

class BadConfigTest : public ::testing::TestWithParam<BadConfig> {};

TEST_P(BadConfigTest, StopsTheStartWithAMessageNamingTheFault) {
    ExpectFault([this] { ServerConfig::Parse(GetParam().text, "bad.ini"); }, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Configs, BadConfigTest,
    ::testing::Values(BadConfig{"UnknownKey", "[server]\nhost = x\n", "[server] host: unknown key"},
                      BadConfig{"UnknownSection", "[client]\nport = 1\n", "[client] is not a known section"},
                      BadConfig{"PortOutOfRange", "[server]\nport = 70000\n", "'70000' is not a number"},
                      BadConfig{"NotANumber", "[table]\ntotal = ten\n", "[table] total: 'ten'"},
                      BadConfig{"NegativeTime", "[table]\ncountdown = -1\n", "countdown"},
                      BadConfig{"TooLongForTheMessages", "[table]\ntotal = 40000\n", "total"},
                      BadConfig{"DeskOfNoNumber", "[table x]\ntotal = 1\n", "bad.ini: [table x]: 'x'"},
                      BadConfig{"SectionTwice", "[table]\ntotal = 1\n[server]\nport=1\n[table]\nextra = 1\n",
                                "appears twice"},
                      BadConfig{"KeyTwice", "[table]\ntotal = 1\ntotal = 2\n", "line 3"},
                      BadConfig{"KeyOutsideASection", "port = 1\n", "line 1"},
                      BadConfig{"ZeroTimeScale", "[server]\ntime_scale = 0\n", "time_scale"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read gives the same exception type as a faulty one, so one handler serves
// both.
TEST(ServerConfigTest, UnreadableFileIsAnError) {
    ExpectFault([] { ServerConfig::Read("no/such/file.ini"); }, "no/such/file.ini: cannot be read");
}

// Utf8 wraps the u8 text because the parser takes UTF-8, while the plain literals compared below
// are GBK like the names held.
TEST(RosterTest, NamesAreHeldInGbkAndTheNicknameDefaultsToTheUserName) {
    Roster roster = Roster::Parse(Utf8(u8"[7]\nusername = 棋手\nnickname = 黑方\nsex = 1\nheadpic = 4\n"
                                       u8"[8]\nusername = plain\nwins = 3\n"),
                                  "roster");
    const Person* first = roster.Find(7);
    ASSERT_NE(first, nullptr);
    // The literals are GBK in this program.
    EXPECT_EQ(first->username, "棋手");
    EXPECT_EQ(first->nickname, "黑方");
    EXPECT_EQ(first->sex, 1);
    EXPECT_EQ(first->headpic, 4);
    const Person* second = roster.Find(8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->nickname, "plain");
    EXPECT_EQ(second->wins, 3);
    EXPECT_EQ(roster.Find(9), nullptr);
    // A user missing from the roster can still be added, under a name made from the number.
    EXPECT_EQ(roster.AddUnknown(9).username, "u9");
}

// The limit counts GBK bytes, after conversion: 1 + 16 * 2 = 33, although the same name takes 1 +
// 16 * 3 = 49 bytes in UTF-8. The terminating zero then stands at index 33, so the record needs 34
// bytes for it.
TEST(RosterTest, NameOfThirtyThreeGbkBytesFitsTheRecord) {
    // Sixteen two-byte characters and one ASCII letter.
    std::string name = "a";
    for (int i = 0; i < 16; ++i) {
        name += Utf8(u8"棋");
    }
    Roster roster = Roster::Parse("[7]\nusername = " + name + "\n", "roster");
    ASSERT_NE(roster.Find(7), nullptr);
    const PlayerInfoBody body = roster.Find(7)->ToPlayerInfo(4, 0, -1);
    EXPECT_EQ(std::string(body.username).size(), 33u);
    EXPECT_EQ(body.username[33], '\0');
}

struct BadRoster {
    const char* name;
    std::string text;
    const char* message;
};

class BadRosterTest : public ::testing::TestWithParam<BadRoster> {};

TEST_P(BadRosterTest, StopsTheStartWithAMessageNamingTheFault) {
    ExpectFault([this] { Roster::Parse(GetParam().text, "roster.ini"); }, GetParam().message);
}

// UTF-8 text that becomes two GBK bytes for each character, so Chinese(17) makes 34, one over the
// limit.
std::string Chinese(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += Utf8(u8"棋");
    }
    return text;
}

// The bytes B0 A1 are no valid UTF-8, while the emoji is valid but has no place in GBK: two
// separate checks. An avatar may hold no slash, backslash or drive. UidTwice has another section
// between the two, so comparing neighbours would not find it. A nickname does not stand in for a
// missing username, though the reverse holds.
INSTANTIATE_TEST_SUITE_P(
    Rosters, BadRosterTest,
    ::testing::Values(
        BadRoster{"NameOfThirtyFourBytes", "[7]\nusername = " + Chinese(17) + "\n", "1 to 33 GBK bytes"},
        BadRoster{"NameNotInUtf8", "[7]\nusername = \xB0\xA1\n", "not UTF-8"},
        BadRoster{"NameGbkCannotHold", Utf8(u8"[7]\nusername = 😀x\n"), "not UTF-8 text that GBK can hold"},
        BadRoster{"AvatarClimbingOut", "[7]\nusername = a\navatar = ../x.swf\n", "plain file name"},
        BadRoster{"AvatarInAFolder", "[7]\nusername = a\navatar = shows/x.swf\n", "plain file name"},
        BadRoster{"AvatarWithABackslash", "[7]\nusername = a\navatar = shows\\x.swf\n", "plain file name"},
        BadRoster{"AvatarWithADrive", "[7]\nusername = a\navatar = c:x.swf\n", "plain file name"},
        BadRoster{"UnknownKey", "[7]\nusername = a\ncolour = red\n", "[7] colour: unknown key"},
        BadRoster{"UidOfNoNumber", "[seven]\nusername = a\n", "[seven]"},
        BadRoster{"UidZero", "[0]\nusername = a\n", "above 0"},
        BadRoster{"UidTwice", "[7]\nusername = a\n[8]\nusername = b\n[7]\nnickname = c\n", "appear once"},
        BadRoster{"WithoutUserName", "[7]\nnickname = a\n", "has no username"},
        BadRoster{"ScoreNotANumber", "[7]\nusername = a\nscore = high\n", "[7] score: 'high'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
