// The server's record of a person at the table: one in a player-info message, several back to back
// in the table's player list. The fields carry the names of the lobby's person record; texts are GBK,
// zero-terminated unless they fill their field.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// A player list is below 32768 bytes.
constexpr int MAX_TABLE_PLAYERS = 127;

struct PlayerInfoBody {
    std::int32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    short sex = 0;
    short headpicid = 0;
    short ismember = 0;
    short level = 0;
    short priority = 0;
    short forbidtype = 0;
    std::int32_t wealth = 0;
    std::int32_t money = 0;
    std::int32_t groupid = 0;
    char unused1[48] = {};
    std::int32_t ip = 0;
    char unused2[12] = {};
    std::int32_t proxyip = 0;
    short networkspeed = 0;
    char filler1[2] = {0, 0};
    std::int32_t link_num = 0;
    std::int32_t break_num = 0;
    std::int32_t startgame_num = 0;
    std::int32_t forceexit_num = 0;
    // Kept with the person, read by nothing.
    std::int32_t extra_num = 0;
    short is_permit_watch = 0;
    char filler2[2] = {0, 0};
    std::int32_t gamescore = 0;
    std::int32_t winnum = 0;
    std::int32_t losenum = 0;
    std::int32_t equalnum = 0;
    short score_level = 0;
    char filler3[2] = {0, 0};
    // The unread numbers are converted with the others all the same.
    std::int32_t unread1 = 0;
    // PERSONSTATUS_SEATED or PERSONSTATUS_WATCHING.
    short status = 0;
    short unread2 = 0;
    short seatno = 0;
    // -1 for a seated player.
    short watchno = 0;
    std::int32_t unread3 = 0;
    std::int32_t unread4 = 0;
    std::int32_t unread5 = 0;
    char unused3[20] = {};

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 256; }
};

static_assert(sizeof(PlayerInfoBody) == PlayerInfoBody::GetSize());
static_assert(offsetof(PlayerInfoBody, username) == 4);
static_assert(offsetof(PlayerInfoBody, nickname) == 38);
static_assert(offsetof(PlayerInfoBody, sex) == 72);
static_assert(offsetof(PlayerInfoBody, forbidtype) == 82);
static_assert(offsetof(PlayerInfoBody, wealth) == 84);
static_assert(offsetof(PlayerInfoBody, groupid) == 92);
static_assert(offsetof(PlayerInfoBody, unused1) == 96);
static_assert(offsetof(PlayerInfoBody, ip) == 144);
static_assert(offsetof(PlayerInfoBody, unused2) == 148);
static_assert(offsetof(PlayerInfoBody, proxyip) == 160);
static_assert(offsetof(PlayerInfoBody, networkspeed) == 164);
static_assert(offsetof(PlayerInfoBody, link_num) == 168);
static_assert(offsetof(PlayerInfoBody, extra_num) == 184);
static_assert(offsetof(PlayerInfoBody, is_permit_watch) == 188);
static_assert(offsetof(PlayerInfoBody, gamescore) == 192);
static_assert(offsetof(PlayerInfoBody, equalnum) == 204);
static_assert(offsetof(PlayerInfoBody, score_level) == 208);
static_assert(offsetof(PlayerInfoBody, unread1) == 212);
static_assert(offsetof(PlayerInfoBody, status) == 216);
static_assert(offsetof(PlayerInfoBody, unread2) == 218);
static_assert(offsetof(PlayerInfoBody, seatno) == 220);
static_assert(offsetof(PlayerInfoBody, watchno) == 222);
static_assert(offsetof(PlayerInfoBody, unread3) == 224);
static_assert(offsetof(PlayerInfoBody, unread5) == 232);
static_assert(offsetof(PlayerInfoBody, unused3) == 236);
