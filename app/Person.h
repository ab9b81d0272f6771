// The lobby's record of a person, as the automation interface hands it over. The lobby fills it in
// this layout, so offsets and size are binding; texts are GBK, zero-terminated unless they fill their
// field.
#pragma once

#include <cstddef>
#include <cstdint>

// Field order, types and default alignment together give the layout, so a field cannot be moved,
// widened or inserted. Shorts standing before a 32-bit field leave 2 unused bytes after groupid,
// networkspeed, is_permit_watch and score_level. The initialisers zero a new record, so its
// watchno starts at 0, not at the -1 of a seated player.
struct PERSON {
    std::uint32_t id = 0;
    // A text may fill all 34 bytes, such as 17 double-byte characters, and then has no terminating
    // zero; readers must stop at the field's size.
    char username[34] = {};
    char nickname[34] = {};
    short sex = 0;
    short priority = 0;
    unsigned short forbidtype = 0;
    // The number that HeadPictureStore::GetHeadPicture takes; a negative or too large one gives
    // NULL there.
    short headpicid = 0;
    short ismember = 0;
    short level = 0;
    std::int32_t wealth = 0;
    std::int32_t money = 0;
    short groupid = 0;
    std::int32_t ip = 0;
    std::int32_t proxyip = 0;
    short networkspeed = 0;
    std::int32_t link_num = 0;
    std::int32_t break_num = 0;
    std::int32_t startgame_num = 0;
    std::int32_t forceexit_num = 0;
    short is_permit_watch = 0;
    std::int32_t gamescore = 0;
    std::int32_t winnum = 0;
    std::int32_t losenum = 0;
    std::int32_t equalnum = 0;
    short score_level = 0;
    std::int32_t teamid = 0;
    // PERSONSTATUS_SEATED or PERSONSTATUS_WATCHING.
    short status = 0;
    short deskno = 0;
    short seatno = 0;
    // -1 for a seated player.
    short watchno = 0;
    char m_sSRemark[40] = {};
    char m_sDRemark[20] = {};
    char m_sCRemark[20] = {};
    char school_name[20] = {};
    char level_name[20] = {};
    short ismyfriend = 0;
    short ismydislike = 0;
};

// Stops the build when the size changes, as an added field or another packing would cause. The
// last field ends at 284, a multiple of 4, so no padding follows it.
static_assert(sizeof(PERSON) == 284);
static_assert(offsetof(PERSON, username) == 4);
static_assert(offsetof(PERSON, nickname) == 38);
static_assert(offsetof(PERSON, sex) == 72);
static_assert(offsetof(PERSON, priority) == 74);
static_assert(offsetof(PERSON, forbidtype) == 76);
static_assert(offsetof(PERSON, headpicid) == 78);
static_assert(offsetof(PERSON, ismember) == 80);
static_assert(offsetof(PERSON, level) == 82);
static_assert(offsetof(PERSON, wealth) == 84);
static_assert(offsetof(PERSON, money) == 88);
static_assert(offsetof(PERSON, groupid) == 92);
// groupid ends at 94 and ip is aligned to 96; packed to single bytes, ip would fall at 94 and this
// check would fail.
static_assert(offsetof(PERSON, ip) == 96);
static_assert(offsetof(PERSON, proxyip) == 100);
static_assert(offsetof(PERSON, networkspeed) == 104);
static_assert(offsetof(PERSON, link_num) == 108);
static_assert(offsetof(PERSON, break_num) == 112);
static_assert(offsetof(PERSON, startgame_num) == 116);
static_assert(offsetof(PERSON, forceexit_num) == 120);
static_assert(offsetof(PERSON, is_permit_watch) == 124);
static_assert(offsetof(PERSON, gamescore) == 128);
static_assert(offsetof(PERSON, winnum) == 132);
static_assert(offsetof(PERSON, losenum) == 136);
static_assert(offsetof(PERSON, equalnum) == 140);
static_assert(offsetof(PERSON, score_level) == 144);
static_assert(offsetof(PERSON, teamid) == 148);
static_assert(offsetof(PERSON, status) == 152);
static_assert(offsetof(PERSON, deskno) == 154);
static_assert(offsetof(PERSON, seatno) == 156);
static_assert(offsetof(PERSON, watchno) == 158);
// The five texts take 40 + 4 x 20 = 120 bytes, from 160 up to ismyfriend at 280.
static_assert(offsetof(PERSON, m_sSRemark) == 160);
static_assert(offsetof(PERSON, m_sDRemark) == 200);
static_assert(offsetof(PERSON, m_sCRemark) == 220);
static_assert(offsetof(PERSON, school_name) == 240);
static_assert(offsetof(PERSON, level_name) == 260);
static_assert(offsetof(PERSON, ismyfriend) == 280);
static_assert(offsetof(PERSON, ismydislike) == 282);
