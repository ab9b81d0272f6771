/*
 * Opens a stream socket to a recorded address and sorts what arrives into two queues, answers and
 * events. Request and WaitForEvent both loop over Receive, which does the reading, so waiting for
 * one kind of line may also fill the queue of the other. A failed send or read closes the socket,
 * and Request then fails until Connect succeeds again.
 */
#include "platform/com/LocalServerClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Clock.h"
#include "platform/base/RuntimeFolder.h"
#include "platform/base/UnixSocket.h"
#include "platform/com/LocalServer.h"
#include "platform/com/TransportLine.h"
#include "platform/registry/Registry.h"

std::string CLocalServerClient::FindAddress(REFCLSID clsid) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(clsid).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return "";
    }
    // A path that does not fit sun_path could not be connected to, so the buffer needs no more
    // room than that.
    char address[sizeof(sockaddr_un::sun_path)] = {};
    DWORD size = sizeof address;
    DWORD type = REG_NONE;
    const LONG result =
        RegQueryValueEx(key, "Address", nullptr, &type, reinterpret_cast<BYTE*>(address), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? address : "";
}

CLocalServerClient::~CLocalServerClient() {
    Close();
}

bool CLocalServerClient::Connect(const std::string& address, std::string* problem) {
    Close();
    auto refuse = [&](const std::string& why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return false;
    };
    const auto slash = address.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return refuse(address + ": not a socket's path");
    }
    if (!RuntimeFolder::IsSafe(address.substr(0, slash), problem)) {
        return false;
    }
    // lstat does not follow a symbolic link, so a link standing in the socket's place is refused
    // even if it leads to a socket of this user.
    struct stat info {};
    if (::lstat(address.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
        return refuse(address + ": not a socket of this user");
    }
    sockaddr_un to{};
    if (!UnixAddress(address, to)) {
        return refuse(address + ": too long");
    }
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        // The reason is built before Close, since closing the descriptor may change errno.
        const std::string why = address + ": " + std::strerror(errno);
        Close();
        return refuse(why);
    }
    return true;
}

void CLocalServerClient::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// True means the caller may go on waiting, not that a line came: a timeout and an interrupted poll
// give true as well. Callers therefore test their queue and the time left again after each call.
bool CLocalServerClient::Receive(int timeoutMs) {
    if (m_fd < 0) {
        return false;
    }
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) {
        return true;
    }
    if (ready <= 0) {
        return ready == 0;
    }
    char buffer[8192];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
        Close();
        return false;
    }
    m_input.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // One read may hold several lines or part of one. After "ok\neve" the answer "ok" is queued
    // and "eve" stays in m_input until the rest of its line arrives.
    while ((end = m_input.find('\n')) != std::string::npos) {
        std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        if (line.rfind("event ", 0) == 0) {
            m_events.push_back(std::move(line));
        } else {
            m_answers.push_back(std::move(line));
        }
    }
    return true;
}

std::optional<std::string> CLocalServerClient::Request(const std::string& line, int timeoutMs) {
    if (m_fd < 0) {
        return std::nullopt;
    }
    const std::string out = line + "\n";
    std::size_t sent = 0;
    while (sent < out.size()) {
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE, which by
        // default ends the process. A short send continues from the first unsent byte.
        const ssize_t n = ::send(m_fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Close();
            return std::nullopt;
        }
        sent += static_cast<std::size_t>(n);
    }
    const DWORD start = GetTickCount();
    while (m_answers.empty()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        const int left = timeoutMs - static_cast<int>(GetTickCount() - start);
        if (left <= 0 || !Receive(left)) {
            return std::nullopt;
        }
    }
    std::string answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

bool CLocalServerClient::WaitForEvent(int timeoutMs) {
    const DWORD start = GetTickCount();
    while (m_events.empty()) {
        const int left = timeoutMs - static_cast<int>(GetTickCount() - start);
        if (left <= 0 || !Receive(left)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> CLocalServerClient::TakeEvents() {
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}
