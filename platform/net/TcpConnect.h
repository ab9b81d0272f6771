// Starting a TCP connection without waiting for it, for the controls that watch their socket on
// the message loop.
#pragma once

#include <sys/socket.h>

// A non-blocking, close-on-exec socket connecting to the address at the port (host order), or
// -1 when the address cannot be tried (not IPv4 or IPv6, or refused at once). *pConnected tells
// a connection that was made at once; otherwise it is in progress and the socket becomes
// writable when it ends.
int StartTcpConnect(sockaddr_storage address, unsigned short port, bool bNoDelay, bool* pConnected);

// Once the socket of a connection in progress is writable: 0 when it connected, else the error.
int TcpConnectError(int fd);
