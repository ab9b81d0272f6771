/*
 * Compares two descriptions of one record: the table by which the lobby fills it, and the PERSON
 * structure as the compiler lays it out here. The lobby writes by offset, so a field that differs
 * in place or size would be read wrongly by the client.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "app/Person.h"
#include "tools/lobby/PersonLayout.h"

namespace {

struct ClientField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};

#define FIELD(f)                                   \
    ClientField {                                  \
#f, offsetof(PERSON, f), sizeof(PERSON::f) \
    }

// The order counts, as the test compares entry by entry with PersonLayout::kFields. A field added
// to PERSON goes into both tables at the same position.
const ClientField kClient[] = {
    FIELD(id),          FIELD(username),      FIELD(nickname),      FIELD(sex),
    FIELD(priority),    FIELD(forbidtype),    FIELD(headpicid),     FIELD(ismember),
    FIELD(level),       FIELD(wealth),        FIELD(money),         FIELD(groupid),
    FIELD(ip),          FIELD(proxyip),       FIELD(networkspeed),  FIELD(link_num),
    FIELD(break_num),   FIELD(startgame_num), FIELD(forceexit_num), FIELD(is_permit_watch),
    FIELD(gamescore),   FIELD(winnum),        FIELD(losenum),       FIELD(equalnum),
    FIELD(score_level), FIELD(teamid),        FIELD(status),        FIELD(deskno),
    FIELD(seatno),      FIELD(watchno),       FIELD(m_sSRemark),    FIELD(m_sDRemark),
    FIELD(m_sCRemark),  FIELD(school_name),   FIELD(level_name),    FIELD(ismyfriend),
    FIELD(ismydislike),
};

#undef FIELD

}  // namespace

// The lobby fills the record by its own table: every field of the client's record, at the same place.
TEST(PersonLayoutTest, TheLobbysFieldsAreTheClientsRecord) {
    EXPECT_EQ(PersonLayout::kSize, sizeof(PERSON));
    // Stops the test on a difference, because the loop below indexes both tables by the length of
    // this one.
    ASSERT_EQ(std::size(PersonLayout::kFields), std::size(kClient));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < std::size(kClient); ++i) {
        const PersonLayout::Field& lobby = PersonLayout::kFields[i];
        EXPECT_STREQ(lobby.name, kClient[i].name);
        EXPECT_EQ(lobby.offset, kClient[i].offset) << lobby.name;
        EXPECT_EQ(lobby.size, kClient[i].size) << lobby.name;
        EXPECT_TRUE(seen.insert(lobby.name).second) << lobby.name;
    }
}
