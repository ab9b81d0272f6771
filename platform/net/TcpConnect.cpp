/*
 * Starts a TCP connect that does not block and later reads its outcome from the same descriptor,
 * which the caller owns and must close.
 */
#include "platform/net/TcpConnect.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <cerrno>

int StartTcpConnect(sockaddr_storage address, unsigned short port, bool bNoDelay, bool* pConnected) {
    *pConnected = false;
    socklen_t length = 0;
    if (address.ss_family == AF_INET) {
        // The address came by value, so writing the port leaves the caller's copy alone.
        reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(port);
        length = sizeof(sockaddr_in);
    } else if (address.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
    } else {
        return -1;
    }
    const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (bNoDelay) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        *pConnected = true;
        return fd;
    }
    // EINPROGRESS is a normal start for a non-blocking connect; other errors close the descriptor
    // before -1 is returned.
    if (errno == EINPROGRESS) {
        return fd;
    }
    close(fd);
    return -1;
}

int TcpConnectError(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so the result has to be kept from the first call.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
    }
    return error;
}
