#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/wm/MessageLoop.h"

struct CLoopbackHttpServer::Connection {
    int nWatch = 0;
    short nEvents = 0;
    std::string request;
    std::string answer;
    std::size_t nSent = 0;
    bool bAnswering = false;
};

namespace {

std::string Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

CLoopbackHttpServer::CLoopbackHttpServer() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the web server cannot listen: " << std::strerror(errno);
        return;
    }
    m_nPort = ntohs(address.sin_port);
    m_nListenWatch = CMessageLoop::Instance().Watch(m_listener, POLLIN, [this](short) { Accept(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer() {
    while (!m_connections.empty()) {
        Drop(m_connections.begin()->first);
    }
    if (m_nListenWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nListenWatch);
    }
    if (m_listener >= 0) {
        close(m_listener);
    }
}

std::string CLoopbackHttpServer::Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_nPort) + target;
}

void CLoopbackHttpServer::Serve(const std::string& target, int status, const std::string& type,
                                const std::string& body, const std::string& extra) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (!type.empty()) {
        head += "Content-Type: " + type + "\r\n";
    }
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n";
    ServeRaw(target, head + body);
}

void CLoopbackHttpServer::ServeRaw(const std::string& target, const std::string& bytes) {
    m_answers[target] = Answer{bytes, false};
}

void CLoopbackHttpServer::Silent(const std::string& target) {
    m_answers[target] = Answer{"", true};
}

void CLoopbackHttpServer::Accept() {
    const int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ++m_nAccepted;
    auto connection = std::make_unique<Connection>();
    connection->nEvents = POLLIN;
    connection->nWatch =
        CMessageLoop::Instance().Watch(fd, POLLIN, [this, fd](short revents) { OnConnection(fd, revents); });
    m_connections[fd] = std::move(connection);
}

void CLoopbackHttpServer::OnConnection(int fd, short revents) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) {
        return;
    }
    Connection& c = *it->second;
    if (!c.bAnswering && (revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                c.request.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got == 0 || !(errno == EAGAIN || errno == EWOULDBLOCK)) {
                Drop(fd);
                return;
            }
            break;
        }
        const std::size_t end = c.request.find("\r\n\r\n");
        if (end == std::string::npos) {
            return;
        }
        const std::string head = c.request.substr(0, end);
        m_heads.push_back(head);
        const std::size_t first = head.find(' ');
        const std::size_t second = head.find(' ', first + 1);
        const std::string target =
            first == std::string::npos ? "" : head.substr(first + 1, second - first - 1);
        m_targets.push_back(target);
        auto answer = m_answers.find(target);
        if (answer == m_answers.end()) {
            c.answer =
                "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\nNot Found";
        } else if (answer->second.bSilent) {
            // Kept open and unread from now on.
            CMessageLoop::Instance().Unwatch(c.nWatch);
            c.nWatch = 0;
            c.bAnswering = true;
            return;
        } else {
            c.answer = answer->second.bytes;
        }
        c.bAnswering = true;
        CMessageLoop::Instance().Unwatch(c.nWatch);
        c.nWatch = CMessageLoop::Instance().Watch(fd, POLLOUT,
                                                  [this, fd](short events) { OnConnection(fd, events); });
        return;
    }
    if (c.bAnswering && (revents & POLLOUT) != 0) {
        while (c.nSent < c.answer.size()) {
            const ssize_t sent = send(fd, c.answer.data() + c.nSent, c.answer.size() - c.nSent, MSG_NOSIGNAL);
            if (sent > 0) {
                c.nSent += static_cast<std::size_t>(sent);
                continue;
            }
            if (sent < 0 && errno == EINTR) {
                continue;
            }
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            break;
        }
        Drop(fd);
    }
}

void CLoopbackHttpServer::Drop(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) {
        return;
    }
    if (it->second->nWatch != 0) {
        CMessageLoop::Instance().Unwatch(it->second->nWatch);
    }
    m_connections.erase(it);
    close(fd);
}
