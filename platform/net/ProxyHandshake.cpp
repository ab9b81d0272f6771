/*
 * Builds the requests for the proxy protocols and reads the replies as a small state machine.
 * Begin picks the first step from the proxy type and returns the opening bytes; Feed is then
 * called with the receive buffer each time more arrives, until it reports Done or Failed. An
 * answer stays in the buffer until it is complete, so one that arrives in pieces is looked at
 * again on the next call. SOCKS5 can pass through several steps in one Feed, while HTTP and SOCKS4
 * wait for a single reply.
 */
#include "platform/net/ProxyHandshake.h"

#include <arpa/inet.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/net/GameSocket.h"

namespace {

// An HTTP reply header longer than this is not a proxy's answer.
constexpr std::size_t kMaxHttpHeader = 8192;

constexpr BYTE kSocks4Version = 4;
constexpr BYTE kSocks4Connect = 1;
constexpr BYTE kSocks4Granted = 90;
constexpr std::size_t kSocks4ReplySize = 8;

constexpr BYTE kSocks5Version = 5;
constexpr BYTE kSocks5NoAuth = 0;
constexpr BYTE kSocks5UserPassword = 2;
constexpr BYTE kSocks5Connect = 1;
constexpr BYTE kSocks5IPv4 = 1;
constexpr BYTE kSocks5Domain = 3;
constexpr BYTE kSocks5IPv6 = 4;
constexpr BYTE kUserPasswordVersion = 1;
constexpr std::size_t kMaxSocks5Field = 255;

// An address literal of the family (in_addr for AF_INET, in6_addr for AF_INET6).
template <int Family, typename Address>
bool ParseAddress(const std::string& host, Address& address) {
    // inet_pton gives 1 only for a valid literal; for a host name the result is false and address
    // must not be read.
    return inet_pton(Family, host.c_str(), &address) == 1;
}

void Append(std::vector<BYTE>& out, const void* data, std::size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void Append(std::vector<BYTE>& out, std::string_view text) {
    Append(out, text.data(), text.size());
}

// High byte first, the network order: port 443 (0x01BB) goes out as 01 BB.
void AppendPort(std::vector<BYTE>& out, unsigned short port) {
    out.push_back(static_cast<BYTE>(port >> 8));
    out.push_back(static_cast<BYTE>(port & 0xFF));
}

std::string Base64(const std::string& text) {
    // Four characters for each started group of three bytes, plus room for the NUL that
    // EVP_EncodeBlock writes: 4 bytes of text need 4 * 2 + 1 = 9. The returned length, here 8,
    // leaves the NUL out, so the resize cuts it off.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Anything at or below a space, or DEL, would end the request line or start another header.
bool FitsRequestLine(const std::string& host) {
    return !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

void Consume(std::vector<BYTE>& received, std::size_t count) {
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

CProxyHandshake::CProxyHandshake(short type, std::string host, unsigned short port, std::string user,
                                 std::string password)
    : m_nType(type),
      m_strHost(std::move(host)),
      m_nPort(port),
      m_strUser(std::move(user)),
      m_strPassword(std::move(password)) {}

std::vector<BYTE> CProxyHandshake::Begin() {
    switch (m_nType) {
        case IGameSocketControl::PROXY_HTTP:
            // The step set here decides how Feed reads the first reply, so Begin must come before
            // Feed.
            m_step = Step::HttpReply;
            return HttpRequest();
        case IGameSocketControl::PROXY_SOCKS4:
        case IGameSocketControl::PROXY_SOCKS4_USER:
            m_step = Step::Socks4Reply;
            return Socks4Request();
        case IGameSocketControl::PROXY_SOCKS5:
            m_step = Step::Socks5Method;
            return Socks5Greeting();
        default:
            return {};
    }
}

std::vector<BYTE> CProxyHandshake::HttpRequest() const {
    if (!FitsRequestLine(m_strHost)) {
        return {};
    }
    in6_addr v6;
    // An IPv6 literal gets brackets to keep its colons apart from the port's: ::1 and 443 become
    // [::1]:443.
    std::string target = ParseAddress<AF_INET6>(m_strHost, v6) ? "[" + m_strHost + "]" : m_strHost;
    target += ":" + std::to_string(m_nPort);
    std::string request = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
    if (!m_strUser.empty()) {
        request += "Proxy-Authorization: Basic " + Base64(m_strUser + ":" + m_strPassword) + "\r\n";
    }
    request += "\r\n";
    return std::vector<BYTE>(request.begin(), request.end());
}

std::vector<BYTE> CProxyHandshake::Socks4Request() const {
    in_addr address;
    if (!ParseAddress<AF_INET>(m_strHost, address)) {
        return {};
    }
    std::vector<BYTE> out{kSocks4Version, kSocks4Connect};
    // SOCKS4 puts the port before the address. inet_pton has left the address in network order, so
    // its bytes are copied as they are.
    AppendPort(out, m_nPort);
    Append(out, &address, sizeof address);
    if (m_nType == IGameSocketControl::PROXY_SOCKS4_USER) {
        Append(out, m_strUser);
    }
    // The NUL ends the user id and is sent even when there is none.
    out.push_back(0);
    return out;
}

std::vector<BYTE> CProxyHandshake::Socks5Greeting() const {
    if (m_strUser.empty()) {
        return {kSocks5Version, 1, kSocks5NoAuth};
    }
    // Socks5Auth sends each length in one byte, so longer fields must stop here: a size of 256
    // would be cast to 0 there.
    if (m_strUser.size() > kMaxSocks5Field || m_strPassword.size() > kMaxSocks5Field) {
        return {};
    }
    return {kSocks5Version, 2, kSocks5NoAuth, kSocks5UserPassword};
}

std::vector<BYTE> CProxyHandshake::Socks5Auth() const {
    std::vector<BYTE> out{kUserPasswordVersion, static_cast<BYTE>(m_strUser.size())};
    Append(out, m_strUser);
    out.push_back(static_cast<BYTE>(m_strPassword.size()));
    Append(out, m_strPassword);
    return out;
}

std::vector<BYTE> CProxyHandshake::Socks5Request() const {
    std::vector<BYTE> out{kSocks5Version, kSocks5Connect, 0};
    in_addr v4;
    in6_addr v6;
    // Literals go out in binary form. Any other host is sent as a name behind a one-byte length,
    // hence the limit of 255, and the proxy resolves it.
    if (ParseAddress<AF_INET>(m_strHost, v4)) {
        out.push_back(kSocks5IPv4);
        Append(out, &v4, sizeof v4);
    } else if (ParseAddress<AF_INET6>(m_strHost, v6)) {
        out.push_back(kSocks5IPv6);
        Append(out, &v6, sizeof v6);
    } else {
        if (m_strHost.empty() || m_strHost.size() > kMaxSocks5Field) {
            return {};
        }
        out.push_back(kSocks5Domain);
        out.push_back(static_cast<BYTE>(m_strHost.size()));
        Append(out, m_strHost);
    }
    AppendPort(out, m_nPort);
    return out;
}

CProxyHandshake::Progress CProxyHandshake::Feed(std::vector<BYTE>& received, std::vector<BYTE>& send) {
    // A break goes round again with the new step, so reply bytes already in the buffer are handled
    // in the same call. The loop ends by a return.
    for (;;) {
        switch (m_step) {
            case Step::HttpReply:
                return FeedHttp(received);

            case Step::Socks4Reply:
                if (received.size() < kSocks4ReplySize) {
                    return Progress::Waiting;
                }
                // The second byte holds the result. The port and address after it are not used,
                // but they are taken away with the reply so that they do not end up in the
                // server's stream.
                if (received[1] != kSocks4Granted) {
                    return Progress::Failed;
                }
                Consume(received, kSocks4ReplySize);
                return Progress::Done;

            case Step::Socks5Method: {
                if (received.size() < 2) {
                    return Progress::Waiting;
                }
                const BYTE version = received[0];
                const BYTE method = received[1];
                Consume(received, 2);
                if (version != kSocks5Version) {
                    return Progress::Failed;
                }
                // The proxy may choose no authentication even when a user name was offered; the
                // connect request then follows at once and the Socks5Auth step is skipped.
                if (method == kSocks5NoAuth) {
                    m_step = Step::Socks5Reply;
                    std::vector<BYTE> request = Socks5Request();
                    if (request.empty()) {
                        return Progress::Failed;
                    }
                    Append(send, request.data(), request.size());
                } else if (method == kSocks5UserPassword && !m_strUser.empty()) {
                    // Reached only with a user name set, as Socks5Greeting offers this method in
                    // that case alone.
                    m_step = Step::Socks5Auth;
                    std::vector<BYTE> auth = Socks5Auth();
                    Append(send, auth.data(), auth.size());
                } else {
                    return Progress::Failed;
                }
                break;
            }

            case Step::Socks5Auth: {
                if (received.size() < 2) {
                    return Progress::Waiting;
                }
                // This reply starts with the version of the password exchange, 1, not with the
                // SOCKS version 5; a status of 0 accepts.
                const bool accepted = received[0] == kUserPasswordVersion && received[1] == 0;
                Consume(received, 2);
                if (!accepted) {
                    return Progress::Failed;
                }
                std::vector<BYTE> request = Socks5Request();
                if (request.empty()) {
                    return Progress::Failed;
                }
                Append(send, request.data(), request.size());
                m_step = Step::Socks5Reply;
                break;
            }

            case Step::Socks5Reply:
                return FeedSocks5Reply(received);
        }
    }
}

CProxyHandshake::Progress CProxyHandshake::FeedHttp(std::vector<BYTE>& received) {
    static constexpr std::string_view kEnd = "\r\n\r\n";
    auto end = std::search(received.begin(), received.end(), kEnd.begin(), kEnd.end());
    if (end == received.end()) {
        // Without the blank line the header is unfinished. The limit stops the wait for a peer
        // that keeps sending and never ends its header.
        return received.size() > kMaxHttpHeader ? Progress::Failed : Progress::Waiting;
    }
    const std::size_t headerSize = static_cast<std::size_t>(end - received.begin()) + kEnd.size();
    if (headerSize > kMaxHttpHeader) {
        return Progress::Failed;
    }
    // "HTTP/1.x 200 ...": any 2xx status opens the tunnel.
    std::string_view header(reinterpret_cast<const char*>(received.data()), headerSize);
    // In "HTTP/1.1 200 OK" the space is at 8, so the status digits are at 9, 10 and 11; the size
    // is checked before they are read.
    const std::size_t space = header.find(' ');
    const bool ok = header.starts_with("HTTP/") && space != std::string_view::npos &&
                    space + 3 < header.size() && header[space + 1] == '2' &&
                    std::isdigit(static_cast<unsigned char>(header[space + 2])) &&
                    std::isdigit(static_cast<unsigned char>(header[space + 3]));
    if (!ok) {
        return Progress::Failed;
    }
    Consume(received, headerSize);
    return Progress::Done;
}

CProxyHandshake::Progress CProxyHandshake::FeedSocks5Reply(std::vector<BYTE>& received) {
    // The fifth byte is needed before the reply's size is known: for a domain it is the length of
    // the name.
    if (received.size() < 5) {
        return Progress::Waiting;
    }
    if (received[0] != kSocks5Version || received[1] != 0) {
        return Progress::Failed;
    }
    // Version, reply, reserved, address type, the bound address, the bound port.
    std::size_t size = 0;
    // IPv4 gives 10 bytes, IPv6 22, and a name 7 plus its length, so 18 for 11 letters. The whole
    // reply must be in before Done, or the rest of the bound address would be taken for the
    // server's data.
    switch (received[3]) {
        case kSocks5IPv4:
            size = 4 + 4 + 2;
            break;
        case kSocks5IPv6:
            size = 4 + 16 + 2;
            break;
        case kSocks5Domain:
            size = 4 + 1 + received[4] + 2;
            break;
        default:
            return Progress::Failed;
    }
    if (received.size() < size) {
        return Progress::Waiting;
    }
    Consume(received, size);
    return Progress::Done;
}
