// Who is at the table: the players by seat, everybody else (watchers), which of them is the local
// user, the seat the play order is counted from and the seat to move. User-interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "table/PersonListItem.h"

struct PlayerInfoBody;

class CPlayerManager {
public:
    CPlayerManager(const CPlayerManager&) = delete;
    CPlayerManager& operator=(const CPlayerManager&) = delete;

    static CPlayerManager* GetInstance();
    static void DestroyInstance();

    void SetMyId(std::uint32_t id) { m_nMyId = id; }
    // Unchanged when nobody has that user name.
    void SetMeByName(const char* name);
    PlayerInfo* GetMe() const { return GetPlayerById(m_nMyId); }
    // A watcher's seat is the one it watches; -1 when I am not at the table.
    short GetMySeat() const;
    short GetMyOrder() const;

    bool HasPlayer(std::uint32_t id) const { return GetPlayerById(id) != nullptr; }
    PlayerInfo* GetPlayerById(std::uint32_t id) const;
    // Seated players only.
    PlayerInfo* GetPlayerBySeat(short seat) const;
    PlayerInfo* GetPlayerByOrder(short order) const;
    short GetOrderOfSeat(short seat) const;
    bool SetPlayerOrder(std::uint32_t id, short order);
    void AssignPlayOrder(short first);

    short GetStartSeat() const { return m_nStartSeat; }
    void SetStartSeat(short seat) { m_nStartSeat = seat; }
    short GetTurnSeat() const { return m_nTurnSeat; }
    void SetTurnSeat(short seat) { m_nTurnSeat = seat; }
    void AdvanceTurn(bool forward);
    // The neighbouring seat, occupied or not.
    short GetNextSeat(short seat, bool forward) const;
    bool IsSeatOccupied(short seat) const { return m_mapSeatPlayers.contains(seat); }
    bool IsMyTurn() const { return GetMySeat() == m_nTurnSeat; }

    // Seated under its seatno, else under the low 16 bits of its id. A record it replaces in the map
    // stays alive (callers and the person list may still hold it) until the manager goes.
    void InsertPlayer(std::unique_ptr<PlayerInfo> pPlayer, bool seated);
    // From a record in host byte order: refills the record under the person's key, whoever it
    // belonged to, or makes one.
    void AddOrUpdatePlayer(const PlayerInfoBody& body);
    static void FillPlayer(PlayerInfo& player, const PlayerInfoBody& body);
    // Takes the watcher out of the table; its record stays readable until the manager goes, since the
    // person list may still show it. Seated players are never removed.
    bool RemoveWatcher(std::uint32_t id);

    // In ascending seat order.
    const std::map<short, PlayerInfo*>& GetSeatPlayers() const { return m_mapSeatPlayers; }

private:
    CPlayerManager() = default;
    virtual ~CPlayerManager() = default;

    static short WatcherKey(std::uint32_t id) { return static_cast<short>(id & 0xFFFF); }
    // The first record, seated players first, for which match is true.
    template <typename Match>
    PlayerInfo* FindFirst(Match match) const;
    PlayerInfo* Adopt(std::unique_ptr<PlayerInfo> pPlayer);
    // The seated player of an occupied seat and the watchers of that seat get the order.
    void NumberSeat(short seat, short order);

    std::map<short, PlayerInfo*> m_mapSeatPlayers;
    std::map<short, PlayerInfo*> m_mapOtherPlayers;
    // Owns every record the maps hold or once held.
    std::vector<std::unique_ptr<PlayerInfo>> m_records;
    std::uint32_t m_nMyId = 0;
    short m_nStartSeat = -1;
    short m_nTurnSeat = -1;

    static inline CPlayerManager* s_pInstance = nullptr;
};
