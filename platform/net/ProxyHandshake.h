// The talk with a proxy that opens the tunnel to the game server: HTTP CONNECT (with Basic
// authentication when a user name is given), SOCKS4 (with or without a user id) and SOCKS5 (no
// authentication, or user name and password). It only builds and reads bytes; the control moves
// them over the socket.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CProxyHandshake {
public:
    enum class Progress { Waiting, Done, Failed };

    // type is one of the control's proxy types 1 to 4. For SOCKS4 the host must be an IPv4
    // address (the control looks names up first); the others pass a name on to the proxy.
    CProxyHandshake(short type, std::string host, unsigned short port, std::string user,
                    std::string password);

    // The first bytes for the proxy; empty when the protocol cannot carry the request (a SOCKS4
    // host that is not an IPv4 address, a name or credentials too long, a host name with spaces or
    // control characters that would change an HTTP request).
    std::vector<BYTE> Begin();

    // Reads the proxy's answers from the front of received and takes away what it read; after Done
    // what is left belongs to the server's stream. Bytes to send next are appended to send.
    Progress Feed(std::vector<BYTE>& received, std::vector<BYTE>& send);

private:
    enum class Step { HttpReply, Socks4Reply, Socks5Method, Socks5Auth, Socks5Reply };

    std::vector<BYTE> HttpRequest() const;
    std::vector<BYTE> Socks4Request() const;
    std::vector<BYTE> Socks5Greeting() const;
    std::vector<BYTE> Socks5Auth() const;
    std::vector<BYTE> Socks5Request() const;
    Progress FeedHttp(std::vector<BYTE>& received);
    Progress FeedSocks5Reply(std::vector<BYTE>& received);

    short m_nType;
    std::string m_strHost;
    unsigned short m_nPort;
    std::string m_strUser;
    std::string m_strPassword;
    Step m_step = Step::HttpReply;
};
