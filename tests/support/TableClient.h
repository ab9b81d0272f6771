// A scripted client of a table server on loopback. It frames, numbers and digests what it sends as
// the table client does, answers the sequence synchronisation as the client does (at once, with a
// keep-alive), and collects what the server sends, failing the test on a bad header digest. The moves
// behind a game recovery come without a header, as the client reads them: they are collected as one
// message of type MSG_RECOVER_MOVES.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "net/wire/FramedReader.h"
#include "net/wire/PacketBuffer.h"
#include "platform/base/WinTypes.h"

// A record's body in network order.
template <typename Record>
std::vector<BYTE> BodyOf(Record record) {
    PacketBuffer packet;
    record.WritePacket(packet);
    return std::vector<BYTE>(packet.GetData(), packet.GetData() + packet.GetSize());
}

class TableClient {
public:
    // Connects at once; the server takes the connection on its next turn.
    explicit TableClient(int port);
    ~TableClient();
    TableClient(const TableClient&) = delete;
    TableClient& operator=(const TableClient&) = delete;

    // Numbered as the client numbers it: the start value until synchronised, one more per message after.
    void Send(short type, const std::vector<BYTE>& body);
    template <typename Record>
    void SendRecord(short type, Record record) {
        Send(type, BodyOf(record));
    }
    void Login(std::int32_t nUserId, short nDesk, short nSeat, short nWatch = -1, short nSubType = 1,
               short nGameType = 102);

    // A whole message with the given sequence values, a trailer spoilt on request; the client's own
    // numbering is left as it is.
    static std::vector<BYTE> Frame(short type, const std::vector<BYTE>& body, std::int32_t nSequence,
                                   std::int32_t nComm, bool bGoodTrailer = true);
    void SendBytes(const std::vector<BYTE>& bytes);
    std::int32_t GetSequence() const { return m_nSequence; }
    std::int32_t GetComm() const { return m_nComm; }
    bool IsSynchronised() const { return m_bSynced; }

    // Reads what has arrived; the number of bytes read.
    std::size_t Pump();
    int GetFd() const { return m_fd; }
    // Everything received since the last call, keep-alive answers left out.
    std::vector<FramedMessage> Take();
    int GetKeepAliveAnswers() const { return m_nKeepAliveAnswers; }
    // The server closed the connection.
    bool IsClosed() const { return m_bClosed; }

private:
    // Cuts the stream read so far into messages and recovered move blocks.
    void Split();
    void Handle(FramedMessage message);

    int m_fd = -1;
    FramedReader m_reader;
    std::vector<BYTE> m_pending;
    // The bytes of a headerless move block still to come.
    std::size_t m_nBlock = 0;
    std::deque<FramedMessage> m_received;
    std::int32_t m_nSequence;
    std::int32_t m_nComm;
    bool m_bSynced = false;
    bool m_bClosed = false;
    int m_nKeepAliveAnswers = 0;
};
