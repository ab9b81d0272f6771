// The socket library's start and end. Sockets need no set-up here; the calls only settle the
// version, as the program checks it.
#pragma once

#include "platform/base/WinTypes.h"

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
};
using LPWSADATA = WSADATA*;

#define WSAEFAULT 10014
#define WSAVERNOTSUPPORTED 10092

// 0 and the version granted (the one asked for, 2.2 at most); WSAVERNOTSUPPORTED below 1.1.
int WSAStartup(WORD versionRequested, LPWSADATA data);
int WSACleanup();
