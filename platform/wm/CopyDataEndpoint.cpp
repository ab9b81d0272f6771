/*
 * Serves window messages that other processes send over a local socket, and holds the sending side
 * too. Open listens, has the message loop watch the socket and passes the address on for WinExec;
 * Accept adds a watch for each connection; Serve reads one packet, sends the message to the
 * window, answers and closes. The callbacks run from the message loop, so requests are served only
 * while it runs. Send is static and blocking and touches no endpoint state.
 */
#include "platform/wm/CopyDataEndpoint.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/RuntimeFolder.h"
#include "platform/base/UnixSocket.h"
#include "platform/shell/Shell.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"

CCopyDataEndpoint& CCopyDataEndpoint::Instance() {
    static CCopyDataEndpoint endpoint;
    return endpoint;
}

CCopyDataEndpoint::CCopyDataEndpoint() {
    // The loop is made first, so that it outlives the endpoint at the process's end.
    CMessageLoop::Instance();
}

CCopyDataEndpoint::~CCopyDataEndpoint() {
    Close();
}

// m_listener tells whether the endpoint is open. After a failure it is still negative, so a later
// call tries again.
bool CCopyDataEndpoint::Open() {
    if (m_listener >= 0) {
        return true;
    }
    const std::string folder = RuntimeFolder::Path();
    if (!RuntimeFolder::Ensure(folder, nullptr)) {
        return false;
    }
    // The process id keeps processes that share the folder apart: process 4711 listens at
    // "4711-copydata.sock".
    const std::string path = folder + "/" + std::to_string(::getpid()) + "-copydata.sock";
    m_listener = ListenAtPath(path, SOCK_SEQPACKET);
    if (m_listener < 0) {
        return false;
    }
    m_address = path;
    m_nWatch = CMessageLoop::Instance().Watch(m_listener, POLLIN, [this](short) { Accept(); });
    SetCopyDataAddress(m_address);
    return true;
}

void CCopyDataEndpoint::Close() {
    while (!m_connections.empty()) {
        Drop(m_connections.begin()->first);
    }
    if (m_listener < 0) {
        return;
    }
    // The address is withdrawn first, so that no program started from here on is given a socket
    // that is going away. The watch ends before the descriptor closes, since the system may reuse
    // the number at once.
    SetCopyDataAddress("");
    CMessageLoop::Instance().Unwatch(m_nWatch);
    ::close(m_listener);
    m_listener = -1;
    ::unlink(m_address.c_str());
    m_address.clear();
}

void CCopyDataEndpoint::Accept() {
    // One wake-up may stand for several waiting connections, so they are taken until none is left.
    // Those beyond kMaxConnections are closed at once, and their senders get no answer.
    while (true) {
        const int fd = AcceptFromThisUser(m_listener);
        if (fd < 0) {
            return;
        }
        if (m_connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        m_connections[fd] = CMessageLoop::Instance().Watch(fd, POLLIN, [this, fd](short) { Serve(fd); });
    }
}

// Once the entry has left m_connections, this call alone owns fd. If the window's handler calls
// Close, Drop no longer finds the descriptor, so it is closed once, at the end here.
void CCopyDataEndpoint::Serve(int fd) {
    Request request{};
    // MSG_TRUNC answers the packet's whole length, so that a longer one is told from a request.
    const ssize_t got = ::recv(fd, &request, sizeof request, MSG_DONTWAIT | MSG_TRUNC);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    // The connection is let go before the window hears anything: nothing it runs can reach it.
    if (const auto found = m_connections.find(fd); found != m_connections.end()) {
        CMessageLoop::Instance().Unwatch(found->second);
        m_connections.erase(found);
    }
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(request.hwnd));
    // A request is exactly 8 bytes. A sender that hung up gives 0 and a 12-byte packet gives 12,
    // and both go straight to the close.
    if (got == static_cast<ssize_t>(sizeof request) && request.message == WM_COPYDATA && request.hwnd > 0 &&
        IsWindow(hwnd)) {
        COPYDATASTRUCT data{0, 0, nullptr};
        SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        // Whatever the window made of it, the sender hears 0.
        const std::int64_t answer = 0;
        [[maybe_unused]] const ssize_t sent = ::send(fd, &answer, sizeof answer, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    ::close(fd);
}

void CCopyDataEndpoint::Drop(int fd) {
    const auto found = m_connections.find(fd);
    if (found == m_connections.end()) {
        return;
    }
    CMessageLoop::Instance().Unwatch(found->second);
    m_connections.erase(found);
    ::close(fd);
}

bool CCopyDataEndpoint::Send(const std::string& address, std::int32_t hwnd, UINT message, int nTimeoutMs,
                             LRESULT* pResult) {
    sockaddr_un to{};
    if (!UnixAddress(address, to)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const Request request{hwnd, static_cast<std::uint32_t>(message)};
    std::int64_t result = 0;
    pollfd ready{fd, POLLIN, 0};
    // The steps stop at the first that fails, and the socket is closed either way. The poll also
    // wakes when the endpoint hangs up without answering; recv then gives 0 bytes instead of 8,
    // and the result is false. nTimeoutMs bounds only the poll.
    const bool answered =
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0 &&
        ::send(fd, &request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request) &&
        ::poll(&ready, 1, nTimeoutMs) == 1 &&
        ::recv(fd, &result, sizeof result, 0) == static_cast<ssize_t>(sizeof result);
    ::close(fd);
    if (answered && pResult != nullptr) {
        *pResult = static_cast<LRESULT>(result);
    }
    return answered;
}
