#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "PlayerFixture.h"
#include "table/PersonListItem.h"

namespace {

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

// Every source field has its own value, so a field taken from the wrong place shows.
TEST(PersonRecord, FillFromPersonPutsEveryFieldInItsPlace) {
    PERSON person;
    person.id = 0x80000001u;
    PutName(person.username, "player");
    PutName(person.nickname, "黑方");
    person.sex = 1;
    person.priority = 2;
    person.forbidtype = 0xFFFE;
    person.headpicid = 4;
    person.ismember = 5;
    person.level = 6;
    person.wealth = 7;
    person.money = -8;
    person.groupid = -9;
    person.ip = 10;
    person.proxyip = 11;
    person.networkspeed = 12;
    person.link_num = 13;
    person.break_num = 14;
    person.startgame_num = 15;
    person.forceexit_num = 16;
    person.is_permit_watch = 17;
    person.gamescore = 18;
    person.winnum = 19;
    person.losenum = 20;
    person.equalnum = 21;
    person.score_level = 22;
    person.teamid = 23;
    person.status = PERSONSTATUS_WATCHING;
    person.deskno = 25;
    person.seatno = 1;
    person.watchno = 27;
    PutName(person.m_sSRemark, "s-remark");
    PutName(person.m_sDRemark, "d-remark");
    PutName(person.m_sCRemark, "c-remark");
    PutName(person.school_name, "school");
    PutName(person.level_name, "level");
    person.ismyfriend = -1;
    person.ismydislike = -2;

    PersonListItem item;
    item.extra_num = 99;
    item.reserved4[1] = 98;
    item.FillFromPerson(person);

    EXPECT_EQ(item.id, 0x80000001u);
    EXPECT_STREQ(item.username, "player");
    EXPECT_STREQ(item.nickname, "黑方");
    EXPECT_EQ(item.sex, 1);
    EXPECT_EQ(item.priority, 2);
    EXPECT_EQ(item.forbidtype, 0xFFFE);
    EXPECT_EQ(item.headpicid, 4);
    EXPECT_EQ(item.ismember, 5);
    EXPECT_EQ(item.level, 6);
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
    EXPECT_EQ(item.teamid, 23);
    EXPECT_EQ(item.status, PERSONSTATUS_WATCHING);
    EXPECT_EQ(item.deskno, 25);
    EXPECT_EQ(item.seatno, 1);
    EXPECT_EQ(item.watchno, 27);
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
    body.id = -2;
    PutName(body.username, "player");
    PutName(body.nickname, "白方");
    body.sex = 1;
    body.headpicid = 2;
    body.ismember = 3;
    body.level = 4;
    body.priority = 5;
    body.forbidtype = -1;
    body.wealth = 7;
    body.money = -8;
    body.groupid = 0x12345678;
    body.ip = 10;
    body.proxyip = 11;
    body.networkspeed = 12;
    body.link_num = 13;
    body.break_num = 14;
    body.startgame_num = 15;
    body.forceexit_num = 16;
    body.extra_num = 17;
    body.is_permit_watch = 18;
    body.gamescore = 19;
    body.winnum = 20;
    body.losenum = 21;
    body.equalnum = 22;
    body.score_level = 23;
    body.status = PERSONSTATUS_SEATED;
    body.unread2 = 77;
    body.seatno = 1;
    body.watchno = -1;

    PersonListItem item;
    item.teamid = 31;
    item.deskno = 32;
    PutName(item.m_sSRemark, "kept");
    PutName(item.school_name, "kept school");
    PutName(item.level_name, "kept level");
    item.ismyfriend = 1;
    item.ismydislike = 1;
    item.FillFromPlayerInfoBody(body);

    EXPECT_EQ(item.id, 0xFFFFFFFEu);
    EXPECT_STREQ(item.username, "player");
    EXPECT_STREQ(item.nickname, "白方");
    EXPECT_EQ(item.sex, 1);
    EXPECT_EQ(item.headpicid, 2);
    EXPECT_EQ(item.ismember, 3);
    EXPECT_EQ(item.level, 4);
    EXPECT_EQ(item.priority, 5);
    EXPECT_EQ(item.forbidtype, 0xFFFF);
    EXPECT_EQ(item.wealth, 7);
    EXPECT_EQ(item.money, -8);
    EXPECT_EQ(item.groupid, 0x12345678);
    EXPECT_EQ(item.ip, 10);
    EXPECT_EQ(item.proxyip, 11);
    EXPECT_EQ(item.networkspeed, 12);
    EXPECT_EQ(item.link_num, 13);
    EXPECT_EQ(item.break_num, 14);
    EXPECT_EQ(item.startgame_num, 15);
    EXPECT_EQ(item.forceexit_num, 16);
    EXPECT_EQ(item.extra_num, 17);
    EXPECT_EQ(item.is_permit_watch, 18);
    EXPECT_EQ(item.gamescore, 19);
    EXPECT_EQ(item.winnum, 20);
    EXPECT_EQ(item.losenum, 21);
    EXPECT_EQ(item.equalnum, 22);
    EXPECT_EQ(item.score_level, 23);
    EXPECT_EQ(item.status, PERSONSTATUS_SEATED);
    EXPECT_EQ(item.seatno, 1);
    EXPECT_EQ(item.watchno, -1);
    EXPECT_EQ(item.ismyfriend, 0);
    EXPECT_EQ(item.ismydislike, 0);
    // The server's record does not carry these.
    EXPECT_EQ(item.teamid, 31);
    EXPECT_EQ(item.deskno, 32);
    EXPECT_STREQ(item.m_sSRemark, "kept");
    EXPECT_STREQ(item.school_name, "kept school");
    EXPECT_STREQ(item.level_name, "kept level");
}

struct TextCase {
    const char* name;
    std::string source;  // the whole fixed field as it arrives, without a terminator when full
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class PersonRecordText : public ::testing::TestWithParam<TextCase> {};

// The user name field is 34 bytes in both sources and the record; the lobby's level name is 20 bytes
// and goes into a 34-byte field.
TEST_P(PersonRecordText, IsReadToItsFieldsEndAndCutToTheRecordsField) {
    const TextCase& c = GetParam();

    PERSON person;
    PlayerInfoBody body;
    std::memcpy(person.username, c.source.data(), std::min(c.source.size(), sizeof(person.username)));
    std::memcpy(body.username, c.source.data(), std::min(c.source.size(), sizeof(body.username)));
    std::memcpy(person.level_name, c.source.data(), std::min(c.source.size(), sizeof(person.level_name)));

    PersonListItem fromLobby;
    std::memset(fromLobby.username, 'x', sizeof(fromLobby.username));
    std::memset(fromLobby.level_name, 'x', sizeof(fromLobby.level_name));
    fromLobby.FillFromPerson(person);
    PersonListItem fromServer;
    std::memset(fromServer.username, 'x', sizeof(fromServer.username));
    fromServer.FillFromPlayerInfoBody(body);

    EXPECT_EQ(std::string(fromLobby.username), c.expected);
    EXPECT_EQ(std::string(fromServer.username), c.expected);
    EXPECT_EQ(std::string(fromLobby.level_name), c.source.substr(0, sizeof(person.level_name)));
    // Nothing of the earlier contents is left behind the terminator.
    for (const PersonListItem* item : {&fromLobby, &fromServer}) {
        for (std::size_t i = c.expected.size(); i < sizeof(item->username); ++i) {
            EXPECT_EQ(item->username[i], '\0') << "byte " << i;
        }
    }
}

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
