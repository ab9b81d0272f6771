/*
 * Turns the sections of an ini document into person records keyed by user id, and converts a
 * record into the form the table messages carry. Read and Parse both end in FromDocument, which
 * hands the keys of a section one by one to SetValue; that picks a text check or a number parse
 * and throws IniError naming file, section and key. Names are converted to GBK here once, so code
 * that fills message fields can copy the bytes as they are. After loading, the counts change in
 * memory through Win, Lose and Draw and through the table.
 */
#include "tools/tableserver/Roster.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "net/wire/AvatarRecord.h"
#include "platform/base/Gbk.h"

namespace tableserver {

namespace {

// The name fields hold their text with a terminator.
constexpr std::size_t kNameBytes = sizeof(PlayerInfoBody::username) - 1;
constexpr std::size_t kAvatarBytes = sizeof(AvatarRecord::m_szFileName) - 1;

// Takes the text as a number only if from_chars reads it to the last character and the value fits
// the type. For a short, 12x stops at the x, 40000 is out of range, and an empty text, a leading
// space or a plus sign is refused as well.
template <typename Number>
Number ParseNumber(const std::string& where, const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw IniError(where + ": '" + text + "' is not a number from " +
                       std::to_string(std::numeric_limits<Number>::min()) + " to " +
                       std::to_string(std::numeric_limits<Number>::max()));
    }
    return value;
}

// UTF-8 from the file to GBK, refused when some character has no GBK form.
std::string ToGbk(const std::string& where, const std::string& utf8) {
    std::string gbk = Gbk::FromUtf8(utf8);
    // A character that GBK lacks does not survive the way there and back, so comparing with the
    // input finds it without FromUtf8 having to report it.
    if (Gbk::ToUtf8(gbk) != utf8) {
        throw IniError(where + ": not UTF-8 text that GBK can hold");
    }
    return gbk;
}

std::string Name(const std::string& where, const std::string& utf8) {
    std::string gbk = ToGbk(where, utf8);
    if (gbk.empty() || gbk.size() > kNameBytes) {
        throw IniError(where + ": must have 1 to " + std::to_string(kNameBytes) + " GBK bytes");
    }
    return gbk;
}

// The client resolves it inside its avatar folder; a name that could climb out is refused here too.
std::string AvatarName(const std::string& where, const std::string& utf8) {
    std::string gbk = ToGbk(where, utf8);
    // Two dots are refused anywhere in the name, so a..b.swf fails too. An empty name passes and
    // later means that the person has no avatar record.
    if (gbk.size() > kAvatarBytes || gbk.find_first_of("\\/:") != std::string::npos ||
        gbk.find("..") != std::string::npos) {
        throw IniError(where + ": must be a plain file name of at most " + std::to_string(kAvatarBytes) +
                       " bytes");
    }
    return gbk;
}

void SetValue(Person& person, const std::string& where, const std::string& key, const std::string& value) {
    static const std::map<std::string, short Person::*> shorts = {{"sex", &Person::sex},
                                                                  {"headpic", &Person::headpic},
                                                                  {"member", &Person::member},
                                                                  {"level", &Person::level}};
    static const std::map<std::string, std::int32_t Person::*> longs = {
        {"wealth", &Person::wealth}, {"money", &Person::money},   {"score", &Person::score},
        {"wins", &Person::wins},     {"losses", &Person::losses}, {"draws", &Person::draws}};
    if (key == "username") {
        person.username = Name(where, value);
    } else if (key == "nickname") {
        person.nickname = Name(where, value);
    } else if (key == "avatar") {
        person.avatar = AvatarName(where, value);
    } else if (const auto s = shorts.find(key); s != shorts.end()) {
        person.*(s->second) = ParseNumber<short>(where, value);
    } else if (const auto l = longs.find(key); l != longs.end()) {
        person.*(l->second) = ParseNumber<std::int32_t>(where, value);
    } else {
        throw IniError(where + ": unknown key");
    }
}

// Cuts the text at N - 1 bytes and writes no terminator itself; the bytes behind the text keep
// what the record held before.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

void Person::Win() {
    ++score;
    ++wins;
}

void Person::Lose() {
    --score;
    ++losses;
}

void Person::Draw() {
    ++draws;
}

PlayerInfoBody Person::ToPlayerInfo(short status, short seat, short watch) const {
    PlayerInfoBody body;
    body.id = static_cast<std::int32_t>(id);
    CopyText(body.username, username);
    CopyText(body.nickname, nickname);
    body.sex = sex;
    body.headpicid = headpic;
    body.ismember = member;
    body.level = level;
    body.wealth = wealth;
    body.money = money;
    body.link_num = connections;
    body.break_num = breaks;
    body.startgame_num = gamesStarted;
    body.forceexit_num = forcedExits;
    body.gamescore = score;
    body.winnum = wins;
    body.losenum = losses;
    body.equalnum = draws;
    body.status = status;
    body.seatno = seat;
    body.watchno = watch;
    return body;
}

Roster Roster::Read(const std::string& path) {
    return FromDocument(IniDocument::Read(path), path);
}

Roster Roster::Parse(const std::string& text, const std::string& name) {
    return FromDocument(IniDocument::Parse(text, name), name);
}

Roster Roster::FromDocument(const IniDocument& document, const std::string& name) {
    Roster roster;
    for (const IniDocument::Section& section : document.GetSections()) {
        const std::string where = name + ": [" + section.name + "]";
        const auto id = ParseNumber<std::uint32_t>(where, section.name);
        // emplace leaves an existing entry alone and returns false, which catches ids that repeat
        // under another spelling: [7] and [007] both parse to 7.
        if (id == 0 || !roster.m_persons.emplace(id, Person{}).second) {
            throw IniError(where + ": a user id must be above 0 and appear once");
        }
        Person& person = roster.m_persons[id];
        person.id = id;
        for (const auto& [key, value] : section.values) {
            SetValue(person, where + " " + key, key, value);
        }
        if (person.username.empty()) {
            throw IniError(where + ": has no username");
        }
        // Filled in after the loop, when all keys of the section are known, so the order of
        // username and nickname in the file does not matter.
        if (person.nickname.empty()) {
            person.nickname = person.username;
        }
    }
    return roster;
}

Person* Roster::Find(std::uint32_t id) {
    const auto found = m_persons.find(id);
    return found != m_persons.end() ? &found->second : nullptr;
}

// Meant for an id that Find does not know: on a known one it would overwrite the names. The
// longest id has ten digits, so the made-up name is at most 11 bytes and fits the field.
Person& Roster::AddUnknown(std::uint32_t id) {
    Person& person = m_persons[id];
    person.id = id;
    person.username = "u" + std::to_string(id);
    person.nickname = person.username;
    return person;
}

}  // namespace tableserver
