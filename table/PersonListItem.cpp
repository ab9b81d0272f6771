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

}  // namespace

void PersonListItem::FillFromPerson(const PERSON& person) {
    id = person.id;
    CopyText(username, person.username);
    CopyText(nickname, person.nickname);
    sex = person.sex;
    headpicid = person.headpicid;
    ismember = person.ismember;
    level = person.level;
    priority = person.priority;
    forbidtype = person.forbidtype;
    wealth = person.wealth;
    money = person.money;
    groupid = person.groupid;
    ip = person.ip;
    proxyip = person.proxyip;
    networkspeed = person.networkspeed;
    link_num = person.link_num;
    break_num = person.break_num;
    startgame_num = person.startgame_num;
    forceexit_num = person.forceexit_num;
    is_permit_watch = person.is_permit_watch;
    gamescore = person.gamescore;
    winnum = person.winnum;
    losenum = person.losenum;
    equalnum = person.equalnum;
    score_level = person.score_level;
    teamid = person.teamid;
    status = person.status;
    deskno = person.deskno;
    seatno = person.seatno;
    watchno = person.watchno;
    CopyText(m_sSRemark, person.m_sSRemark);
    CopyText(m_sDRemark, person.m_sDRemark);
    CopyText(m_sCRemark, person.m_sCRemark);
    CopyText(school_name, person.school_name);
    CopyText(level_name, person.level_name);
    ismyfriend = person.ismyfriend;
    ismydislike = person.ismydislike;
}

void PersonListItem::FillFromPlayerInfoBody(const PlayerInfoBody& body) {
    id = static_cast<std::uint32_t>(body.id);
    CopyText(username, body.username);
    CopyText(nickname, body.nickname);
    sex = body.sex;
    headpicid = body.headpicid;
    ismember = body.ismember;
    level = body.level;
    priority = body.priority;
    forbidtype = static_cast<unsigned short>(body.forbidtype);
    wealth = body.wealth;
    money = body.money;
    groupid = body.groupid;
    ip = body.ip;
    proxyip = body.proxyip;
    networkspeed = body.networkspeed;
    link_num = body.link_num;
    break_num = body.break_num;
    startgame_num = body.startgame_num;
    forceexit_num = body.forceexit_num;
    extra_num = body.extra_num;
    is_permit_watch = body.is_permit_watch;
    gamescore = body.gamescore;
    winnum = body.winnum;
    losenum = body.losenum;
    equalnum = body.equalnum;
    score_level = body.score_level;
    status = body.status;
    seatno = body.seatno;
    watchno = body.watchno;
    ismyfriend = 0;
    ismydislike = 0;
}
