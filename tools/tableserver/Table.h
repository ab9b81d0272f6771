// One desk: two seats, the watchers, the phase of the game and the game itself. It relays what its
// members send as the clients expect it, referees only phase, turn and results, and sends every
// message to its members in one order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/wire/ActionRecord.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/FramedReader.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "tools/tableserver/GameRecord.h"
#include "tools/tableserver/SealedGames.h"
#include "tools/tableserver/Sealing.h"
#include "tools/tableserver/ServerConfig.h"
#include "tools/tableserver/ServerLog.h"

namespace tableserver {

class Connection;
class Roster;
struct Person;

class Table {
public:
    // The person list a client takes holds 127 records: two seats and the watchers.
    static constexpr std::size_t kMaxWatchers = 125;

    enum class Phase {
        // A seat is empty.
        Waiting,
        // The new round is announced; the players' boards declare ready.
        Ready,
        // Both are ready; the players press start.
        Starting,
        Playing
    };

    // actionFailure: while set, every magic action is refused with this code.
    Table(short desk, const ServerConfig& config, Roster& roster, ServerLog& log, SealedGames& sealed,
          const std::optional<std::int32_t>& actionFailure);

    bool IsEmpty() const;

    // Why this login cannot join the table, or nothing.
    std::optional<std::string> Refusal(const LoginBody& login) const;
    // Seats the player or adds the watcher, sends the login replies and tells the others.
    void Join(Connection& conn, const LoginBody& login);
    // A message of a member; what it was dropped for, or nothing when it was acted on.
    std::optional<DropReason> Receive(Connection& conn, const FramedMessage& message);
    // A member gone without a word; the connection stays with the server. A player's seat and game
    // wait for its return until the grace period ends.
    void Lose(Connection& conn);
    // A member's connection gives way to a new login of its user. A player logging in to its own
    // seat again is no disconnect: the others hear only of its return. Anything else loses the member.
    void Replace(Connection& old, const LoginBody& login);
    // Ends the grace periods that are over.
    void CheckDeadlines(std::uint64_t now);
    std::optional<std::uint64_t> NextDeadline() const;

    // Asks the other player of a running game to seal it; leave 1 ends the sitting as well. Why it
    // cannot, or nothing.
    std::optional<std::string> Seal(short seat, short leave);
    // Offers the players between games to resume their sealed game, in the name of the seat.
    std::optional<std::string> OfferResume(short seat);

    // What the control channel's state shows of the table: phase, seats, watchers, the running or
    // last game (its moves, turn, seconds used by seat and on the move in progress) and its result.
    nlohmann::json State() const;

private:
    enum class Request { TakeBack, Draw, Swap, Time, Quit, Count };
    using Result = std::optional<DropReason>;
    template <typename Body>
    using Handler = Result (Table::*)(Connection&, const Body&, const FramedMessage&);

    template <typename Body>
    Result Dispatch(Connection& conn, const FramedMessage& message, Handler<Body> handler);

    Result OnReady(Connection& conn, const ReadyBody& body, const FramedMessage& message);
    Result OnStart(Connection& conn, const StartBody& body, const FramedMessage& message);
    // A ready or a start of the sender's seat, once each in its phase, relayed to everybody.
    Result Declare(Connection& conn, short seat, Phase phase, std::array<bool, 2>& marks,
                   const FramedMessage& message);
    Result OnMove(Connection& conn, const MoveRecord& move, const FramedMessage& message);
    Result OnTakeBackRequest(Connection& conn, const TakeBackRequestBody& body, const FramedMessage& message);
    Result OnTakeBackAnswer(Connection& conn, const TakeBackAnswerBody& body, const FramedMessage& message);
    Result OnDrawRequest(Connection& conn, const DrawRequestBody& body, const FramedMessage& message);
    Result OnDrawAnswer(Connection& conn, const DrawAnswerBody& body, const FramedMessage& message);
    Result OnSwapRequest(Connection& conn, const SwapRequestBody& body, const FramedMessage& message);
    Result OnSwapAnswer(Connection& conn, const SwapAnswerBody& body, const FramedMessage& message);
    Result OnTimeProposal(Connection& conn, const TimeProposalBody& body, const FramedMessage& message);
    Result OnTimeAnswer(Connection& conn, const TimeAnswerBody& body, const FramedMessage& message);
    Result OnGameResult(Connection& conn, const GameResultBody& body, const FramedMessage& message);
    Result OnTimeOver(Connection& conn, const TimeOverBody& body, const FramedMessage& message);
    Result OnChat(Connection& conn, const ChatBody& chat, const FramedMessage& message);
    // A player's quit in either form, or a watcher's leave.
    template <typename Body>
    Result OnLeave(Connection& conn, const Body& body, const FramedMessage& message);
    Result OnQuitRequest(Connection& conn, const QuitRequestBody& body, const FramedMessage& message);
    Result OnQuitAnswer(Connection& conn, const QuitAnswerBody& body, const FramedMessage& message);
    Result OnMagicAction(Connection& conn, const ActionRecord& action, const FramedMessage& message);
    Result OnSealAnswer(Connection& conn, const SealAnswerBody& body, const FramedMessage& message);
    Result OnResumeAnswer(Connection& conn, const ResumeAnswerBody& body, const FramedMessage& message);

