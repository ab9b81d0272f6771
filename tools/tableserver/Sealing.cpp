/*
 * Tracks at most one open seal request and one open resume offer for a table, and moves games in
 * and out of the shared store. A request runs from Ask through IsAsked to TakeRequest and, if
 * agreed, Keep; an offer runs from CannotOffer through Offer and IsOffered to Answer. The caller
 * makes the test before the step that follows it, since TakeRequest and Offer dereference what the
 * test found.
 */
#include "tools/tableserver/Sealing.h"

#include <utility>

#include "net/wire/ResumeRequest.h"
#include "tools/tableserver/Connection.h"

namespace tableserver {

namespace {

short Other(short seat) {
    return static_cast<short>(1 - seat);
}

// Users and take-back counts stay in seat order, while m_nPlayOrder and m_nTurnOrder hold
// play-order numbers: with first seat 1, seat 1 gets 0 and seat 0 gets 1. The moves follow the
// head directly, m_nMoveCount telling how many.
std::vector<BYTE> ResumeRequestBody(const SealedGame& sealed, short seat) {
    const GameRecord& game = sealed.game;
    const auto order = [&game](short s) { return static_cast<short>(s == game.GetFirstSeat() ? 0 : 1); };
    ResumeRequestHead head;
    head.m_nSeat = seat;
    head.m_nStartTick = sealed.sealTime;
    head.m_nSeatCount = 2;
    for (short s = 0; s < 2; ++s) {
        head.m_nUserId[s] = static_cast<std::int32_t>(sealed.users[s]);
        head.m_nPlayOrder[s] = order(s);
        head.m_nTakeBackCount[s] = game.GetTakeBackCount(s);
    }
    // The boards take this as the first play-order number, not as a seat.
    head.m_nFirstSeat = 0;
    head.m_nStartOrder = 0;
    head.m_nTurnOrder = order(game.GetTurn());
    head.m_nTotalTime = game.GetSettings().totalTime;
    head.m_nExtraTime = game.GetSettings().extraTime;
    head.m_nCountdown = game.GetSettings().countdown;
    head.m_nMinMoves = game.GetSettings().minMoves;
    head.m_nMoveCount = static_cast<short>(game.GetMoves().size());
    std::vector<BYTE> body = RecordBytes(head);
    const std::vector<BYTE> moves = game.MoveBlock();
    body.insert(body.end(), moves.begin(), moves.end());
    return body;
}

}  // namespace

std::optional<std::string> Sealing::Ask(short seat, short leave) {
    if (m_request) {
        return "a seal request is open";
    }
    m_request = SealRequestBody{seat, 0, leave};
    return std::nullopt;
}

bool Sealing::IsAsked(short seat) const {
    return m_request && seat == Other(m_request->m_nSeat);
}

SealRequestBody Sealing::TakeRequest() {
    return *std::exchange(m_request, std::nullopt);
}

void Sealing::Keep(const GameRecord& game, const Users& users, std::int32_t sealTime) {
    SealedGame sealed;
    sealed.game = game;
    sealed.users = users;
    sealed.sealTime = sealTime;
    m_sealed.Keep(sealed);
    // Sealed in this sitting, it waits for the next one.
    m_bOffered = true;
}

bool Sealing::IsDue(const Users& users) const {
    return !m_bOffered && m_sealed.Find(users[0], users[1]) != nullptr;
}

std::optional<std::string> Sealing::CannotOffer(const Users& users) const {
    if (m_nOfferSeat) {
        return "a resume offer is open";
    }
    const SealedGame* sealed = m_sealed.Find(users[0], users[1]);
    if (sealed == nullptr) {
        return "the players have no sealed game";
    }
    // The record holds seats; in other seats the boards would restore it the wrong way round.
    if (sealed->users != users) {
        return "the players sit in other seats than when they sealed";
    }
    return std::nullopt;
}

std::vector<BYTE> Sealing::Offer(short seat, const Users& users) {
    m_bOffered = true;
    m_nOfferSeat = seat;
    return ResumeRequestBody(*m_sealed.Find(users[0], users[1]), seat);
}

bool Sealing::IsOffered(short seat) const {
    return m_nOfferSeat && seat == Other(*m_nOfferSeat);
}

// Closes the offer whatever the answer is. A refusal leaves the sealed game in the store for a
// later sitting.
std::optional<GameRecord> Sealing::Answer(bool agree, const Users& users) {
    m_nOfferSeat.reset();
    const SealedGame* sealed = m_sealed.Find(users[0], users[1]);
    if (!agree || sealed == nullptr) {
        return std::nullopt;
    }
    // Copied out before Remove, which destroys the entry that sealed points to.
    GameRecord game = sealed->game;
    m_sealed.Remove(users[0], users[1]);
    return game;
}

// Leaves m_bOffered as it is, so a player who drops out and returns to the seat is not offered the
// game a second time by IsDue.
void Sealing::Interrupt() {
    m_request.reset();
    m_nOfferSeat.reset();
}

void Sealing::NewSitting() {
    m_bOffered = false;
    m_nOfferSeat.reset();
}

void Sealing::Clear() {
    Interrupt();
    m_bOffered = false;
}

}  // namespace tableserver
