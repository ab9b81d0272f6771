#include "platform/net/GameSocketControl.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/com/ClassRegistry.h"
#include "platform/net/TcpConnect.h"
#include "platform/wm/LayerClass.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"

namespace {

constexpr const char* kWindowClass = "GameSocketNotify";
constexpr UINT_PTR kTimeoutTimer = 1;
// wParam of each is the generation of the connection it belongs to.
constexpr UINT WM_SOCKET_LOOKUP = WM_USER + 1;
constexpr UINT WM_SOCKET_DELIVER = WM_USER + 2;
constexpr UINT WM_SOCKET_FAIL = WM_USER + 3;

// Bytes read ahead of what the frame asked for; beyond them the socket is left unread.
constexpr std::size_t kReadAhead = 64 * 1024;
// Bytes sent leave the send queue together, once this many have gone or the queue is empty.
constexpr std::size_t kSentDropped = 64 * 1024;

// Fills out from a numeric address without a lookup. AF_INET restricts the answer to IPv4, so
// "::1" succeeds with AF_UNSPEC but fails with AF_INET. The port stays zero until ConnectNext sets
// it.
bool ParseNumeric(const std::string& host, int family, sockaddr_storage& out) {
    out = sockaddr_storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (family != AF_INET && inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        return true;
    }
    return false;
}

std::string Text(const char* s) {
    return s != nullptr ? s : "";
}

// Checked before a port is narrowed to unsigned short, where 65536 would turn into 0.
bool ValidPort(long port) {
    return port >= 1 && port <= 65535;
}

}  // namespace

