// The users the server knows: one person record per user id, with the names the lobby gives the
// client and the scores and counts the server keeps up to date in memory. Read from a key = value
// file with one [uid] section per user; the lobby stand-in reads the same file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "net/wire/PlayerInfoBody.h"
#include "tools/tableserver/IniDocument.h"

namespace tableserver {

struct Person {
    std::uint32_t id = 0;
    // GBK, at most 33 bytes each.
    std::string username;
    std::string nickname;
    short sex = 0;
    short headpic = 0;
    short member = 0;
    short level = 0;
    std::int32_t wealth = 0;
    std::int32_t money = 0;
    std::int32_t score = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t draws = 0;
    // The avatar show's file, relative to the avatar folder; GBK.
    std::string avatar;
    // Counted by the server.
    std::int32_t connections = 0;
    std::int32_t breaks = 0;
    std::int32_t gamesStarted = 0;
    std::int32_t forcedExits = 0;

    void Win();
    void Lose();
    void Draw();
    // The person record of the table messages; status 4 seated, 5 watching; watch -1 for a player.
    PlayerInfoBody ToPlayerInfo(short status, short seat, short watch) const;
};

class Roster {
public:
    // Throws IniError on an unreadable file, a bad uid, an unknown key, a bad number, a name that
    // is not UTF-8 text fitting 33 GBK bytes, or an avatar name that could leave the avatar folder.
    static Roster Read(const std::string& path);
    static Roster Parse(const std::string& text, const std::string& name);

    Person* Find(std::uint32_t id);
    // A user missing from the file: known from now on by the name "u<id>".
    Person& AddUnknown(std::uint32_t id);

private:
    static Roster FromDocument(const IniDocument& document, const std::string& name);

    std::map<std::uint32_t, Person> m_persons;
};

}  // namespace tableserver
