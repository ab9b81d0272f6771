// The person records of the table. The person-list control reads a PersonListItem at its address in
// this layout (little-endian, natural alignment), so offsets and size are binding. Texts are GBK and
// always terminated inside their field.
#pragma once

#include <cstddef>
#include <cstdint>

struct PERSON;
struct PlayerInfoBody;

struct PersonListItem {
    std::uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    short sex = 0;
    short headpicid = 0;
    short ismember = 0;
    short level = 0;
    short priority = 0;
    unsigned short forbidtype = 0;
    std::int32_t wealth = 0;
    std::int32_t money = 0;
    std::int32_t groupid = 0;
    std::int32_t ip = 0;
    std::int32_t proxyip = 0;
    short networkspeed = 0;
    char reserved1[2] = {};
    std::int32_t link_num = 0;
    std::int32_t break_num = 0;
    std::int32_t startgame_num = 0;
    std::int32_t forceexit_num = 0;
    short is_permit_watch = 0;
    char reserved2[2] = {};
    std::int32_t gamescore = 0;
    std::int32_t winnum = 0;
    std::int32_t losenum = 0;
    std::int32_t equalnum = 0;
    short score_level = 0;
    char reserved3[2] = {};
    std::int32_t teamid = 0;
    // PERSONSTATUS_SEATED or PERSONSTATUS_WATCHING.
    short status = 0;
    short deskno = -1;
    // A watcher's seatno is the seat it watches.
    short seatno = -1;
    short watchno = -1;
    short reserved4[3] = {};
    char reserved5[2] = {};
    // Only the server's record carries it; kept, read nowhere.
    std::int32_t extra_num = 0;
    char m_sSRemark[40] = {};
    char m_sDRemark[20] = {};
    char m_sCRemark[20] = {};
    char school_name[34] = {};
    char level_name[34] = {};
    std::int32_t ismyfriend = 0;
    std::int32_t ismydislike = 0;
    char reserved6[44] = {};

    // Each copies the fields its source carries and leaves the others as they are; texts are cut to
    // their field (never inside a double-byte character) and terminated.
    void FillFromPerson(const PERSON& person);
    // From a record in host byte order.
    void FillFromPlayerInfoBody(const PlayerInfoBody& body);
};

// What the player manager keeps for a person: the place in the current game's play order, which is
// also the colour (0 moves first); -1 none. A watcher carries the order of the seat it watches.
struct PlayerInfo : PersonListItem {
    short playorder = -1;
};

static_assert(sizeof(PersonListItem) == 372);
static_assert(offsetof(PersonListItem, username) == 4);
static_assert(offsetof(PersonListItem, nickname) == 38);
static_assert(offsetof(PersonListItem, sex) == 72);
static_assert(offsetof(PersonListItem, headpicid) == 74);
static_assert(offsetof(PersonListItem, ismember) == 76);
static_assert(offsetof(PersonListItem, level) == 78);
static_assert(offsetof(PersonListItem, priority) == 80);
static_assert(offsetof(PersonListItem, forbidtype) == 82);
static_assert(offsetof(PersonListItem, wealth) == 84);
static_assert(offsetof(PersonListItem, money) == 88);
static_assert(offsetof(PersonListItem, groupid) == 92);
static_assert(offsetof(PersonListItem, ip) == 96);
static_assert(offsetof(PersonListItem, proxyip) == 100);
static_assert(offsetof(PersonListItem, networkspeed) == 104);
static_assert(offsetof(PersonListItem, link_num) == 108);
static_assert(offsetof(PersonListItem, break_num) == 112);
static_assert(offsetof(PersonListItem, startgame_num) == 116);
static_assert(offsetof(PersonListItem, forceexit_num) == 120);
static_assert(offsetof(PersonListItem, is_permit_watch) == 124);
static_assert(offsetof(PersonListItem, gamescore) == 128);
static_assert(offsetof(PersonListItem, winnum) == 132);
static_assert(offsetof(PersonListItem, losenum) == 136);
static_assert(offsetof(PersonListItem, equalnum) == 140);
static_assert(offsetof(PersonListItem, score_level) == 144);
static_assert(offsetof(PersonListItem, teamid) == 148);
static_assert(offsetof(PersonListItem, status) == 152);
static_assert(offsetof(PersonListItem, deskno) == 154);
static_assert(offsetof(PersonListItem, seatno) == 156);
static_assert(offsetof(PersonListItem, watchno) == 158);
static_assert(offsetof(PersonListItem, reserved4) == 160);
static_assert(offsetof(PersonListItem, extra_num) == 168);
static_assert(offsetof(PersonListItem, m_sSRemark) == 172);
static_assert(offsetof(PersonListItem, m_sDRemark) == 212);
static_assert(offsetof(PersonListItem, m_sCRemark) == 232);
static_assert(offsetof(PersonListItem, school_name) == 252);
static_assert(offsetof(PersonListItem, level_name) == 286);
static_assert(offsetof(PersonListItem, ismyfriend) == 320);
static_assert(offsetof(PersonListItem, ismydislike) == 324);
static_assert(offsetof(PersonListItem, reserved6) == 328);
