/*
 * Checks how a person record is filled from its two sources, the lobby's PERSON and the server's
 * PlayerInfoBody. One template writes the shared fields into either source and one function checks
 * them in the result, so both paths are held to the same expectations. Each path is then tested
 * for its own fields and for those it must leave alone. The parameterised part follows text
 * through fixed-size fields, where a full field has no terminator and a two-byte character must
 * not be split.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "PlayerFixture.h"
#include "table/PersonListItem.h"

namespace {

// The numbers start at -1 because 0 is a real seat and a real play order; a record starting at 0
// would look seated.
TEST(PersonRecord, NewRecordHasNoDeskSeatWatchNumberOrPlayOrder) {
    const PlayerInfo player;
    EXPECT_EQ(player.id, 0u);
    EXPECT_STREQ(player.username, "");
    EXPECT_EQ(player.status, 0);
    EXPECT_EQ(player.deskno, -1);
    EXPECT_EQ(player.seatno, -1);
    EXPECT_EQ(player.watchno, -1);
    EXPECT_EQ(player.playorder, -1);
}

// The fields both sources carry, under the same names, each with its own value so that a field taken
// from the wrong place shows.
template <typename Source>
void PutSharedFields(Source& source) {
    // The cast goes to whatever id type the source has. The value has its top bit set, so in a
    // signed 32-bit field it is negative and must still come out as 0x80000001.
    source.id = static_cast<decltype(source.id)>(0x80000001u);
    // PutName copies no terminator; the text ends at the zeros already in the fresh record.
    PutName(source.username, "player");
    PutName(source.nickname, "黑方");
    source.sex = 1;
    source.headpicid = 2;
    source.ismember = 3;
    source.level = 4;
    source.priority = 5;
    source.forbidtype = 6;
    source.wealth = 7;
    // The negative values show whether the sign survives the copy.
    source.money = -8;
    source.groupid = -9;
    source.ip = 10;
    source.proxyip = 11;
    source.networkspeed = 12;
    source.link_num = 13;
    source.break_num = 14;
    source.startgame_num = 15;
    source.forceexit_num = 16;
    source.is_permit_watch = 17;
    source.gamescore = 18;
    source.winnum = 19;
    source.losenum = 20;
    source.equalnum = 21;
    source.score_level = 22;
    source.status = PERSONSTATUS_WATCHING;
    source.seatno = 1;
    source.watchno = 23;
}

// EXPECT macros carry on after a mismatch, so one run lists every field that went wrong.
void ExpectSharedFields(const PersonListItem& item) {
    EXPECT_EQ(item.id, 0x80000001u);
    EXPECT_STREQ(item.username, "player");
    EXPECT_STREQ(item.nickname, "黑方");
    EXPECT_EQ(item.sex, 1);
    EXPECT_EQ(item.headpicid, 2);
    EXPECT_EQ(item.ismember, 3);
    EXPECT_EQ(item.level, 4);
    EXPECT_EQ(item.priority, 5);
    EXPECT_EQ(item.forbidtype, 6);
    EXPECT_EQ(item.wealth, 7);
    EXPECT_EQ(item.money, -8);
    EXPECT_EQ(item.groupid, -9);
    EXPECT_EQ(item.ip, 10);
    EXPECT_EQ(item.proxyip, 11);
    EXPECT_EQ(item.networkspeed, 12);
    EXPECT_EQ(item.link_num, 13);
    EXPECT_EQ(item.break_num, 14);
    EXPECT_EQ(item.startgame_num, 15);
    EXPECT_EQ(item.forceexit_num, 16);
    EXPECT_EQ(item.is_permit_watch, 17);
    EXPECT_EQ(item.gamescore, 18);
    EXPECT_EQ(item.winnum, 19);
    EXPECT_EQ(item.losenum, 20);
    EXPECT_EQ(item.equalnum, 21);
    EXPECT_EQ(item.score_level, 22);
    EXPECT_EQ(item.status, PERSONSTATUS_WATCHING);
    EXPECT_EQ(item.seatno, 1);
    EXPECT_EQ(item.watchno, 23);
}

TEST(PersonRecord, FillFromPersonPutsEveryFieldInItsPlace) {
    PERSON person;
    PutSharedFields(person);
    person.teamid = 24;
    person.deskno = 25;
    // The three remarks hold different texts, so two of them swapped would be noticed.
    PutName(person.m_sSRemark, "s-remark");
    PutName(person.m_sDRemark, "d-remark");
    PutName(person.m_sCRemark, "c-remark");
    PutName(person.school_name, "school");
    PutName(person.level_name, "level");
    // Negative values show that the lobby's two marks are copied as they are; the server path sets
    // them to 0 instead.
    person.ismyfriend = -1;
    person.ismydislike = -2;

    PersonListItem item;
    // These two are set before filling and must still be there afterwards, which shows that the
    // fill does not clear the whole record.
    item.extra_num = 99;
    item.reserved4[1] = 98;
    item.FillFromPerson(person);

    ExpectSharedFields(item);
    EXPECT_EQ(item.teamid, 24);
    EXPECT_EQ(item.deskno, 25);
    EXPECT_STREQ(item.m_sSRemark, "s-remark");
    EXPECT_STREQ(item.m_sDRemark, "d-remark");
    EXPECT_STREQ(item.m_sCRemark, "c-remark");
    EXPECT_STREQ(item.school_name, "school");
    EXPECT_STREQ(item.level_name, "level");
    EXPECT_EQ(item.ismyfriend, -1);
    EXPECT_EQ(item.ismydislike, -2);
    // The lobby's record has neither.
    EXPECT_EQ(item.extra_num, 99);
    EXPECT_EQ(item.reserved4[1], 98);
}

TEST(PersonRecord, FillFromPlayerInfoBodyPutsEveryFieldInItsPlaceAndKeepsTheLobbysOwn) {
    PlayerInfoBody body;
    PutSharedFields(body);
    body.extra_num = 24;
    // 77 appears in no expectation, so it would show up if it landed in a checked field.
    body.unread2 = 77;

    PersonListItem item;
    item.teamid = 31;
    item.deskno = 32;
    PutName(item.m_sSRemark, "kept");
    PutName(item.school_name, "kept school");
    PutName(item.level_name, "kept level");
    // Both marks start at 1, otherwise the reset to 0 could not be told from a field left
    // untouched.
    item.ismyfriend = 1;
    item.ismydislike = 1;
    item.FillFromPlayerInfoBody(body);

    ExpectSharedFields(item);
    EXPECT_EQ(item.extra_num, 24);
    EXPECT_EQ(item.ismyfriend, 0);
    EXPECT_EQ(item.ismydislike, 0);
    // The server's record does not carry these.
    EXPECT_EQ(item.teamid, 31);
    EXPECT_EQ(item.deskno, 32);
    EXPECT_STREQ(item.m_sSRemark, "kept");
    EXPECT_STREQ(item.school_name, "kept school");
    EXPECT_STREQ(item.level_name, "kept level");

    // Its group id is 32 bits wide and its forbid type arrives signed.
    body.groupid = 0x12345678;
    body.forbidtype = -1;
    // The same item is filled a second time, so old values must be overwritten. A forbid type of
    // -1 is 0xFFFF in 16 bits and is read back unsigned, as 65535.
    item.FillFromPlayerInfoBody(body);
    EXPECT_EQ(item.groupid, 0x12345678);
    EXPECT_EQ(item.forbidtype, 0xFFFF);
}

struct TextCase {
    const char* name;
    std::string source;  // the whole fixed field as it arrives, without a terminator when full
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case runs through both sources, so they must cut text in the same way.
class PersonRecordText : public ::testing::TestWithParam<TextCase> {};

// The user name field is 34 bytes in both sources and the record; the lobby's level name is 20 bytes
// and goes into a 34-byte field.
TEST_P(PersonRecordText, IsReadToItsFieldsEndAndCutToTheRecordsField) {
    const TextCase& c = GetParam();

    PERSON person;
    PlayerInfoBody body;
    // Only the source's own bytes are copied, up to the field's end. With 34 letters the field is
    // full and the reader has to stop at its size.
    std::memcpy(person.username, c.source.data(), std::min(c.source.size(), sizeof(person.username)));
    std::memcpy(body.username, c.source.data(), std::min(c.source.size(), sizeof(body.username)));
    std::memcpy(person.level_name, c.source.data(), std::min(c.source.size(), sizeof(person.level_name)));

    PersonListItem fromLobby;
    // The targets are filled with 'x' beforehand so that a missing terminator or leftover bytes
    // become visible.
    std::memset(fromLobby.username, 'x', sizeof(fromLobby.username));
    std::memset(fromLobby.level_name, 'x', sizeof(fromLobby.level_name));
    fromLobby.FillFromPerson(person);
    PersonListItem fromServer;
    std::memset(fromServer.username, 'x', sizeof(fromServer.username));
    fromServer.FillFromPlayerInfoBody(body);

    EXPECT_EQ(std::string(fromLobby.username), c.expected);
    EXPECT_EQ(std::string(fromServer.username), c.expected);
    // The level name is cut by the source's 20 bytes, not by the target: 33 letters arrive as 20,
    // and the wider field has room for the terminator.
    EXPECT_EQ(std::string(fromLobby.level_name), c.source.substr(0, sizeof(person.level_name)));
    // Nothing of the earlier contents is left behind the terminator.
    for (const PersonListItem* item : {&fromLobby, &fromServer}) {
        // Starts at the terminator and runs to the field's end; for "abc" that is bytes 3 to 33.
        for (std::size_t i = c.expected.size(); i < sizeof(item->username); ++i) {
            EXPECT_EQ(item->username[i], '\0') << "byte " << i;
        }
    }
}

// The target keeps at most 33 bytes of text plus a terminator. After 32 letters a two-byte
// character takes bytes 32 and 33, so only its first half would fit and it is dropped whole,
// leaving 32 bytes. After 31 letters it takes bytes 31 and 32, fits exactly, and only the 'b'
// behind it is lost.
INSTANTIATE_TEST_SUITE_P(
    Names, PersonRecordText,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"Short", "abc", "abc"},
                      TextCase{"DoubleByte", "棋手甲", "棋手甲"},
                      TextCase{"ThirtyThreeBytesFit", std::string(33, 'a'), std::string(33, 'a')},
                      TextCase{"FullFieldLosesItsLastByte", std::string(34, 'a'), std::string(33, 'a')},
                      TextCase{"CutBeforeADoubleByteCharacter", std::string(32, 'a') + "棋",
                               std::string(32, 'a')},
                      TextCase{"DoubleByteCharacterEndingOnTheCut", std::string(31, 'a') + "棋b",
                               std::string(31, 'a') + "棋"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
