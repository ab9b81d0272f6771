/*
 * Runs one table: two seats, watchers and the game between the players, driven by logins, client
 * messages, lost connections and a clock. Join adds a member and Receive routes its messages to a
 * handler, which returns a drop reason or nothing. The phase goes Waiting, Ready, Starting,
 * Playing and back to Waiting; MaybeNewRound opens a round once both players are present and
 * EndGame closes it. m_seatUsers holds a seat by user id, while m_seats has its connection, null
 * while the player is away. Vacate ends that hold after a leave or when the grace time runs out.
 */
#include "tools/tableserver/Table.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "net/wire/AvatarRecord.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/Clock.h"
#include "platform/base/Gbk.h"
#include "tools/tableserver/Connection.h"
#include "tools/tableserver/Recovery.h"
#include "tools/tableserver/Roster.h"

namespace tableserver {

namespace {

constexpr short kStatusSeated = 4;
constexpr short kStatusWatching = 5;
// Reasons of a result the server makes.
constexpr short kReasonMostMoves = 6;
constexpr short kReasonTimeOver = 7;
constexpr short kReasonResigned = 8;
// Reasons of a player's quit as the others receive it.
constexpr short kQuitForced = 1;
constexpr short kQuitLost = 2;
constexpr short kQuitDissolved = 6;

// Valid for seats 0 and 1; a seat of -1 would give 2, outside the arrays that are indexed with it.
short Other(short seat) {
    return static_cast<short>(1 - seat);
}

// Messages only a player's client sends; a watcher's are ignored.
bool IsPlayersType(short type) {
    switch (type) {
        case MSG_READY:
        case MSG_START:
        case MSG_MOVE:
        case MSG_TAKEBACK_REQUEST:
        case MSG_TAKEBACK_ANSWER:
        case MSG_DRAW_REQUEST:
        case MSG_DRAW_ANSWER:
        case MSG_SWAP_REQUEST:
        case MSG_SWAP_ANSWER:
        case MSG_TIME_PROPOSAL:
        case MSG_TIME_ANSWER:
        case MSG_GAME_RESULT:
        case MSG_TIME_OVER:
        case MSG_QUIT_REQUEST:
        case MSG_QUIT_ANSWER:
        case MSG_RESUME_ANSWER:
        case MSG_SEAL_ANSWER:
            return true;
        default:
            return false;
    }
}

}  // namespace

// m_settings is the table's own copy of its desk's configuration: OnTimeAnswer changes it for the
// pair at the table, and FreeSeat and Clear copy the configured values back.
Table::Table(short desk, const ServerConfig& config, Roster& roster, ServerLog& log, SealedGames& sealed,
             const std::optional<std::int32_t>& actionFailure)
    : m_nDesk(desk),
      m_config(config),
      m_roster(roster),
      m_log(log),
      m_actionFailure(actionFailure),
      m_settings(config.ForDesk(desk)),
      m_sealing(sealed) {}

// A seat kept for a player who is away counts as held, so the table is not empty while a grace
// period runs.
bool Table::IsEmpty() const {
    return !IsHeld(0) && !IsHeld(1) && m_watchers.empty();
}

// The check before Join, giving the reason for a refusal or nothing. A watch number of 0 or above
// marks a watcher, for whom the number of watchers is the sole limit; a player's seat number must
// be 0 or 1, since it indexes the seat arrays.
std::optional<std::string> Table::Refusal(const LoginBody& login) const {
    if (login.m_nWatchNo >= 0) {
        if (m_watchers.size() >= kMaxWatchers) {
            return "the table has " + std::to_string(kMaxWatchers) + " watchers";
        }
        return std::nullopt;
    }
    // 0 stands for a free seat. A holder with the same id is let through, which is how a player
    // gets back to a seat kept while it was away.
    const std::uint32_t holder = m_seatUsers[login.m_nSeatNo];
    if (holder != 0 && holder != static_cast<std::uint32_t>(login.m_nUserId)) {
        return "seat " + std::to_string(login.m_nSeatNo) + " is taken";
    }
    if (m_nSubType && *m_nSubType != login.m_nSubType) {
        return "the table plays rule variant " + std::to_string(*m_nSubType);
    }
    return std::nullopt;
}

// Expects a login that Refusal let through. Records the member first, then sends it the login
// messages, then tells the others, and last tries to open a round, so the newcomer knows who is at
// the table before the messages of a round reach it.
void Table::Join(Connection& conn, const LoginBody& login) {
    const auto uid = static_cast<std::uint32_t>(login.m_nUserId);
    Person* person = m_roster.Find(uid);
    if (person == nullptr) {
        person = &m_roster.AddUnknown(uid);
        m_log.Line(conn.Describe() + " warning: uid " + std::to_string(uid) + " is not in the roster");
    }
    ++person->connections;
    const bool player = login.m_nWatchNo < 0;
    const short seat = login.m_nSeatNo;
    // The refusal let a player in only to a free seat or to its own, kept while it was away.
    const bool returning = player && m_seatUsers[seat] == uid;
    conn.Join(uid, player ? Role::Player : Role::Watcher, m_nDesk, seat, player ? -1 : login.m_nWatchNo);
    if (player) {
        // The first player to sit down sets the rule variant; with the other seat held, Refusal
        // has made sure that the variants agree.
        if (!IsHeld(Other(seat))) {
            m_nSubType = login.m_nSubType;
        }
        m_seats[seat] = &conn;
        m_seatUsers[seat] = uid;
        m_graceEnds[seat].reset();
    } else {
        m_watchers.push_back(&conn);
    }
    m_log.Line(conn.Describe() + " \"" + Gbk::ToUtf8(person->username) + "\" joins desk " +
               std::to_string(m_nDesk) +
               (returning ? " again in seat "
                : player  ? " in seat "
                          : " watching seat ") +
               std::to_string(seat));

    LoginResultBody result;
    result.m_nResult = 1;
    result.m_nUserId = login.m_nUserId;
    conn.SendRecord(MSG_LOGIN_RESULT, result);
    UserEnterBody enter;
    enter.m_nUserId = login.m_nUserId;
    enter.m_nStateB = player ? 1 : 0;
    conn.SendRecord(MSG_USER_ENTER, enter);
    // The list is built after the seat or watcher was recorded above, so it contains the newcomer
    // too.
    conn.Send(MSG_TABLE_PLAYERS, PlayerList());
    conn.SendRecord(MSG_SEQUENCE_SYNC, conn.Sequence().Synchronise());
    if (const std::vector<BYTE> avatars = AvatarList(); m_config.avatars && !avatars.empty()) {
        conn.Send(MSG_AVATAR_LIST, avatars);
    }
    // A running game follows the player list, because the configuration in the recovery records
    // needs both players known. Moves made from now on wait behind the recovery for this member.
    if (m_phase == Phase::Playing) {
        SendRecovery(conn, m_game, m_config.RecoverDoneDelayMs());
    }
    // Either message shows the arrival; only this one clears the others' mark of a lost opponent.
    if (returning) {
        UserEnterBody back;
        back.m_nUserId = login.m_nUserId;
        back.m_nStateB = 1;
        SendOthers(conn, MSG_USER_ENTER, RecordBytes(back));
    } else {
        SendOthers(conn, MSG_PLAYER_INFO, RecordBytes(InfoOf(conn)));
    }
    MaybeNewRound();
}

template <typename Body>
Table::Result Table::Dispatch(Connection& conn, const FramedMessage& message, Handler<Body> handler) {
    std::optional<Body> body;
    // Chat is the one record of variable size; it checks its own length.
    if constexpr (std::is_trivially_copyable_v<Body>) {
        body = ClientRecord<Body>(message);
    } else {
        body = ReadBody<Body>(static_cast<std::int64_t>(message.body.size()), message.body.data());
    }
    if (!body) {
        return DropReason::BodySize;
    }
    return (this->*handler)(conn, *body, message);
}

Table::Result Table::Receive(Connection& conn, const FramedMessage& message) {
    // A watcher's connection carries the number of the seat it watches. Without this test its
    // moves and answers would pass the seat checks below as if that player had sent them.
    if (conn.GetRole() == Role::Watcher && IsPlayersType(message.nType)) {
        return DropReason::Watcher;
    }
    switch (message.nType) {
        case MSG_READY:
            return Dispatch(conn, message, &Table::OnReady);
        case MSG_START:
            return Dispatch(conn, message, &Table::OnStart);
        case MSG_MOVE:
            return Dispatch(conn, message, &Table::OnMove);
        case MSG_TAKEBACK_REQUEST:
            return Dispatch(conn, message, &Table::OnTakeBackRequest);
        case MSG_TAKEBACK_ANSWER:
            return Dispatch(conn, message, &Table::OnTakeBackAnswer);
        case MSG_DRAW_REQUEST:
            return Dispatch(conn, message, &Table::OnDrawRequest);
        case MSG_DRAW_ANSWER:
            return Dispatch(conn, message, &Table::OnDrawAnswer);
        case MSG_SWAP_REQUEST:
            return Dispatch(conn, message, &Table::OnSwapRequest);
        case MSG_SWAP_ANSWER:
            return Dispatch(conn, message, &Table::OnSwapAnswer);
        case MSG_TIME_PROPOSAL:
            return Dispatch(conn, message, &Table::OnTimeProposal);
        case MSG_TIME_ANSWER:
            return Dispatch(conn, message, &Table::OnTimeAnswer);
        case MSG_GAME_RESULT:
            return Dispatch(conn, message, &Table::OnGameResult);
        case MSG_TIME_OVER:
            return Dispatch(conn, message, &Table::OnTimeOver);
        case MSG_CHAT:
        case MSG_CHAT_UNSYNCED:
            return Dispatch(conn, message, &Table::OnChat);
        // A player's leave is taken as a quit; the client sends it for watchers only.
        case MSG_PLAYER_QUIT:
            return Dispatch(conn, message, &Table::OnLeave<PlayerQuitBody>);
        case MSG_PLAYER_QUIT_UNSYNCED:
            return Dispatch(conn, message, &Table::OnLeave<PlayerQuitUnsyncedBody>);
        case MSG_USER_LEAVE:
            return Dispatch(conn, message, &Table::OnLeave<UserLeaveBody>);
        case MSG_QUIT_REQUEST:
            return Dispatch(conn, message, &Table::OnQuitRequest);
        case MSG_QUIT_ANSWER:
            return Dispatch(conn, message, &Table::OnQuitAnswer);
        case MSG_MAGIC_ACTION:
            return Dispatch(conn, message, &Table::OnMagicAction);
        case MSG_RESUME_ANSWER:
            return Dispatch(conn, message, &Table::OnResumeAnswer);
        case MSG_SEAL_ANSWER:
            return Dispatch(conn, message, &Table::OnSealAnswer);
        default:
            return DropReason::UnknownType;
    }
}

Table::Result Table::OnReady(Connection& conn, const ReadyBody& body, const FramedMessage& message) {
    if (const Result drop = Declare(conn, body.m_nSeat, Phase::Ready, m_ready, message)) {
        return drop;
    }
    if (m_ready[0] && m_ready[1]) {
        m_phase = Phase::Starting;
    }
    return std::nullopt;
}

Table::Result Table::OnStart(Connection& conn, const StartBody& body, const FramedMessage& message) {
    if (const Result drop = Declare(conn, body.m_nSeat, Phase::Starting, m_started, message)) {
        return drop;
    }
    // Under an open resume offer the answer decides which game begins.
    if (m_started[0] && m_started[1] && !m_sealing.IsOfferOpen()) {
        StartGame();
    }
    return std::nullopt;
}

// Shared by ready and start: marks is m_ready or m_started, and a valid declaration is set there
// and sent to all members, its sender included. The phase is tested first, so a start sent before
// both are ready is dropped as Phase.
Table::Result Table::Declare(Connection& conn, short seat, Phase phase, std::array<bool, 2>& marks,
                             const FramedMessage& message) {
    if (m_phase != phase) {
        return DropReason::Phase;
    }
    if (seat != conn.GetSeat()) {
        return DropReason::Sender;
    }
    // The clients' bars count ready and start marks together: one each, or a start is miscounted.
    if (marks[seat]) {
        return DropReason::Repeat;
    }
    marks[seat] = true;
    SendAll(message.nType, message.body);
    return std::nullopt;
}

Table::Result Table::OnMove(Connection& conn, const MoveRecord& move, const FramedMessage& message) {
    const short seat = conn.GetSeat();
    // Outside a game this also drops the swap move that the swap button sends along with its request.
    if (m_phase != Phase::Playing) {
        return DropReason::Phase;
    }
    if (seat != m_game.GetTurn()) {
        return DropReason::Turn;
    }
    if (!GameRecord::IsKnownType(move.m_nType)) {
        return DropReason::Value;
    }
    SendAll(MSG_MOVE, message.body);
    m_game.Append(message.body.data(), move, seat, CClock::Now());
    ++m_log.Counters().moves;
    // The move that reaches kMaxMoves ends the game in a draw, so the record does not grow past
    // it.
    if (m_game.GetMoves().size() >= GameRecord::kMaxMoves) {
        GameResultBody draw;
        draw.m_nSeat = seat;
        draw.m_nHasWinner = 0;
        draw.m_nReason = kReasonMostMoves;
        EndGame(draw);
    }
    return std::nullopt;
}

Table::Result Table::OnTakeBackRequest(Connection& conn, const TakeBackRequestBody& body,
                                       const FramedMessage& message) {
    return AskPlayers(conn, Request::TakeBack, body.m_nSeat, message);
}

Table::Result Table::OnTakeBackAnswer(Connection& conn, const TakeBackAnswerBody& body,
                                      const FramedMessage& message) {
    // The answer names the asking seat.
    const bool agreed = body.m_nAgree != 0;
    // Steps are checked for an agreement alone; a refusal passes with whatever number it carries.
    // Testing before anything is sent keeps the boards and m_game at the same moves.
    if (const Result drop = Answer(conn, Request::TakeBack, body.m_nSeat == Other(conn.GetSeat()),
                                   !agreed || m_game.CanTakeBack(body.m_nSteps))) {
        return drop;
    }
    SendAll(MSG_TAKEBACK_ANSWER, message.body);
    if (agreed) {
        m_game.TakeBack(body.m_nSteps);
        m_game.SetTakeBackCount(body.m_nSeat, body.m_nTakeBackCount);
    }
    return std::nullopt;
}

Table::Result Table::OnDrawRequest(Connection& conn, const DrawRequestBody& body,
                                   const FramedMessage& message) {
    return AskPlayers(conn, Request::Draw, body.m_nSeat, message);
}

Table::Result Table::OnDrawAnswer(Connection& conn, const DrawAnswerBody& body,
                                  const FramedMessage& message) {
    // Unlike the take-back answer, this one names the seat that answers, as do the swap and time
    // answers.
    if (const Result drop = Answer(conn, Request::Draw, body.m_nSeat == conn.GetSeat())) {
        return drop;
    }
    SendAll(MSG_DRAW_ANSWER, message.body);
    if (body.m_nAgree != 0) {
        GameResultBody draw;
        draw.m_nSeat = body.m_nSeat;
        draw.m_nHasWinner = 0;
        EndGame(draw);
    }
    return std::nullopt;
}

Table::Result Table::OnSwapRequest(Connection& conn, const SwapRequestBody& body,
                                   const FramedMessage& message) {
    return AskPlayers(conn, Request::Swap, body.m_nSeat, message);
}

Table::Result Table::OnSwapAnswer(Connection& conn, const SwapAnswerBody& body,
                                  const FramedMessage& message) {
    if (const Result drop = Answer(conn, Request::Swap, body.m_nSeat == conn.GetSeat())) {
        return drop;
    }
    if (body.m_nAgree == 0) {
        SendAll(MSG_SWAP_ANSWER, message.body);
        return std::nullopt;
    }
    // The answering client names the seat after the one to move, which is -1 before any game: every
    // client takes this field as the next first seat, so it carries the server's.
    m_nNextFirstSeat = Other(m_nNextFirstSeat);
    // m_nNextFirstSeat alternates with each agreed swap: from 0 the first gives 1, and a second
    // before the game gives 0 again. The copy replaces that one field and keeps the rest of the
    // answer.
    SwapAnswerBody agreed = body;
    agreed.m_nNextSeat = m_nNextFirstSeat;
    SendAll(MSG_SWAP_ANSWER, RecordBytes(agreed));
    return std::nullopt;
}

Table::Result Table::OnTimeProposal(Connection& conn, const TimeProposalBody& body,
                                    const FramedMessage& message) {
    return AskPlayers(conn, Request::Time, body.m_nSeat, message);
}

// An agreement reaches the clients' clocks with the next StartGame, as Fits lets time answers
// through between games alone; the take-back limits are not part of it and stay the desk's.
Table::Result Table::OnTimeAnswer(Connection& conn, const TimeAnswerBody& body,
                                  const FramedMessage& message) {
    if (const Result drop = Answer(conn, Request::Time, body.m_nSeat == conn.GetSeat())) {
        return drop;
    }
    SendAll(MSG_TIME_ANSWER, message.body);
    if (body.m_nAgree != 0) {
        // Every game configuration rewrites the clients' clocks, so the agreement must travel in it.
        m_settings.totalTime = body.m_nTotalTime;
        m_settings.extraTime = body.m_nExtraTime;
        m_settings.countdown = body.m_nCountdown;
        m_settings.minMoves = body.m_nMinMoves;
    }
    return std::nullopt;
}

// Accepts three endings a client may report: the sender resigns, the seat to move claims a
// forbidden last move, or the last move won. Anything else is dropped and the game goes on.
Table::Result Table::OnGameResult(Connection& conn, const GameResultBody& body, const FramedMessage&) {
    const short seat = conn.GetSeat();
    if (m_phase != Phase::Playing) {
        return DropReason::Phase;
    }
    if (body.m_nSeat != seat) {
        return DropReason::Sender;
    }
    if (body.m_nHasWinner != 1) {
        return DropReason::Value;
    }
    if (body.m_nReason == kReasonResigned && body.m_nWinnerSeat == Other(seat)) {
        EndGame(body);
        return std::nullopt;
    }
    const auto& moves = m_game.GetMoves();
    if (body.m_nReason != 0 || moves.empty()) {
        return DropReason::Value;
    }
    if (m_game.IsLastMoveForbidden()) {
        // The claim of the seat to move; the clients name the seat of play order 1, not the claimer.
        if (seat != m_game.GetTurn()) {
            return DropReason::Value;
        }
        // The winner is replaced by the claiming seat before EndGame, since the score and the
        // relayed result both use it.
        GameResultBody claim = body;
        claim.m_nWinnerSeat = seat;
        EndGame(claim);
        return std::nullopt;
    }
    // Five in a row by the last move. The opponent's board reports it before it can send a move of
    // its own, so a later move never comes between.
    if (body.m_nWinnerSeat == moves.back().seat) {
        EndGame(body);
        return std::nullopt;
    }
    return DropReason::Value;
}

Table::Result Table::OnTimeOver(Connection& conn, const TimeOverBody& body, const FramedMessage& message) {
    const short seat = conn.GetSeat();
    if (m_phase != Phase::Playing) {
        return DropReason::Phase;
    }
    if (body.m_nSeat != seat) {
        return DropReason::Sender;
    }
    // Only the clock of the player to move runs; it repeats the message every second.
    if (seat != m_game.GetTurn()) {
        return DropReason::Turn;
    }
    SendAll(MSG_TIME_OVER, message.body);
    GameResultBody result;
    result.m_nSeat = seat;
    result.m_nWinnerSeat = Other(seat);
    result.m_nReason = kReasonTimeOver;
    // Ends the game at once, so the repeats that follow find the phase changed and are dropped.
    EndGame(result);
    return std::nullopt;
}

Table::Result Table::OnChat(Connection& conn, const ChatBody& chat, const FramedMessage& message) {
    if (static_cast<std::uint32_t>(chat.m_head.m_nUserId) != conn.GetUserId()) {
        return DropReason::Sender;
    }
    const auto size = static_cast<int>(message.body.size());
    // The body is head, text and one closing byte: with a text length of 5 it must be exactly
    // sizeof(ChatBodyHead) + 6 bytes. The bounds on the length come first, so the sum is formed
    // from a limited number.
    if (chat.m_head.m_nTextLength < 0 || chat.m_head.m_nTextLength > CHAT_TEXT_MAX ||
        chat.m_head.m_nTextLength + static_cast<int>(sizeof(ChatBodyHead)) + 1 != size) {
        return DropReason::Value;
    }
    std::vector<BYTE> line = message.body;
    // The closing byte is set to zero whatever the sender put there, so that the text ends for the
    // clients that receive it.
    line.back() = 0;
    SendAll(MSG_CHAT, line);
    return std::nullopt;
}

template <typename Body>
Table::Result Table::OnLeave(Connection& conn, const Body& body, const FramedMessage&) {
    if (static_cast<std::uint32_t>(body.m_nUserId) != conn.GetUserId()) {
        return DropReason::Sender;
    }
    Leave(conn);
    return std::nullopt;
}

// Goes to the opponent alone, unlike the other requests, which come back to the asker too. With
// the opponent away there is nobody to answer, so the request is dropped before it is counted.
Table::Result Table::OnQuitRequest(Connection& conn, const QuitRequestBody& body,
                                   const FramedMessage& message) {
    Connection* other = m_seats[Other(conn.GetSeat())];
    if (other == nullptr) {
        return DropReason::Phase;
    }
    if (const Result drop = Ask(conn, Request::Quit, IsSender(conn, body.m_nUserId, body.m_nSeat))) {
        return drop;
    }
    other->Send(MSG_QUIT_REQUEST, message.body);
    return std::nullopt;
}

// The answer names both sides, and both have to match: the sender itself and the player in the
// other seat, who must be present. That makes m_nRequesterSeat a valid index below.
Table::Result Table::OnQuitAnswer(Connection& conn, const QuitAnswerBody& body, const FramedMessage&) {
    const Connection* asker = m_seats[Other(conn.GetSeat())];
    const bool names = asker != nullptr && IsSender(*asker, body.m_nRequesterId, body.m_nRequesterSeat);
    if (const Result drop =
            Answer(conn, Request::Quit, IsSender(conn, body.m_nUserId, body.m_nSeat) && names)) {
        return drop;
    }
    // m_nRefuse reads the other way round from m_nAgree: nonzero means no, and the game goes on
    // with the asker alone being told.
    if (body.m_nRefuse != 0) {
        QuitDeniedBody denied;
        denied.m_nUserId = body.m_nRequesterId;
        m_seats[body.m_nRequesterSeat]->SendRecord(MSG_QUIT_DENIED, denied);
        return std::nullopt;
    }
    // Ending by agreement does not go through EndGame, so neither player's score or counts change.
    PlayerQuitBody dissolved;
    dissolved.m_nUserId = body.m_nRequesterId;
    dissolved.m_nSeat = body.m_nRequesterSeat;
    dissolved.m_nReason = kQuitDissolved;
    SendAll(MSG_PLAYER_QUIT, RecordBytes(dissolved));
    Log("the players agree to end the game; the table is dissolved");
    Clear();
    return std::nullopt;
}

Table::Result Table::OnMagicAction(Connection& conn, const ActionRecord& action,
                                   const FramedMessage& message) {
    if (static_cast<std::uint32_t>(action.m_nSenderId) != conn.GetUserId()) {
        return DropReason::Sender;
    }
    if (action.m_nTextLength < 0 || action.m_nTextLength > static_cast<short>(sizeof(action.m_szText))) {
        return DropReason::Value;
    }
    // While a failure code is set, the sender gets it back and the action reaches nobody.
    if (m_actionFailure) {
        MagicActionFailedBody failed;
        failed.m_nFailureCode = *m_actionFailure;
        conn.SendRecord(MSG_MAGIC_ACTION_FAILED, failed);
        return std::nullopt;
    }
    // The sender's client plays an action only when it comes back.
    SendAll(MSG_MAGIC_ACTION, message.body);
    return std::nullopt;
}

Table::Result Table::OnSealAnswer(Connection& conn, const SealAnswerBody& body,
                                  const FramedMessage& message) {
    if (!m_sealing.IsAsked(conn.GetSeat())) {
        return DropReason::Unanswered;
    }
    if (body.m_nSeat != conn.GetSeat()) {
        return DropReason::Sender;
    }
    // Taken before the answer is looked at, so a refusal closes the request too and a new one can
    // be opened.
    const SealRequestBody seal = m_sealing.TakeRequest();
    SendAll(MSG_SEAL_ANSWER, message.body);
    if (body.m_nAgree == 0) {
        return std::nullopt;
    }
    // CClock::Now() is in milliseconds and the seal time in whole seconds, so 90500 is stored as
    // 90. The users are taken from m_seatUsers now, as Clear empties it further down.
    m_sealing.Keep(m_game, m_seatUsers, static_cast<std::int32_t>(CClock::Now() / 1000));
    Log("the game is sealed after " + std::to_string(m_game.GetMoves().size()) + " moves");
    // No EndGame, hence no result and no scores: a sealed game is unfinished. The phase has to be
    // Waiting, or MaybeNewRound would do nothing.
    m_phase = Phase::Waiting;
    ClearRequests();
    if (seal.m_nLeave == 0) {
        MaybeNewRound();
        return std::nullopt;
    }
    PlayerQuitBody dissolved;
    dissolved.m_nUserId = static_cast<std::int32_t>(m_seatUsers[seal.m_nSeat]);
    dissolved.m_nSeat = seal.m_nSeat;
    dissolved.m_nReason = kQuitDissolved;
    SendAll(MSG_PLAYER_QUIT, RecordBytes(dissolved));
    Clear();
    return std::nullopt;
}

Table::Result Table::OnResumeAnswer(Connection& conn, const ResumeAnswerBody& body,
                                    const FramedMessage& message) {
    if (!m_sealing.IsOffered(conn.GetSeat())) {
        return DropReason::Unanswered;
    }
    if (body.m_nSeat != conn.GetSeat()) {
        return DropReason::Sender;
    }
    SendPlayers(MSG_RESUME_ANSWER, message.body);
    std::optional<GameRecord> resumed = m_sealing.Answer(body.m_nAgree != 0, m_seatUsers);
    if (!resumed) {
        // A refused offer may have held back a start: OnStart marks both seats but does not begin
        // while the offer is open. If a mark is still missing, OnStart begins the new game later.
        if (m_started[0] && m_started[1]) {
            StartGame();
        }
        return std::nullopt;
    }
    m_game = std::move(*resumed);
    m_game.Resume(CClock::Now());
    m_phase = Phase::Playing;
    ClearRequests();
    Log("the sealed game goes on after " + std::to_string(m_game.GetMoves().size()) + " moves");
    // The players' boards restore it from the request; the watchers' need the whole table.
    for (Connection* watcher : m_watchers) {
        SendRecovery(*watcher, m_game, m_config.RecoverDoneDelayMs());
    }
    return std::nullopt;
}

bool Table::IsSender(const Connection& conn, std::int32_t nUserId, short seat) {
    return static_cast<std::uint32_t>(nUserId) == conn.GetUserId() && seat == conn.GetSeat();
}

// Take-back, draw and quit belong to a running game, swap and time to the pause between games. A
// swap request in phase Playing compares true with false and is dropped as Phase.
Table::Result Table::Fits(Request request, bool senderFits) const {
    const bool inGame = request == Request::TakeBack || request == Request::Draw || request == Request::Quit;
    // Time and swap answers during a game would change clocks or colours mid-game.
    if ((m_phase == Phase::Playing) != inGame) {
        return DropReason::Phase;
    }
    if (!senderFits) {
        return DropReason::Sender;
    }
    return std::nullopt;
}

// Counts open requests by kind and asking seat, because a client may ask again before the first is
// answered; each good answer takes one off.
Table::Result Table::Ask(Connection& conn, Request request, bool senderFits) {
    if (const Result drop = Fits(request, senderFits)) {
        return drop;
    }
    ++m_requests[static_cast<std::size_t>(request)][conn.GetSeat()];
    return std::nullopt;
}

Table::Result Table::AskPlayers(Connection& conn, Request request, short seat, const FramedMessage& message) {
    if (const Result drop = Ask(conn, request, seat == conn.GetSeat())) {
        return drop;
    }
    // The asking client needs its own request back; watchers' answer dialogs would open on it.
    SendPlayers(message.nType, message.body);
    return std::nullopt;
}

// Looks in the counter of the other seat, so a player cannot answer its own request. A wrong value
// is reported before the counter is touched, which leaves the request open for a proper answer.
Table::Result Table::Answer(Connection& conn, Request request, bool senderFits, bool valueFits) {
    if (const Result drop = Fits(request, senderFits)) {
        return drop;
    }
    if (!valueFits) {
        return DropReason::Value;
    }
    int& open = m_requests[static_cast<std::size_t>(request)][Other(conn.GetSeat())];
    if (open == 0) {
        return DropReason::Unanswered;
    }
    --open;
    return std::nullopt;
}

void Table::ClearRequests() {
    m_requests = {};
}

// m_game starts before the messages go out, and the configuration precedes the start message. The
// first seat is read at the top because m_nNextFirstSeat is reset to 0 further down.
void Table::StartGame() {
    const short first = m_nNextFirstSeat;
    m_game.Start(first, m_settings, CClock::Now());
    m_lastResult.reset();
    SendAll(MSG_GAME_CONFIG, RecordBytes(WithSettings<GameConfigBody>(m_settings, first)));
    GameStartBody start;
    start.m_nSeat = first;
    start.m_nValue = 1;
    SendAll(MSG_GAME_START, RecordBytes(start));
    m_phase = Phase::Playing;
    // An agreed swap holds for one game.
    m_nNextFirstSeat = 0;
    ClearRequests();
    for (short seat = 0; seat < 2; ++seat) {
        ++PersonAt(seat).gamesStarted;
    }
    ++m_log.Counters().games;
    Log("game starts, seat " + std::to_string(first) + " first");
}

// Closes a running game with a finished result: the result goes out first, then the persons are
// updated, then the new totals are sent. For a result with a winner, m_nWinnerSeat must be 0 or 1,
// as it indexes the changes and picks the person.
void Table::EndGame(const GameResultBody& result) {
    m_game.End(CClock::Now());
    m_lastResult = result;
    SendAll(MSG_GAME_RESULT, RecordBytes(result));
    Person& seat0 = PersonAt(0);
    Person& seat1 = PersonAt(1);
    GameScoreBody score;
    if (result.m_nHasWinner != 0) {
        const short winner = result.m_nWinnerSeat;
        PersonAt(winner).Win();
        PersonAt(Other(winner)).Lose();
        // Indexed by seat: when seat 1 wins, the changes are -1 and 1, the same steps that Win and
        // Lose make.
        score.m_nChange[winner] = 1;
        score.m_nChange[Other(winner)] = -1;
        Log("game over, seat " + std::to_string(winner) + " wins, reason " +
            std::to_string(result.m_nReason));
    } else {
        seat0.Draw();
        seat1.Draw();
        Log("game over in a draw, reason " + std::to_string(result.m_nReason));
    }
    // By seat, as the person list and the result dialog read it.
    const Person* persons[2] = {&seat0, &seat1};
    for (int s = 0; s < 2; ++s) {
        score.m_nScore[s] = persons[s]->score;
        score.m_nWins[s] = persons[s]->wins;
        score.m_nLosses[s] = persons[s]->losses;
        score.m_nDraws[s] = persons[s]->draws;
    }
    SendAll(MSG_GAME_SCORE, RecordBytes(score));
    // MaybeNewRound acts in phase Waiting alone, so the phase is set before the call. If a player
    // is away, the round opens when it returns and Join tries again.
    m_phase = Phase::Waiting;
    ClearRequests();
    MaybeNewRound();
}

std::optional<std::string> Table::Seal(short seat, short leave) {
    if (seat != 0 && seat != 1) {
        return "no seat " + std::to_string(seat);
    }
    if (m_phase != Phase::Playing || !BothPresent()) {
        return "no game with both players present";
    }
    if (const auto why = m_sealing.Ask(seat, leave)) {
        return why;
    }
    SendPlayers(MSG_SEAL_REQUEST, RecordBytes(m_sealing.GetRequest()));
    return std::nullopt;
}

// Works until both starts have led to a game, so an offer can still come after one player has
// declared its start. CannotOffer has to run before Offer, which dereferences the stored game.
std::optional<std::string> Table::OfferResume(short seat) {
    if (seat != 0 && seat != 1) {
        return "no seat " + std::to_string(seat);
    }
    if ((m_phase != Phase::Ready && m_phase != Phase::Starting) || !BothPresent()) {
        return "the players are not between games";
    }
    if (const auto why = m_sealing.CannotOffer(m_seatUsers)) {
        return why;
    }
    SendPlayers(MSG_RESUME_REQUEST, m_sealing.Offer(seat, m_seatUsers));
    return std::nullopt;
}

void Table::Leave(Connection& conn) {
    if (conn.GetRole() == Role::Watcher) {
        RemoveWatcher(conn);
    } else {
        const short seat = conn.GetSeat();
        // The quitter hears nothing more.
        m_seats[seat] = nullptr;
        // Unlike m_seats, m_seatUsers keeps its entry for the moment: Vacate reads the user id
        // from it to score and announce the leave.
        conn.Detach();
        Vacate(seat, kQuitForced, &Person::forcedExits);
    }
    // Its end of the connection is not a drop.
    conn.CloseAfterFlush(CClock::Now() + m_config.IdleMs());
}

void Table::RemoveWatcher(Connection& conn) {
    UserLeaveBody leave;
    leave.m_nUserId = static_cast<std::int32_t>(conn.GetUserId());
    leave.m_nSeatNo = conn.GetSeat();
    leave.m_nWatchNo = conn.GetWatch();
    // Assumes that the connection is in the list; erasing end() would be undefined. It is off the
    // list before SendAll, so it does not get its own leave message.
    m_watchers.erase(std::find(m_watchers.begin(), m_watchers.end(), &conn));
    conn.Detach();
    SendAll(MSG_USER_LEAVE, RecordBytes(leave));
}

// Handles a broken connection, as opposed to a wish to leave: a watcher goes at once, but a
// player's seat stays held in m_seatUsers until the grace deadline, and a running game is kept.
void Table::Lose(Connection& conn) {
    if (conn.GetRole() == Role::Watcher) {
        return RemoveWatcher(conn);
    }
    const short seat = conn.GetSeat();
    Absent(conn);
    m_graceEnds[seat] = CClock::Now() + m_config.GraceMs();
    UserDisconnectedBody lost;
    lost.m_nUserId = static_cast<std::int32_t>(m_seatUsers[seat]);
    lost.m_nSeat = seat;
    SendAll(MSG_USER_DISCONNECTED, RecordBytes(lost));
    Log("uid " + std::to_string(m_seatUsers[seat]) + " in seat " + std::to_string(seat) + " is away");
}

// Takes the old connection of a user who logs in again. If the login is for the same seat here and
// would be let in, the seat is just marked absent, without a grace deadline or a notice to the
// others; anything else counts as a loss.
void Table::Replace(Connection& old, const LoginBody& login) {
    const bool ownSeat = old.GetRole() == Role::Player && login.m_nDeskNo == m_nDesk &&
                         login.m_nWatchNo < 0 && login.m_nSeatNo == old.GetSeat() && !Refusal(login);
    if (!ownSeat) {
        return Lose(old);
    }
    // The login that follows joins the seat as a return.
    Absent(old);
}

// Takes the connection off the seat and leaves m_seatUsers alone, which is what lets Join
// recognise the return. Open seal requests and resume offers lapse in any phase, other requests
// only outside a game.
void Table::Absent(Connection& conn) {
    m_seats[conn.GetSeat()] = nullptr;
    conn.Detach();
    // A running game waits with its clock on; the round between games starts again on the return.
    m_sealing.Interrupt();
    if (m_phase != Phase::Playing) {
        m_phase = Phase::Waiting;
        ClearRequests();
    }
}

void Table::CheckDeadlines(std::uint64_t now) {
    for (short seat = 0; seat < 2; ++seat) {
        if (m_graceEnds[seat] && now >= *m_graceEnds[seat]) {
            Log("uid " + std::to_string(m_seatUsers[seat]) + " did not come back to seat " +
                std::to_string(seat));
            // Vacate removes the deadline, through FreeSeat or Clear, so it does not fire twice.
            // In a running game Clear also drops the other seat's deadline, and after seat 0 the
            // loop then finds nothing for seat 1.
            Vacate(seat, kQuitLost, &Person::breaks);
        }
    }
}

std::optional<std::uint64_t> Table::NextDeadline() const {
    std::optional<std::uint64_t> next;
    for (const auto& ends : m_graceEnds) {
        if (ends && (!next || *ends < *next)) {
            next = ends;
        }
    }
    return next;
}

// Ends a user's hold on a seat. Between games the seat is freed and the others stay; in a running
// game the leaver loses, the opponent wins even if it is away itself, and the table is cleared.
void Table::Vacate(short seat, short quitReason, std::int32_t Person::*counter) {
    const auto uid = static_cast<std::int32_t>(m_seatUsers[seat]);
    if (m_phase != Phase::Playing) {
        // Zeroes the entry in m_seatUsers, which is why uid was read above.
        FreeSeat(seat);
        UserLeaveBody leave;
        leave.m_nUserId = uid;
        leave.m_nSeatNo = seat;
        leave.m_nWatchNo = -1;
        SendAll(MSG_USER_LEAVE, RecordBytes(leave));
        return;
    }
    // The others' clients close their tables on this message.
    Person& leaver = PersonAt(seat);
    leaver.Lose();
    ++(leaver.*counter);
    PersonAt(Other(seat)).Win();
    PlayerQuitBody quit;
    quit.m_nUserId = uid;
    quit.m_nSeat = seat;
    quit.m_nReason = quitReason;
    // Has to go out before Clear, which detaches the members it is meant for.
    SendAll(MSG_PLAYER_QUIT, RecordBytes(quit));
    Log("uid " + std::to_string(uid) + " leaves the running game (quit reason " + std::to_string(quitReason) +
        "); the table is cleared");
    Clear();
}

// Empties the table for a new pair and lets its connections close. m_game and m_lastResult are
// left, so State still shows how the last game stood.
void Table::Clear() {
    const std::uint64_t deadline = CClock::Now() + m_config.IdleMs();
    for (Connection* member : Members()) {
        member->Detach();
        member->CloseAfterFlush(deadline);
    }
    m_seats = {};
    m_seatUsers = {};
    m_graceEnds = {};
    m_sealing.Clear();
    m_watchers.clear();
    m_nSubType.reset();
    m_phase = Phase::Waiting;
    ClearRequests();
    m_settings = m_config.ForDesk(m_nDesk);
    m_nNextFirstSeat = 0;
}

void Table::FreeSeat(short seat) {
    m_seats[seat] = nullptr;
    m_seatUsers[seat] = 0;
    m_graceEnds[seat].reset();
    if (!IsHeld(Other(seat))) {
        m_nSubType.reset();
    }
    // A new sitting begins with the next player.
    m_sealing.NewSitting();
    // Whatever the two agreed holds for them only.
    m_phase = Phase::Waiting;
    ClearRequests();
    m_settings = m_config.ForDesk(m_nDesk);
    m_nNextFirstSeat = 0;
}

void Table::MaybeNewRound() {
    if (m_phase != Phase::Waiting || !BothPresent()) {
        return;
    }
    // Has to be set before OfferResume below, which refuses in phase Waiting.
    m_phase = Phase::Ready;
    m_ready = {};
    m_started = {};
    SendAll(MSG_NEW_ROUND, RecordBytes(NewRoundBody{}));
    if (m_sealing.IsDue(m_seatUsers)) {
        if (const auto why = OfferResume(0)) {
            Log("no resume offer: " + *why);
        }
    }
}

nlohmann::json Table::State() const {
    // Indexed by the value of Phase, so the names must follow the order of that enum.
    static const char* const kPhases[] = {"waiting", "ready", "starting", "playing"};
    nlohmann::json seats = nlohmann::json::array();
    for (short seat = 0; seat < 2; ++seat) {
        seats.push_back({{"uid", m_seatUsers[seat]},
                         {"away", IsHeld(seat) && m_seats[seat] == nullptr},
                         {"used", m_game.GetUsedSeconds(seat)}});
    }
    nlohmann::json watchers = nlohmann::json::array();
    for (const Connection* watcher : m_watchers) {
        watchers.push_back(watcher->GetUserId());
    }
    nlohmann::json result = nullptr;
    if (m_lastResult) {
        // A draw shows as winner -1; before the first result, and again once StartGame has run,
        // result is null.
        result = {{"winner", m_lastResult->m_nHasWinner != 0 ? m_lastResult->m_nWinnerSeat : -1},
                  {"reason", m_lastResult->m_nReason}};
    }
    return {{"desk", m_nDesk},
            {"phase", kPhases[static_cast<int>(m_phase)]},
            {"seats", seats},
            {"watchers", watchers},
            {"moves", m_game.GetMoves().size()},
            {"turn", m_game.GetTurn()},
            {"moveSeconds", m_game.GetMoveSeconds(CClock::Now())},
            {"result", result}};
}

Person& Table::PersonOf(const Connection& conn) const {
    // Every member was found or added at its login.
    return *m_roster.Find(conn.GetUserId());
}

// The seat must be held, as the result of Find is dereferenced; Join made sure that the holder has
// a record.
Person& Table::PersonAt(short seat) const {
    return *m_roster.Find(m_seatUsers[seat]);
}

PlayerInfoBody Table::InfoOf(const Connection& conn) const {
    const bool player = conn.GetRole() == Role::Player;
    return PersonOf(conn).ToPlayerInfo(player ? kStatusSeated : kStatusWatching, conn.GetSeat(),
                                       conn.GetWatch());
}

// Records stand back to back without a count, seats 0 and 1 first and then the watchers in the
// order they joined.
std::vector<BYTE> Table::PlayerList() const {
    std::vector<BYTE> list;
    // A player who is away keeps the seat: every client must know both players before a game's
    // configuration arrives.
    for (short seat = 0; seat < 2; ++seat) {
        if (IsHeld(seat)) {
            const std::vector<BYTE> record =
                RecordBytes(PersonAt(seat).ToPlayerInfo(kStatusSeated, seat, -1));
            list.insert(list.end(), record.begin(), record.end());
        }
    }
    for (const Connection* watcher : m_watchers) {
        const std::vector<BYTE> record = RecordBytes(InfoOf(*watcher));
        list.insert(list.end(), record.begin(), record.end());
    }
    return list;
}

std::vector<BYTE> Table::AvatarList() const {
    std::vector<BYTE> list;
    for (short seat = 0; seat < 2; ++seat) {
        if (!IsHeld(seat) || PersonAt(seat).avatar.empty()) {
            continue;
        }
        AvatarRecord record;
        record.m_nUserId = static_cast<std::int32_t>(m_seatUsers[seat]);
        const std::string& name = PersonAt(seat).avatar;
        // The roster refuses names longer than the field holds with a terminator, so the copy
        // stays inside it.
        std::copy(name.begin(), name.end(), record.m_szFileName);
        // A Flash movie, else a picture.
        const bool movie = name.size() >= 4 && name.compare(name.size() - 4, 4, ".swf") == 0;
        // The ending is compared as written: show.swf gives 1, show.SWF and show.png give 0.
        record.m_nShowType = movie ? 1 : 0;
        const std::vector<BYTE> bytes = RecordBytes(record);
        list.insert(list.end(), bytes.begin(), bytes.end());
    }
    return list;
}

// Builds a new list at each call, players by seat and then watchers, without seats whose player is
// away. Callers can therefore detach members while they go through it.
std::vector<Connection*> Table::Members() const {
    std::vector<Connection*> members;
    for (Connection* seat : m_seats) {
        if (seat != nullptr) {
            members.push_back(seat);
        }
    }
    members.insert(members.end(), m_watchers.begin(), m_watchers.end());
    return members;
}

void Table::SendAll(short type, const std::vector<BYTE>& body) {
    for (Connection* member : Members()) {
        member->Send(type, body);
    }
}

void Table::SendPlayers(short type, const std::vector<BYTE>& body) {
    for (Connection* seat : m_seats) {
        if (seat != nullptr) {
            seat->Send(type, body);
        }
    }
}

void Table::SendOthers(const Connection& except, short type, const std::vector<BYTE>& body) {
    for (Connection* member : Members()) {
        if (member != &except) {
            member->Send(type, body);
        }
    }
}

void Table::Log(const std::string& text) {
    m_log.Line("desk " + std::to_string(m_nDesk) + ": " + text);
}

}  // namespace tableserver
