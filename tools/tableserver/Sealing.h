// A table's seal request and resume offer: which one is open and for whom, and whether the pair at
// the table has been offered its sealed game in this sitting. The table checks its phase and sends
// the messages; the sealed games themselves are kept across tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/GameBodies.h"
#include "platform/base/WinTypes.h"
#include "tools/tableserver/GameRecord.h"
#include "tools/tableserver/SealedGames.h"

namespace tableserver {

class Sealing {
public:
    // The users by seat.
    using Users = std::array<std::uint32_t, 2>;

    explicit Sealing(SealedGames& sealed) : m_sealed(sealed) {}

    // Opens the seal request of the seat; leave 1 ends the sitting as well. Why it cannot, or nothing.
    std::optional<std::string> Ask(short seat, short leave);
    const SealRequestBody& GetRequest() const { return *m_request; }
    // Whether an answer of the seat answers the open seal request.
    bool IsAsked(short seat) const;
    // Closes the seal request and gives it.
    SealRequestBody TakeRequest();
    // Keeps the game the pair agreed to seal; it waits for their next sitting.
    void Keep(const GameRecord& game, const Users& users, std::int32_t sealTime);

    // Whether the pair is to be offered its sealed game when a round begins: once a sitting.
    bool IsDue(const Users& users) const;
    // Why the pair cannot be offered its sealed game, or nothing.
    std::optional<std::string> CannotOffer(const Users& users) const;
    // Opens the offer in the seat's name; the request both players get.
    std::vector<BYTE> Offer(short seat, const Users& users);
    bool IsOfferOpen() const { return m_nOfferSeat.has_value(); }
    // Whether an answer of the seat answers the open offer.
    bool IsOffered(short seat) const;
    // Closes the offer. Agreed, the sealed game to play on, taken out of the store; otherwise nothing.
    std::optional<GameRecord> Answer(bool agree, const Users& users);

    // A player went away: what was open lapses.
    void Interrupt();
    // A seat was given up: the next pair sits anew.
    void NewSitting();
    void Clear();

private:
    SealedGames& m_sealed;
    std::optional<SealRequestBody> m_request;
    // The seat in whose name the open resume offer was made.
    std::optional<short> m_nOfferSeat;
    bool m_bOffered = false;
};

}  // namespace tableserver
