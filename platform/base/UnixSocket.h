// Local sockets at a path, as the lobby transport and the copy-data endpoint keep them in the
// per-user runtime folder, and the connections they take.
#pragma once

#include <sys/un.h>

#include <string>

// The address of the path; false for an empty path or one too long for an address.
bool UnixAddress(const std::string& path, sockaddr_un& address);

// A non-blocking, close-on-exec socket of the type (SOCK_STREAM, SOCK_SEQPACKET) listening at the
// path, where a socket file left behind by an earlier process is replaced; -1 when it cannot be.
int ListenAtPath(const std::string& path, int type);

// The next connection waiting at the listening socket from a process of this user, non-blocking and
// close-on-exec; those of other users are closed on the way. -1 when none waits.
int AcceptFromThisUser(int listener);
