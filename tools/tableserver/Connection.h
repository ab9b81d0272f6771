// One client's TCP connection: its framed input, its bounded output queue, who it is at which table,
// and its sequence numbers. The server owns every connection; tables refer to their members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/FramedReader.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/WinTypes.h"
#include "tools/tableserver/PeerSequence.h"

namespace tableserver {

enum class Role { None, Player, Watcher };

// A record's body in network order, to be sent to one or many connections.
template <typename Record>
std::vector<BYTE> RecordBytes(Record record) {
    PacketBuffer packet;
    record.WritePacket(packet);
    return std::vector<BYTE>(packet.GetData(), packet.GetData() + packet.GetSize());
}

// A fixed-size record of a client's message. A client writes each record at its size, so a body of
// any other size is not a client's and yields nothing.
template <typename Record>
std::optional<Record> ClientRecord(const FramedMessage& message) {
    if (message.body.size() != static_cast<std::size_t>(Record::GetSize())) {
        return std::nullopt;
    }
    return ReadBody<Record>(static_cast<std::int64_t>(message.body.size()), message.body.data());
}

class Connection {
public:
    // A client's header announces at most this many bytes after it.
    static constexpr std::size_t kMaxLength = 4096;
    static constexpr std::size_t kMaxOutput = 256 * 1024;

    enum class ReadResult { Nothing, Data, Ended, Broken };

    Connection(int fd, int id, std::string peer, PeerSequence sequence, std::uint64_t now);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int GetFd() const { return m_fd; }
    int GetId() const { return m_id; }
    const std::string& GetPeer() const { return m_peer; }
    // For log lines: "conn 3", or "conn 3 uid 1001" from its login on.
    std::string Describe() const;

    // Reads what has arrived, at most nLimit bytes. Broken: a header announced a length out of bounds.
    ReadResult Read(std::size_t nLimit, std::uint64_t now);
    std::optional<FramedMessage> NextMessage() { return m_reader.Next(); }
    std::uint64_t GetLastReceive() const { return m_nLastReceive; }
    std::uint64_t GetAcceptTime() const { return m_nAcceptTime; }

    // Queues one message behind a fresh header. A queue that would grow past kMaxOutput kills the
    // connection instead; nothing is queued for a dead or closing connection.
    void Send(short type, const std::vector<BYTE>& body);
    template <typename Record>
    void SendRecord(short type, Record record) {
        Send(type, RecordBytes(record));
    }
    // Queues bytes as they stand, without a header.
    void SendBlock(const std::vector<BYTE>& bytes);
    bool HasOutput() const { return m_nOutStart < m_out.size(); }
    // Writes what the socket takes now; an error kills the connection.
    void Flush();

    PeerSequence& Sequence() { return m_sequence; }

    // Keeps what is sent from now on, headerless blocks included, for delayMs; then Release sends
    // doneType without a body and what was kept, in order. A hold asked for while holding is kept in
    // line too: it begins when the output before it has been released.
    void Hold(std::uint64_t now, std::uint64_t delayMs);
    bool IsHolding() const { return m_bHolding; }
    std::uint64_t GetHoldDeadline() const { return m_nHoldDeadline; }
    void Release(short doneType, std::uint64_t now);

    void Join(std::uint32_t nUserId, Role role, short nDesk, short nSeat, short nWatch);
    // Leaves its table; the connection itself stays until it is closed.
    void Detach();
    std::uint32_t GetUserId() const { return m_nUserId; }
    Role GetRole() const { return m_role; }
    short GetDesk() const { return m_nDesk; }
    short GetSeat() const { return m_nSeat; }
    short GetWatch() const { return m_nWatch; }

    // Sends what is queued, reads nothing more, and is closed once the queue is empty or at the
    // deadline.
    void CloseAfterFlush(std::uint64_t deadline);
    bool IsClosing() const { return m_bClosing; }
    std::uint64_t GetCloseDeadline() const { return m_nCloseDeadline; }
    // Gone without a word: its table hears of it as a lost member.
    void Kill(const std::string& reason);
    bool IsDead() const { return !m_strDeath.empty(); }
    const std::string& GetDeathReason() const { return m_strDeath; }

private:
    void Queue(const std::vector<BYTE>& first, const std::vector<BYTE>& second);

    int m_fd;
    int m_id;
    std::string m_peer;
    FramedReader m_reader;
    std::vector<BYTE> m_out;
    std::size_t m_nOutStart = 0;
    PeerSequence m_sequence;
    // Output kept back during a hold, in the order it was sent.
    struct Held {
        enum class Kind { Message, Block, Hold } kind;
        short type = 0;
        std::vector<BYTE> bytes;
        std::uint64_t delayMs = 0;
    };
    bool m_bHolding = false;
    std::uint64_t m_nHoldDeadline = 0;
    std::deque<Held> m_held;
    std::uint64_t m_nAcceptTime;
    std::uint64_t m_nLastReceive;

    std::uint32_t m_nUserId = 0;
    Role m_role = Role::None;
    short m_nDesk = -1;
    short m_nSeat = -1;
    short m_nWatch = -1;

    bool m_bClosing = false;
    std::uint64_t m_nCloseDeadline = 0;
    std::string m_strDeath;
};

}  // namespace tableserver
