// A scripted game server on loopback: it accepts the client (a new connection replaces the one
// before), reads the client's framed messages and checks both their digests, and sends the blocks a
// test gives it, cut into pieces on request. It runs on the loop through descriptor watches, so a
// test drives client and server alike by running the loop.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "net/wire/FramedReader.h"
#include "platform/base/WinTypes.h"

class CFakeGameServer {
public:
    struct Received {
        FramedMessage message;
        bool bHeaderDigestOk = false;
        // Over the body with the header's own sequence and the communication sequence set here.
        bool bTrailerDigestOk = false;
        // Which accepted connection it came on, from 1.
        int nConnection = 0;
    };

    // Listens on 127.0.0.1 (AF_INET) or ::1 (AF_INET6) on a free port.
    explicit CFakeGameServer(int family = AF_INET);
    ~CFakeGameServer();
    CFakeGameServer(const CFakeGameServer&) = delete;
    CFakeGameServer& operator=(const CFakeGameServer&) = delete;

    unsigned short Port() const { return m_nPort; }

    // The communication sequence the trailers are checked with; the protocol's start value until a
    // test sets another (after it has sent a sequence synchronisation, say).
    void SetSequenceComm(std::int32_t comm) { m_nSequenceComm = comm; }

    int Accepted() const { return m_nAccepted; }
    bool HasClient() const { return m_client >= 0; }
    const std::vector<Received>& Messages() const { return m_messages; }
    // The client's stream announced a length no message can have; nothing after it was read.
    bool StreamBroken() const { return m_bBroken; }

    // Sends bytes to the client connected now. Without pieces the block goes out whole at once; with
    // them it is cut into pieces of those sizes (what is left over makes a last piece). Each piece
    // after the first, and a block sent while earlier ones still wait, goes out only when the loop is
    // idle in RunUntil, so that the client reads each piece on its own.
    void Send(const std::vector<BYTE>& block, const std::vector<std::size_t>& pieces = {});
    // A message as a server frames it: the header with its digest, then the body; no trailer.
    static std::vector<BYTE> Frame(std::int16_t type, const std::vector<BYTE>& body,
                                   std::int32_t sequence = 0);

    // Ends the connection after what the kernel has taken (pieces still waiting are dropped), or with
    // a reset, which discards what the client has not read yet.
    void Close();
    void Reset();

    // Runs the loop until done holds, sending the queued pieces whenever it is idle.
    bool RunUntil(const std::function<bool()>& done);

private:
    void Accept();
    void OnClient(short revents);
    bool SendNextPiece();
    void Flush();
    void WatchClient();
    void DropClient();

    int m_listener = -1;
    int m_nListenWatch = 0;
    unsigned short m_nPort = 0;
    std::int32_t m_nSequenceComm;

    int m_client = -1;
    int m_nClientWatch = 0;
    short m_nClientEvents = 0;
    int m_nAccepted = 0;
    std::unique_ptr<FramedReader> m_reader;
    bool m_bBroken = false;
    std::vector<Received> m_messages;

    // Pieces waiting for an idle loop, and the piece the kernel has not taken in full yet.
    std::deque<std::vector<BYTE>> m_pieces;
    std::vector<BYTE> m_writing;
    std::size_t m_nWritten = 0;
};
