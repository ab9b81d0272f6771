/*
 * Keeps the people at a game table in two maps, the seated by seat number and the watchers by the
 * low 16 bits of their id, over records that one list owns. Lookups by id, name or order scan both
 * maps, while a lookup by seat reads the seat map alone. FillPlayer clears a record's play order,
 * so AssignPlayOrder has to run after the seats are filled and SetStartSeat has been called. Turn
 * and neighbour steps wrap at CSingletonGameParas::m_nSeatNum; a count of 0 means no wrapping.
 */
#include "table/PlayerManager.h"

#include <cstring>
#include <string_view>

#include "model/SingletonGameParas.h"
#include "net/wire/PlayerInfoBody.h"

CPlayerManager* CPlayerManager::GetInstance() {
    if (s_pInstance == nullptr) {
        s_pInstance = new CPlayerManager;
    }
    return s_pInstance;
}

// Frees all the records too, so pointers handed out earlier dangle. With s_pInstance cleared, the
// next GetInstance builds an empty manager.
void CPlayerManager::DestroyInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

template <typename Match>
PlayerInfo* CPlayerManager::FindFirst(Match match) const {
    for (const auto* map : {&m_mapSeatPlayers, &m_mapOtherPlayers}) {
        for (const auto& [key, pPlayer] : *map) {
            // Records are dereferenced unchecked, so neither map may hold null; InsertPlayer drops
            // a null record.
            if (match(*pPlayer)) {
                return pPlayer;
            }
        }
    }
    return nullptr;
}

void CPlayerManager::SetMeByName(const char* name) {
    if (name == nullptr) {
        return;
    }
    const std::string_view wanted(name);
    const PlayerInfo* pPlayer = FindFirst([&](const PlayerInfo& player) {
        // strnlen stops at the end of the array, so a name that fills username without a
        // terminator is still read within bounds.
        return std::string_view(player.username, strnlen(player.username, sizeof(player.username))) == wanted;
    });
    if (pPlayer != nullptr) {
        m_nMyId = pPlayer->id;
    }
}

short CPlayerManager::GetMySeat() const {
    const PlayerInfo* pMe = GetMe();
    return pMe != nullptr ? pMe->seatno : -1;
}

short CPlayerManager::GetMyOrder() const {
    for (const auto& [seat, pPlayer] : m_mapSeatPlayers) {
        if (pPlayer->id == m_nMyId) {
            return pPlayer->playorder;
        }
    }
    // A watcher's own playorder is not read: the order comes from whoever sits in the watched
    // seat, -1 when that seat is empty.
    for (const auto& [key, pPlayer] : m_mapOtherPlayers) {
        if (pPlayer->id == m_nMyId) {
            return GetOrderOfSeat(pPlayer->seatno);
        }
    }
    return -1;
}

PlayerInfo* CPlayerManager::GetPlayerById(std::uint32_t id) const {
    return FindFirst([id](const PlayerInfo& player) { return player.id == id; });
}

PlayerInfo* CPlayerManager::GetPlayerBySeat(short seat) const {
    const auto found = m_mapSeatPlayers.find(seat);
    return found != m_mapSeatPlayers.end() ? found->second : nullptr;
}

PlayerInfo* CPlayerManager::GetPlayerByOrder(short order) const {
    return FindFirst([order](const PlayerInfo& player) { return player.playorder == order; });
}

short CPlayerManager::GetOrderOfSeat(short seat) const {
    const PlayerInfo* pPlayer = GetPlayerBySeat(seat);
    return pPlayer != nullptr ? pPlayer->playorder : -1;
}

bool CPlayerManager::SetPlayerOrder(std::uint32_t id, short order) {
    PlayerInfo* pPlayer = GetPlayerById(id);
    if (pPlayer == nullptr) {
        return false;
    }
    pPlayer->playorder = order;
    return true;
}

void CPlayerManager::NumberSeat(short seat, short order) {
    for (const auto& [key, pWatcher] : m_mapOtherPlayers) {
        if (pWatcher->seatno == seat) {
            pWatcher->playorder = order;
        }
    }
    // at() throws for an empty seat, so AssignPlayOrder checks IsSeatOccupied before each call.
    m_mapSeatPlayers.at(seat)->playorder = order;
}

