/*
 * Builds path addresses, opens listening sockets on them and accepts connections from processes
 * with this effective user id.
 */
#include "platform/base/UnixSocket.h"

#include <sys/socket.h>
#include <unistd.h>

bool UnixAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // Equality is refused too: the copied path needs one zero byte after it, left from the
    // clearing above.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    return true;
}

int ListenAtPath(const std::string& path, int type) {
    sockaddr_un address{};
    if (!UnixAddress(path, address)) {
        return -1;
    }
    const int fd = ::socket(AF_UNIX, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    ::unlink(path.c_str());
    // bind fails on an existing path, which is why the file is unlinked first.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int AcceptFromThisUser(int listener) {
    while (true) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // A peer whose credentials cannot be read is closed like another user's, and the loop
        // takes the next.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid()) {
            return fd;
        }
        ::close(fd);
    }
}
