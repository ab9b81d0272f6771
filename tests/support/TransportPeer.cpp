/*
 * Talks to a server that runs on this same thread, so no socket call after the connect may block:
 * sending and receiving use MSG_DONTWAIT, and the message loop is run whenever the server has to
 * act. Read sorts complete lines into events and answers; Request, TakeEvents and WaitClosed all
 * get their input through it.
 */
#include "tests/support/TransportPeer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include "platform/wm/Window.h"
#include "tests/support/LoopRunner.h"

CTransportPeer::CTransportPeer(const std::string& address) {
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    // copy adds no terminator; the zeroed structure and the byte held back supply it.
    address.copy(to.sun_path, sizeof(to.sun_path) - 1);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ADD_FAILURE() << "cannot connect to " << address;
    }
}

CTransportPeer::~CTransportPeer() {
    Close();
}

void CTransportPeer::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        // Makes a second Close, such as the destructor's after a test's own, do nothing.
        m_fd = -1;
    }
}

void CTransportPeer::SendRaw(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test program.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EAGAIN) {
            // The server reads as the loop runs.
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessage(&msg);
            }
            continue;
        }
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

bool CTransportPeer::Read() {
    char buffer[8192];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    // Zero bytes means the other end has closed; EAGAIN only means nothing has arrived yet.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        m_bClosed = true;
        return false;
    }
    if (n < 0) {
        return false;
    }
    m_input.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // An unfinished line waits in m_input for the next read: "ok\nevent a\nev" gives the answer
    // "ok" and the event "event a", and keeps "ev".
    while ((end = m_input.find('\n')) != std::string::npos) {
        std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        (line.rfind("event ", 0) == 0 ? m_events : m_answers).push_back(std::move(line));
    }
    return true;
}

std::string CTransportPeer::Request(const std::string& line) {
    SendRaw(line + "\n");
    // The wait also ends on a close, hence the second look at m_answers; an answer that came just
    // before the close still counts.
    if (!RunLoopUntil([this] { return !m_answers.empty() || m_bClosed; }, [this] { return Read(); }) ||
        m_answers.empty()) {
        ADD_FAILURE() << "no answer to " << line.substr(0, 80);
        return "";
    }
    // Answers are matched to requests by order alone, so one left unread from SendRaw would be
    // taken here.
    std::string answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

std::vector<std::string> CTransportPeer::TakeEvents() {
    // Collects only what the server has already written; the loop is not run here.
    while (Read()) {
    }
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

bool CTransportPeer::WaitClosed() {
    return RunLoopUntil([this] { return m_bClosed; }, [this] { return Read(); });
}