// With 4 seats all taken, start seat 2 and first 1, the seats 2, 3, 0, 1 get 1, 2, 3, 4. An empty
// seat ends the walk, and the seats after it keep the order they had.
void CPlayerManager::AssignPlayOrder(short first) {
    if (m_nStartSeat == -1 || first == -1 || !IsSeatOccupied(m_nStartSeat)) {
        return;
    }
    NumberSeat(m_nStartSeat, first);
    short seat = m_nStartSeat;
    // The bound on the number ends the walk when the seats never lead back to the start seat.
    int n = first;
    for (;;) {
        seat = GetNextSeat(seat, true);
        if (seat == m_nStartSeat || n > CSingletonGameParas::m_nSeatNum) {
            return;
        }
        ++n;
        if (!IsSeatOccupied(seat)) {
            return;
        }
        NumberSeat(seat, static_cast<short>(n));
    }
}

void CPlayerManager::AdvanceTurn(bool forward) {
    const int seats = CSingletonGameParas::m_nSeatNum;
    // Moves before it looks, so a lone player gets the turn back after a full circle. With 4
    // seats, forward from 3 gives 4 % 4 = 0 and backward from 0 gives (-1 + 4) % 4 = 3. The step
    // limit ends the search when nobody is seated.
    for (int step = 1;; ++step) {
        m_nTurnSeat = static_cast<short>(m_nTurnSeat + (forward ? 1 : -1));
        if (seats == 0) {
            return;
        }
        m_nTurnSeat = static_cast<short>(forward ? m_nTurnSeat % seats : (m_nTurnSeat + seats) % seats);
        if (IsSeatOccupied(m_nTurnSeat) || step >= seats) {
            return;
        }
    }
}

short CPlayerManager::GetNextSeat(short seat, bool forward) const {
    if (seat < 0) {
        return -1;
    }
    const int seats = CSingletonGameParas::m_nSeatNum;
    if (forward) {
        return static_cast<short>(seats == 0 ? seat + 1 : (seat + 1) % seats);
    }
    return static_cast<short>(seats == 0 ? seat - 1 : (seats + seat - 1) % seats);
}

PlayerInfo* CPlayerManager::Adopt(std::unique_ptr<PlayerInfo> pPlayer) {
    return m_records.emplace_back(std::move(pPlayer)).get();
}

void CPlayerManager::InsertPlayer(std::unique_ptr<PlayerInfo> pPlayer, bool seated) {
    if (pPlayer == nullptr) {
        return;
    }
    // pPlayer is empty after the move, so the map keys are read through pStored.
    PlayerInfo* pStored = Adopt(std::move(pPlayer));
    if (seated) {
        m_mapSeatPlayers[pStored->seatno] = pStored;
    } else {
        m_mapOtherPlayers[WatcherKey(pStored->id)] = pStored;
    }
}

void CPlayerManager::AddOrUpdatePlayer(const PlayerInfoBody& body) {
    const bool seated = body.status == PERSONSTATUS_SEATED;
    auto& map = seated ? m_mapSeatPlayers : m_mapOtherPlayers;
    const short key = seated ? body.seatno : WatcherKey(static_cast<std::uint32_t>(body.id));
    const auto found = map.find(key);
    if (found != map.end()) {
        // Refilling in place keeps the record's address, so pointers already held show the new
        // data.
        FillPlayer(*found->second, body);
        return;
    }
    auto pPlayer = std::make_unique<PlayerInfo>();
    FillPlayer(*pPlayer, body);
    map.emplace(key, Adopt(std::move(pPlayer)));
}

void CPlayerManager::FillPlayer(PlayerInfo& player, const PlayerInfoBody& body) {
    player.FillFromPlayerInfoBody(body);
    player.playorder = -1;
}

bool CPlayerManager::RemoveWatcher(std::uint32_t id) {
    for (auto it = m_mapOtherPlayers.begin(); it != m_mapOtherPlayers.end(); ++it) {
        // Compares the whole id, since ids such as 1 and 65537 share the key 1.
        if (it->second->id == id) {
            m_mapOtherPlayers.erase(it);
            return true;
        }
    }
    return false;
}