CGameSocketControl::CGameSocketControl() {
    RegisterLayerClass(kWindowClass, WindowProc);
    m_hWnd = CreateWindowEx(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CGameSocketControl::~CGameSocketControl() {
    *m_alive = false;
    // The alive flag is already false at this point, so callers still on the stack learn that they
    // must not touch members. This also removes the descriptor watch, whose callback holds a plain
    // pointer to the control.
    EndConnection();
    if (IsWindow(m_hWnd)) {
        // Cut the link first, so that messages sent during destruction no longer reach the
        // control.
        SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

// Both ids give the same object with one more reference, which the caller has to release. An
// unknown id sets the result to null.
HRESULT CGameSocketControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IGameSocketControl) {
        AddRef();
        *object = static_cast<IGameSocketControl*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

LRESULT CALLBACK CGameSocketControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CGameSocketControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (control != nullptr && (message == WM_TIMER || message == WM_SOCKET_LOOKUP ||
                               message == WM_SOCKET_DELIVER || message == WM_SOCKET_FAIL)) {
        control->OnWindowMessage(message, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CGameSocketControl::OnWindowMessage(UINT message, WPARAM wParam) {
    if (message == WM_TIMER) {
        // The timer carries no generation, so the state decides: a tick matters only while an
        // attempt is under way.
        if (wParam == kTimeoutTimer && m_state != State::Idle && m_state != State::Connected) {
            Fail();
        }
        return;
    }
    // EndConnection raises the generation, so a message posted with 5 is dropped once the control
    // has moved on to 6.
    if (wParam != m_nGeneration) {
        return;
    }
    switch (message) {
        case WM_SOCKET_LOOKUP:
            OnLookupDone();
            break;
        case WM_SOCKET_DELIVER:
            Deliver();
            break;
        case WM_SOCKET_FAIL:
            Fail();
            break;
        default:
            break;
    }
}

void CGameSocketControl::SetEventSink(IGameSocketEvents* sink) {
    m_pSink = sink;
}

void CGameSocketControl::SetProxyServer(short type, const char* address, long port) {
    SetProxyServerAuth(type, address, port, nullptr, nullptr);
}

void CGameSocketControl::SetProxyServerAuth(short type, const char* address, long port, const char* user,
                                            const char* password) {
    m_nProxyType = type;
    m_strProxyHost = Text(address);
    m_nProxyPort = port;
    m_strProxyUser = Text(user);
    m_strProxyPassword = Text(password);
}

// The proxy types run from 1 to 4 without a gap, so a range check is enough; 0 or 5 means a direct
// connection.
bool CGameSocketControl::UsesProxy() const {
    return m_nProxyType >= PROXY_HTTP && m_nProxyType <= PROXY_SOCKS5;
}

void CGameSocketControl::CloseSocket() {
    EndConnection();
}

bool CGameSocketControl::ConnectSocket(const char* address, long port) {
    EndConnection();
    m_state = State::Resolving;
    m_strHost = Text(address);
    const bool usable = !m_strHost.empty() && ValidPort(port) &&
                        (!UsesProxy() || (!m_strProxyHost.empty() && ValidPort(m_nProxyPort)));
    if (!usable) {
        // The state is already Resolving and the generation is new, so the posted message ends in
        // Fail and OnConnected(0) after this call returns. A CloseSocket in between cancels it.
        PostToSelf(WM_SOCKET_FAIL);
        return false;
    }
    m_nPort = static_cast<unsigned short>(port);
    // One timer covers both lookups, every address tried and the proxy handshake; it is not
    // restarted between the steps.
    SetTimer(m_hWnd, kTimeoutTimer, kConnectTimeoutMs, nullptr);
    // SOCKS4 carries an IPv4 address only, so the server's name is looked up here first.
    sockaddr_storage numeric;
    const bool socks4 = m_nProxyType == PROXY_SOCKS4 || m_nProxyType == PROXY_SOCKS4_USER;
    if (socks4 && !ParseNumeric(m_strHost, AF_INET, numeric)) {
        m_bResolvingTarget = true;
        Resolve(m_strHost, AF_INET);
    } else {
        Resolve(UsesProxy() ? m_strProxyHost : m_strHost, AF_UNSPEC);
    }
    return true;
}

// Fills m_addresses for one host. A numeric address is posted as if a lookup had finished, so both
// ways continue in OnLookupDone and never inside the caller.
void CGameSocketControl::Resolve(const std::string& host, int family) {
    m_addresses.clear();
    m_nNextAddress = 0;
    sockaddr_storage numeric;
    if (ParseNumeric(host, family, numeric)) {
        m_addresses.push_back(numeric);
        PostToSelf(WM_SOCKET_LOOKUP);
        return;
    }
    m_lookup = std::make_unique<CNameLookup>(host, family, m_hWnd, WM_SOCKET_LOOKUP, m_nGeneration);
}

// Runs once for a direct connection, and twice for SOCKS4 with a server name: first for the
// server, then for the proxy.
void CGameSocketControl::OnLookupDone() {
    if (m_state != State::Resolving) {
        return;
    }
    // There is no lookup object when the host was numeric; Resolve has then filled m_addresses
    // already.
    if (m_lookup) {
        m_addresses = m_lookup->Addresses();
        m_lookup.reset();
    }
    if (m_addresses.empty()) {
        Fail();
        return;
    }
    if (m_bResolvingTarget) {
        m_bResolvingTarget = false;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&m_addresses.front())->sin_addr, text,
                  sizeof text);
        // The name is replaced by its first IPv4 address in dotted form, which is what the
        // handshake later receives as the host.
        m_strHost = text;
        Resolve(m_strProxyHost, AF_UNSPEC);
        return;
    }
    m_state = State::Connecting;
    ConnectNext();
}

void CGameSocketControl::ConnectNext() {
    CloseDescriptor();
    const auto port = static_cast<unsigned short>(UsesProxy() ? m_nProxyPort : m_nPort);
    while (m_nNextAddress < m_addresses.size()) {
        bool connected = false;
        // Messages are small and each one matters at once: no delay.
        const int fd = StartTcpConnect(m_addresses[m_nNextAddress++], port, true, &connected);
        if (fd < 0) {
            continue;
        }
        m_fd = fd;
        if (connected) {
            OnConnectDone();
        } else {
            WatchSocket();
        }
        return;
    }
    Fail();
}

void CGameSocketControl::OnSocketEvent(short revents) {
    if (m_state == State::Connecting) {
        if (TcpConnectError(m_fd) == 0) {
            OnConnectDone();
        } else {
            ConnectNext();
        }
        return;
    }
    const WPARAM generation = m_nGeneration;
    auto alive = m_alive;
    if ((revents & POLLOUT) != 0) {
        WritePending();
    }
    // A failed handshake reports at once, and the handler may have closed or destroyed the control.
    if (*alive && generation == m_nGeneration && m_fd >= 0 && (revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
        ReadAvailable((revents & (POLLERR | POLLHUP)) != 0);
    }
}

// The first hop is reached. Without a proxy that is the server itself; with one, the handshake has
// to ask for the server before the connection counts.
void CGameSocketControl::OnConnectDone() {
    if (!UsesProxy()) {
        ReportConnected();
        return;
    }
    m_state = State::Handshaking;
    m_handshake = std::make_unique<CProxyHandshake>(m_nProxyType, m_strHost, m_nPort, m_strProxyUser,
                                                    m_strProxyPassword);
    m_outgoing = m_handshake->Begin();
    m_nSent = 0;
    // An empty opening message means the handshake cannot be started with these settings.
    if (m_outgoing.empty()) {
        Fail();
        return;
    }
    WritePending();
}

void CGameSocketControl::WritePending() {
    while (m_nSent < m_outgoing.size()) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // process.
        ssize_t sent = send(m_fd, m_outgoing.data() + m_nSent, m_outgoing.size() - m_nSent, MSG_NOSIGNAL);
        if (sent > 0) {
            m_nSent += static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            PeerGone();
            return;
        }
    }
    // Erasing moves the remaining bytes to the front, so it isn't done after each partial send.
    // With 100000 bytes queued and 30000 sent, the queue stays as it is; at 70000 sent, those are
    // erased and 30000 remain.
    if (m_nSent == m_outgoing.size() || m_nSent >= kSentDropped) {
        m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + static_cast<std::ptrdiff_t>(m_nSent));
        m_nSent = 0;
    }
    WatchSocket();
}

void CGameSocketControl::ReadAvailable(bool hangup) {
    BYTE buffer[16 * 1024];
    bool gone = false;
    for (;;) {
        // The limit is tested before each read, so the buffer can pass it by up to one 16 KB
        // block. After a hang-up it is ignored, so that the last bytes are taken before the
        // descriptor closes.
        if (!hangup && m_state == State::Connected && m_incoming.size() >= ReadLimit()) {
            break;
        }
        ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            if (m_state == State::Handshaking) {
                m_proxyReply.insert(m_proxyReply.end(), buffer, buffer + got);
            } else {
                m_incoming.insert(m_incoming.end(), buffer, buffer + got);
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        gone = true;
        break;
    }
    if (m_state == State::Handshaking) {
        std::vector<BYTE> reply;
        // Feed works on all reply bytes gathered so far, since an answer may arrive in pieces.
        switch (m_handshake->Feed(m_proxyReply, reply)) {
            case CProxyHandshake::Progress::Waiting:
                if (gone) {
                    Fail();
                    return;
                }
                if (!reply.empty()) {
                    m_outgoing.insert(m_outgoing.end(), reply.begin(), reply.end());
                    WritePending();
                }
                return;
            case CProxyHandshake::Progress::Failed:
                Fail();
                return;
            case CProxyHandshake::Progress::Done:
                // What is left after the proxy's answer already belongs to the server's stream and
                // must come first in m_incoming.
                m_incoming.insert(m_incoming.end(), m_proxyReply.begin(), m_proxyReply.end());
                m_proxyReply.clear();
                break;
        }
        const WPARAM generation = m_nGeneration;
        auto alive = m_alive;
        ReportConnected();
        if (!*alive || generation != m_nGeneration) {
            return;
        }
    }
    if (gone) {
        // Closes the descriptor but keeps m_incoming and the open request, so the delivery below
        // can still serve them.
        PeerGone();
    }
    AfterReceiving();
}

void CGameSocketControl::PeerGone() {
    if (m_state != State::Connected) {
        Fail();
        return;
    }
    CloseDescriptor();
    m_state = State::Idle;
    m_outgoing.clear();
    m_nSent = 0;
}

std::size_t CGameSocketControl::ReadLimit() const {
    // With a fixed limit of 65536, a request for 100000 bytes could never be met, because reading
    // would stop too early.
    return std::max(kReadAhead, static_cast<std::size_t>(m_nRequested));
}

void CGameSocketControl::AfterReceiving() {
    const WPARAM generation = m_nGeneration;
    auto alive = m_alive;
    Deliver();
    // Delivery may have made room in m_incoming, so reading is switched on again if it had
    // stopped.
    if (*alive && generation == m_nGeneration && m_fd >= 0) {
        WatchSocket();
    }
}

// Brings the watch in line with the state and buffers; call it after changing either. With a full
// read buffer and nothing to send, no watch is kept, as unread data would otherwise wake the loop
// again and again.
void CGameSocketControl::WatchSocket() {
    if (m_fd < 0) {
        return;
    }
    short events = 0;
    if (m_state == State::Connecting) {
        events = POLLOUT;
    } else {
        if (m_state == State::Handshaking || m_incoming.size() < ReadLimit()) {
            events |= POLLIN;
        }
        if (!m_outgoing.empty()) {
            events |= POLLOUT;
        }
    }
    if (m_nWatch != 0 && events == m_nWatchedEvents) {
        return;
    }
    if (m_nWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nWatch);
        m_nWatch = 0;
    }
    m_nWatchedEvents = events;
    if (events != 0) {
        m_nWatch =
            CMessageLoop::Instance().Watch(m_fd, events, [this](short revents) { OnSocketEvent(revents); });
    }
}

void CGameSocketControl::CloseDescriptor() {
    // The watch goes before the descriptor, whose number the system may give to another file once
    // it is closed.
    if (m_nWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nWatch);
        m_nWatch = 0;
    }
    m_nWatchedEvents = 0;
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

void CGameSocketControl::ReportConnected() {
    KillTimer(m_hWnd, kTimeoutTimer);
    // The state is set before the event so that the handler can call SendData at once. The sink
    // call stays last because the handler may destroy the control.
    m_state = State::Connected;
    m_handshake.reset();
    WatchSocket();
    if (m_pSink != nullptr) {
        m_pSink->OnConnected(1);
    }
}

void CGameSocketControl::Fail() {
    // Clean up first: a handler that calls ConnectSocket from OnConnected(0) would otherwise have
    // its new attempt wiped out.
    EndConnection();
    if (m_pSink != nullptr) {
        m_pSink->OnConnected(0);
    }
}

// Safe to repeat when idle. The sink and proxy settings survive; m_bDelivering is left alone
// because a Deliver still on the stack resets it.
void CGameSocketControl::EndConnection() {
    ++m_nGeneration;
    KillTimer(m_hWnd, kTimeoutTimer);
    m_lookup.reset();
    m_bResolvingTarget = false;
    m_addresses.clear();
    m_nNextAddress = 0;
    CloseDescriptor();
    m_handshake.reset();
    m_proxyReply.clear();
    m_outgoing.clear();
    m_nSent = 0;
    m_incoming.clear();
    m_nRequested = 0;
    m_state = State::Idle;
}

// The block is copied, so the caller may reuse it at once. What the socket doesn't take now waits
// for POLLOUT and still counts as taken; the result is 0 if the write finds the peer gone.
short CGameSocketControl::SendData(const BYTE* block, short length, short) {
    if (block == nullptr || length <= 0 || m_state != State::Connected) {
        return 0;
    }
    m_outgoing.insert(m_outgoing.end(), block, block + length);
    WritePending();
    return m_state == State::Connected ? length : 0;
}

bool CGameSocketControl::ReceiveBytes(long n) {
    if (n <= 0 || n > kMaxReceive) {
        return false;
    }
    // A new request replaces one that is still unanswered.
    m_nRequested = n;
    // Enough bytes are buffered, so no socket event need follow; the message triggers the
    // delivery. During a delivery, the loop in Deliver picks up the new request itself.
    if (!m_bDelivering && m_incoming.size() >= static_cast<std::size_t>(n)) {
        PostToSelf(WM_SOCKET_DELIVER);
    }
    // A request larger than the read-ahead lets reading go on.
    WatchSocket();
    return true;
}

void CGameSocketControl::Deliver() {
    // A handler that runs a nested loop can lead back here; the outer call goes on with the
    // request when the handler returns.
    if (m_bDelivering) {
        return;
    }
    const WPARAM generation = m_nGeneration;
    auto alive = m_alive;
    while (m_nRequested > 0 && m_incoming.size() >= static_cast<std::size_t>(m_nRequested)) {
        const long count = m_nRequested;
        // Cleared before the event, so that a ReceiveBytes made by the handler stands. With 10
        // bytes buffered and 4 requested, a handler that then asks for 6 gets them on the next
        // round.
        m_nRequested = 0;
        // A separate block gives the sink contiguous bytes, which a deque doesn't, and stays valid
        // if the handler clears m_incoming.
        std::vector<BYTE> block(m_incoming.begin(), m_incoming.begin() + count);
        m_incoming.erase(m_incoming.begin(), m_incoming.begin() + count);
        m_bDelivering = true;
        if (m_pSink != nullptr) {
            m_pSink->OnDataArrived(block.data(), count);
        }
        // After destruction even m_bDelivering must not be written; the local copy of the shared
        // flag is still readable.
        if (!*alive) {
            return;
        }
        m_bDelivering = false;
        if (generation != m_nGeneration) {
            return;
        }
    }
}

void CGameSocketControl::PostToSelf(UINT message) {
    PostMessage(m_hWnd, message, m_nGeneration, 0);
}

void RegisterGameSocketControl() {
    // The new object starts with one reference, which passes to whoever asked the registry for it.
    CClassRegistry::Instance().Register(CLSID_GameSocketControl, nullptr,
                                        [] { return new CGameSocketControl; });
}