    static bool IsSender(const Connection& conn, std::int32_t nUserId, short seat);
    // The request's kind belongs to the phase, and the message names its sender.
    Result Fits(Request request, bool senderFits) const;
    // A request of the sender's seat, counted so that one answer of the other seat may follow.
    Result Ask(Connection& conn, Request request, bool senderFits);
    // The same, relayed to both players.
    Result AskPlayers(Connection& conn, Request request, short seat, const FramedMessage& message);
    // An answer of the sender's seat to an open request of the other, which it takes.
    Result Answer(Connection& conn, Request request, bool senderFits, bool valueFits = true);
    void ClearRequests();

    void StartGame();
    void EndGame(const GameResultBody& result);
    // A member says goodbye.
    void Leave(Connection& conn);
    void RemoveWatcher(Connection& conn);
    // The player's connection leaves its seat, which stays the user's, with any running game; what
    // waited for both players to be there starts again.
    void Absent(Connection& conn);
    // A player leaves (quit reason 1) or stays away past the grace period (2): a running game is lost
    // and the table cleared.
    void Vacate(short seat, short quitReason, std::int32_t Person::*counter);
    // Every member leaves; their connections close.
    void Clear();
    void FreeSeat(short seat);
    void MaybeNewRound();

    bool IsHeld(short seat) const { return m_seatUsers[seat] != 0; }
    bool BothPresent() const { return m_seats[0] != nullptr && m_seats[1] != nullptr; }
    Person& PersonOf(const Connection& conn) const;
    // The person in the seat, present or away.
    Person& PersonAt(short seat) const;
    PlayerInfoBody InfoOf(const Connection& conn) const;
    std::vector<BYTE> PlayerList() const;
    std::vector<BYTE> AvatarList() const;
    std::vector<Connection*> Members() const;
    void SendAll(short type, const std::vector<BYTE>& body);
    void SendPlayers(short type, const std::vector<BYTE>& body);
    void SendOthers(const Connection& except, short type, const std::vector<BYTE>& body);
    void Log(const std::string& text);

    short m_nDesk;
    const ServerConfig& m_config;
    Roster& m_roster;
    ServerLog& m_log;
    const std::optional<std::int32_t>& m_actionFailure;

    // The connections in the seats; none for an empty seat or one whose player is away.
    std::array<Connection*, 2> m_seats{};
    // The users holding the seats, present or away; 0 for an empty seat.
    std::array<std::uint32_t, 2> m_seatUsers{};
    // When the seat of a player who is away is given up.
    std::array<std::optional<std::uint64_t>, 2> m_graceEnds{};
    std::vector<Connection*> m_watchers;
    // Fixed by the first player at a table without players.
    std::optional<short> m_nSubType;

    Phase m_phase = Phase::Waiting;
    std::array<bool, 2> m_ready{};
    std::array<bool, 2> m_started{};
    // Open requests by kind and asking seat; answer dialogs always answer, by themselves at the latest.
    std::array<std::array<int, 2>, static_cast<std::size_t>(Request::Count)> m_requests{};
    // For the next game: the desk's settings with any agreed time limit, and the first seat.
    TableSettings m_settings;
    short m_nNextFirstSeat = 0;
    GameRecord m_game;
    // The result of the last game, until the next starts.
    std::optional<GameResultBody> m_lastResult;
    Sealing m_sealing;
};

}  // namespace tableserver
