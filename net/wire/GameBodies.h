// The bodies of the game flow: a new round, ready and start, the time settings, the requests and
// answers between the players, the result and the score. A seat is a seat number; flags are 1 or 0.
// Values the protocol leaves unnamed are m_nReserved fields, zero unless set.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// Each record: ToHostOrder swaps its numeric fields between network and host order (the same swap
// both ways); WritePacket leaves it in network order, behind a finished header when one is given.

struct NewRoundBody {
    short m_nReserved1 = 0;
    char m_szFiller[2] = {0, 0};
    short m_nReserved2 = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct ReadyBody {
    short m_nSeat = 0;
    short m_nReady = 1;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct StartBody {
    // The sender's seat.
    short m_nSeat = 0;
    short m_nStart = 1;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct GameStartBody {
    // The seat that moves first.
    short m_nSeat = 0;
    short m_nValue = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct GameConfigBody {
    short m_nReserved = 0;
    // Seconds.
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    // Seconds per countdown, within which m_nMinMoves moves are due.
    short m_nCountdown = 0;
    short m_nMinMoves = 0;
    // Take-back requests allowed, and the most moves one may take back.
    short m_nTakeBackLimit = 0;
    short m_nMaxTakeBackSteps = 0;
    short m_nFirstSeat = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 16; }
};

struct TimeProposalBody {
    // The proposer's seat.
    short m_nSeat = 0;
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    short m_nCountdown = 0;
    short m_nMinMoves = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 10; }
};

struct TimeAnswerBody {
    // The answerer's seat.
    short m_nSeat = 0;
    short m_nAgree = 0;
    short m_nTotalTime = 0;
    short m_nExtraTime = 0;
    short m_nCountdown = 0;
    short m_nMinMoves = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 12; }
};

struct SwapRequestBody {
    // The requester's seat.
    short m_nSeat = 0;
    short m_nOpponentSeat = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct SwapAnswerBody {
    // The answerer's seat.
    short m_nSeat = 0;
    short m_nAgree = 0;
    // The seat to move next.
    short m_nNextSeat = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct ResumeAnswerBody {
    // The answerer's seat; -1 when the client answers itself in local replay.
    short m_nSeat = 0;
    short m_nAgree = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct TakeBackRequestBody {
    // The requester's seat.
    short m_nSeat = 0;
    // The requester's take-back count, this request included.
    short m_nTakeBackCount = 0;
    // Moves to take back.
    short m_nSteps = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct TakeBackAnswerBody {
    // The requester's seat, count and moves, as in the request.
    short m_nSeat = 0;
    short m_nTakeBackCount = 0;
    short m_nSteps = 0;
    // 0 refused.
    short m_nAgree = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct DrawRequestBody {
    // The requester's seat and round counter.
    short m_nSeat = 0;
    short m_nRound = 0;
    short m_nReserved = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct DrawAnswerBody {
    // The answerer's seat and round counter.
    short m_nSeat = 0;
    short m_nRound = 0;
    short m_nAgree = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct SealRequestBody {
    // The requester's seat and round counter.
    short m_nSeat = 0;
    short m_nRound = 0;
    // 1: seal and leave the table; 0: seal and go on to the next game.
    short m_nLeave = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 6; }
};

struct SealAnswerBody {
    // The answerer's seat and round counter.
    short m_nSeat = 0;
    short m_nRound = 0;
    // 0 refused.
    short m_nAgree = 0;
    short m_nReserved = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct GameResultBody {
    // The sender's seat.
    short m_nSeat = 0;
    short m_nHasWinner = 1;
    short m_nWinnerSeat = 0;
    // 0 none given, 6 the most moves reached, 7 time over, 8 resignation.
    short m_nReason = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct LossNoticeBody {
    short m_nSeat = 0;
    short m_nValue = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

struct TimeOverBody {
    // The seat whose time ran out: the sender's.
    short m_nSeat = 0;
    short m_nTimeOver = 1;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

// Ten values, a pair for each of the two players: [0] the first, [1] the second.
struct GameScoreBody {
    // This game's change, shown by the result dialog.
    std::int32_t m_nChange[2] = {0, 0};
    // The players' new totals.
    std::int32_t m_nScore[2] = {0, 0};
    std::int32_t m_nWins[2] = {0, 0};
    std::int32_t m_nLosses[2] = {0, 0};
    std::int32_t m_nDraws[2] = {0, 0};

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 40; }
};

struct PlayTimeNoticeBody {
    short m_nSeat = 0;
    // 1 half winnings from now on, 2 none.
    short m_nKind = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 4; }
};

static_assert(sizeof(NewRoundBody) == NewRoundBody::GetSize());
static_assert(offsetof(NewRoundBody, m_nReserved2) == 4);
static_assert(sizeof(ReadyBody) == ReadyBody::GetSize());
static_assert(sizeof(StartBody) == StartBody::GetSize());
static_assert(sizeof(GameStartBody) == GameStartBody::GetSize());
static_assert(sizeof(GameConfigBody) == GameConfigBody::GetSize());
static_assert(offsetof(GameConfigBody, m_nFirstSeat) == 14);
static_assert(sizeof(TimeProposalBody) == TimeProposalBody::GetSize());
static_assert(sizeof(TimeAnswerBody) == TimeAnswerBody::GetSize());
static_assert(sizeof(SwapRequestBody) == SwapRequestBody::GetSize());
static_assert(sizeof(SwapAnswerBody) == SwapAnswerBody::GetSize());
static_assert(sizeof(ResumeAnswerBody) == ResumeAnswerBody::GetSize());
static_assert(sizeof(TakeBackRequestBody) == TakeBackRequestBody::GetSize());
static_assert(sizeof(TakeBackAnswerBody) == TakeBackAnswerBody::GetSize());
static_assert(sizeof(DrawRequestBody) == DrawRequestBody::GetSize());
static_assert(sizeof(DrawAnswerBody) == DrawAnswerBody::GetSize());
static_assert(sizeof(SealRequestBody) == SealRequestBody::GetSize());
static_assert(sizeof(SealAnswerBody) == SealAnswerBody::GetSize());
static_assert(sizeof(GameResultBody) == GameResultBody::GetSize());
static_assert(sizeof(LossNoticeBody) == LossNoticeBody::GetSize());
static_assert(sizeof(TimeOverBody) == TimeOverBody::GetSize());
static_assert(sizeof(GameScoreBody) == GameScoreBody::GetSize());
static_assert(offsetof(GameScoreBody, m_nScore) == 8);
static_assert(offsetof(GameScoreBody, m_nWins) == 16);
static_assert(offsetof(GameScoreBody, m_nLosses) == 24);
static_assert(offsetof(GameScoreBody, m_nDraws) == 32);
static_assert(sizeof(PlayTimeNoticeBody) == PlayTimeNoticeBody::GetSize());
