// People at a test table, from the lobby (a PERSON through the automation path) or from the server
// (a host-order PlayerInfoBody through the person list's path), and a two-seat table that puts the
// seat count and the player manager back after each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>

#include "app/Person.h"
#include "app/StartGame.h"
#include "model/SingletonGameParas.h"
#include "net/wire/PlayerInfoBody.h"
#include "table/PlayerManager.h"
#include "tests/support/GlobalsGuard.h"

enum class Source { Lobby, Server };

inline std::ostream& operator<<(std::ostream& out, Source source) {
    return out << (source == Source::Lobby ? "lobby" : "server");
}

// A watcher's seat is the seat it watches.
struct Someone {
    std::uint32_t id;
    const char* username;
    short status;
    short seat;
};

// Fills the field up to its end, without a terminator when the name is that long.
template <std::size_t N>
void PutName(char (&field)[N], const char* name) {
    std::memcpy(field, name, std::min(std::strlen(name), N));
}

inline PERSON MakePerson(const Someone& who) {
    PERSON person;
    person.id = who.id;
    PutName(person.username, who.username);
    person.status = who.status;
    person.seatno = who.seat;
    person.watchno = who.status == PERSONSTATUS_SEATED ? -1 : 1;
    return person;
}

inline PlayerInfoBody MakeBody(const Someone& who) {
    PlayerInfoBody body;
    body.id = static_cast<std::int32_t>(who.id);
    PutName(body.username, who.username);
    body.status = who.status;
    body.seatno = who.seat;
    body.watchno = who.status == PERSONSTATUS_SEATED ? -1 : 1;
    return body;
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { CSingletonGameParas::m_nSeatNum = 2; }

    void TearDown() override { CPlayerManager::DestroyInstance(); }

    static CPlayerManager& Manager() { return *CPlayerManager::GetInstance(); }

    // The lobby hands its records over through the automation object.
    static void Add(Source source, const Someone& who) {
        if (source == Source::Lobby) {
            IUnknown* object = CStartGame::CreateObject();
            PERSON person = MakePerson(who);
            static_cast<IStartGame*>(object)->AddPerson(&person);
            object->Release();
        } else {
            Manager().AddOrUpdatePlayer(MakeBody(who));
        }
    }

private:
    CGlobalsGuard m_globals;
};

constexpr short SEATED = PERSONSTATUS_SEATED;
constexpr short WATCHING = PERSONSTATUS_WATCHING;
