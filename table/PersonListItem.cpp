#include "table/PersonListItem.h"

#include <cstring>
#include <string_view>

#include "app/Person.h"
#include "net/wire/PlayerInfoBody.h"
#include "platform/base/Gbk.h"

namespace {

// The source is read up to its field's end when its terminator is missing; the rest of the
// destination is cleared so that no earlier, longer text shows behind the terminator.
template <std::size_t To, std::size_t From>
void CopyText(char (&to)[To], const char (&from)[From]) {
    const std::string_view text(from, strnlen(from, From));
    const std::size_t length = Gbk::CutLength(text, To - 1);
    std::memcpy(to, text.data(), length);
    std::memset(to + length, 0, To - length);
}

// The fields both sources carry, under the same names; the lobby's group id is 16 bits wide and
// widens with its sign.
template <typename Source>
void CopySharedFields(PersonListItem& item, const Source& source) {
    item.id = static_cast<std::uint32_t>(source.id);
    CopyText(item.username, source.username);
    CopyText(item.nickname, source.nickname);
    item.sex = source.sex;
    item.headpicid = source.headpicid;
    item.ismember = source.ismember;
    item.level = source.level;
    item.priority = source.priority;
    item.forbidtype = static_cast<unsigned short>(source.forbidtype);
    item.wealth = source.wealth;
    item.money = source.money;
    item.groupid = source.groupid;
    item.ip = source.ip;
    item.proxyip = source.proxyip;
    item.networkspeed = source.networkspeed;
    item.link_num = source.link_num;
    item.break_num = source.break_num;
    item.startgame_num = source.startgame_num;
    item.forceexit_num = source.forceexit_num;
    item.is_permit_watch = source.is_permit_watch;
    item.gamescore = source.gamescore;
    item.winnum = source.winnum;
    item.losenum = source.losenum;
    item.equalnum = source.equalnum;
    item.score_level = source.score_level;
    item.status = source.status;
    item.seatno = source.seatno;
    item.watchno = source.watchno;
}

}  // namespace

void PersonListItem::FillFromPerson(const PERSON& person) {
    CopySharedFields(*this, person);
    teamid = person.teamid;
    deskno = person.deskno;
    CopyText(m_sSRemark, person.m_sSRemark);
    CopyText(m_sDRemark, person.m_sDRemark);
    CopyText(m_sCRemark, person.m_sCRemark);
    CopyText(school_name, person.school_name);
    CopyText(level_name, person.level_name);
    ismyfriend = person.ismyfriend;
    ismydislike = person.ismydislike;
}

void PersonListItem::FillFromPlayerInfoBody(const PlayerInfoBody& body) {
    CopySharedFields(*this, body);
    extra_num = body.extra_num;
    ismyfriend = 0;
    ismydislike = 0;
}
