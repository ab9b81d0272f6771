// Games two players agreed to seal, kept in memory until the same two resume them. One per pair of
// users, whichever tables they meet at.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "tools/tableserver/GameRecord.h"

namespace tableserver {

struct SealedGame {
    GameRecord game;
    // The users by the seats they held.
    std::array<std::uint32_t, 2> users{};
    std::int32_t sealTime = 0;
};

class SealedGames {
public:
    // A later seal of the same pair replaces the earlier one.
    void Keep(const SealedGame& sealed);
    const SealedGame* Find(std::uint32_t a, std::uint32_t b) const;
    void Remove(std::uint32_t a, std::uint32_t b);

private:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    static Pair Key(std::uint32_t a, std::uint32_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

    std::map<Pair, SealedGame> m_games;
};

}  // namespace tableserver
