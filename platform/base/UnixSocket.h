// Local sockets at a path, as the lobby transport and the copy-data endpoint keep them in the
// per-user runtime folder.
#pragma once

#include <sys/un.h>

#include <string>

// The address of the path; false for an empty path or one too long for an address.
bool UnixAddress(const std::string& path, sockaddr_un& address);

// A non-blocking, close-on-exec socket of the type (SOCK_STREAM, SOCK_SEQPACKET) listening at the
// path, where a socket file left behind by an earlier process is replaced; -1 when it cannot be.
int ListenAtPath(const std::string& path, int type);
