/*
 * Stores one sealed game per unordered pair of users, since Key puts the smaller id first: Find(9,
 * 4) and Find(4, 9) reach the same entry.
 */
#include "tools/tableserver/SealedGames.h"

namespace tableserver {

void SealedGames::Keep(const SealedGame& sealed) {
    m_games.insert_or_assign(Key(sealed.users[0], sealed.users[1]), sealed);
}

const SealedGame* SealedGames::Find(std::uint32_t a, std::uint32_t b) const {
    const auto found = m_games.find(Key(a, b));
    return found != m_games.end() ? &found->second : nullptr;
}

void SealedGames::Remove(std::uint32_t a, std::uint32_t b) {
    m_games.erase(Key(a, b));
}

}  // namespace tableserver
