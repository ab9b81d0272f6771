// The bodies of the connection: login and its result, the sequence synchronisation, and people
// entering, dropping out and leaving the table. Ids are user ids; a watch number is -1 for a player.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// Each record: ToHostOrder swaps its numeric fields between network and host order (the same swap
// both ways); WritePacket leaves it in network order, behind a finished header when one is given.

struct LoginBody {
    // The local user's.
    std::int32_t m_nUserId = 0;
    short m_nDeskNo = 0;
    short m_nSeatNo = 0;
    short m_nWatchNo = 0;
    short m_nServiceType = 0;
    short m_nGameType = 0;
    short m_nSubType = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 16; }
};

struct UserEnterBody {
    std::int32_t m_nUserId = 0;
    // About the local user: A of 1 or 2 ends the table; B of 1 or 2 makes a player, any other a watcher.
    short m_nStateA = 0;
    short m_nStateB = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct LoginResultBody {
    short m_nReserved1 = 0;
    // 1 accepted, 0 refused.
    short m_nResult = 0;
    short m_nReserved2 = 0;
    char m_szFiller[2] = {0, 0};
    // The refused user.
    std::int32_t m_nUserId = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 12; }
};

// A player's quit before the sequence is synchronised.
struct PlayerQuitUnsyncedBody {
    // The sender's.
    std::int32_t m_nUserId = 0;
    short m_nSeat = 0;
    char m_szFiller[2] = {0, 0};

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

// Seven words, three of them read.
struct SequenceSyncBody {
    std::int32_t m_nReserved1[2] = {0, 0};
    std::int32_t m_nSequenceComm = 0;
    std::int32_t m_nReserved2 = 0;
    std::int32_t m_nSequenceClient = 0;
    std::int32_t m_nReserved3 = 0;
    std::int32_t m_nSequenceServer = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 28; }
};

struct UserDisconnectedBody {
    std::int32_t m_nUserId = 0;
    short m_nSeat = 0;
    short m_nReserved = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct PlayerQuitBody {
    // The player who leaves: the sender, when the client sends it.
    std::int32_t m_nUserId = 0;
    short m_nSeat = 0;
    // Sent: 1 when the leave is forced, else 0. Received: 1 forced exit, 2 disconnected for good,
    // 4 too few coins, 5 level too low, 6 table dissolved, any other a plain end.
    short m_nReason = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct UserLeaveBody {
    std::int32_t m_nUserId = 0;
    short m_nSeatNo = 0;
    short m_nWatchNo = 0;
    // 0 when sent.
    short m_nKind = 0;
    char m_szFiller[2] = {0, 0};

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 12; }
};

struct QuitRequestBody {
    // The requester's.
    std::int32_t m_nUserId = 0;
    short m_nSeat = 0;
    short m_nRequest = 1;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 8; }
};

struct QuitAnswerBody {
    // The answerer's.
    std::int32_t m_nUserId = 0;
    short m_nSeat = 0;
    char m_szFiller[2] = {0, 0};
    std::int32_t m_nRequesterId = 0;
    short m_nRequesterSeat = 0;
    short m_nRefuse = 0;

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 16; }
};

struct QuitDeniedBody {
    short m_nReserved1 = 0;
    char m_szFiller1[2] = {0, 0};
    // The user the notice is for.
    std::int32_t m_nUserId = 0;
    short m_nReserved2 = 0;
    char m_szFiller2[2] = {0, 0};

    void ToHostOrder();
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 12; }
};

static_assert(sizeof(LoginBody) == LoginBody::GetSize());
static_assert(offsetof(LoginBody, m_nDeskNo) == 4);
static_assert(offsetof(LoginBody, m_nSubType) == 14);
static_assert(sizeof(UserEnterBody) == UserEnterBody::GetSize());
static_assert(offsetof(UserEnterBody, m_nStateA) == 4);
static_assert(offsetof(UserEnterBody, m_nStateB) == 6);
static_assert(sizeof(LoginResultBody) == LoginResultBody::GetSize());
static_assert(offsetof(LoginResultBody, m_nResult) == 2);
static_assert(offsetof(LoginResultBody, m_nUserId) == 8);
static_assert(sizeof(PlayerQuitUnsyncedBody) == PlayerQuitUnsyncedBody::GetSize());
static_assert(offsetof(PlayerQuitUnsyncedBody, m_nSeat) == 4);
static_assert(sizeof(SequenceSyncBody) == SequenceSyncBody::GetSize());
static_assert(offsetof(SequenceSyncBody, m_nSequenceComm) == 8);
static_assert(offsetof(SequenceSyncBody, m_nSequenceClient) == 16);
static_assert(offsetof(SequenceSyncBody, m_nSequenceServer) == 24);
static_assert(sizeof(UserDisconnectedBody) == UserDisconnectedBody::GetSize());
static_assert(offsetof(UserDisconnectedBody, m_nSeat) == 4);
static_assert(sizeof(PlayerQuitBody) == PlayerQuitBody::GetSize());
static_assert(offsetof(PlayerQuitBody, m_nSeat) == 4);
static_assert(offsetof(PlayerQuitBody, m_nReason) == 6);
static_assert(sizeof(UserLeaveBody) == UserLeaveBody::GetSize());
static_assert(offsetof(UserLeaveBody, m_nSeatNo) == 4);
static_assert(offsetof(UserLeaveBody, m_nKind) == 8);
static_assert(sizeof(QuitRequestBody) == QuitRequestBody::GetSize());
static_assert(offsetof(QuitRequestBody, m_nSeat) == 4);
static_assert(sizeof(QuitAnswerBody) == QuitAnswerBody::GetSize());
static_assert(offsetof(QuitAnswerBody, m_nRequesterId) == 8);
static_assert(offsetof(QuitAnswerBody, m_nRequesterSeat) == 12);
static_assert(offsetof(QuitAnswerBody, m_nRefuse) == 14);
static_assert(sizeof(QuitDeniedBody) == QuitDeniedBody::GetSize());
static_assert(offsetof(QuitDeniedBody, m_nUserId) == 4);
static_assert(offsetof(QuitDeniedBody, m_nReserved2) == 8);
